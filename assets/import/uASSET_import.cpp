/*
 * Supplies the object-specific parts of a clipboard import: the sheet columns, the insert
 * statement and two fields whose values are shared by all imported rows. The base class takes the
 * statement and columns in its constructor, and the overrides add the check before a run and the
 * parameters that no column provides. The chosen ids live in the tags of the two fields, where 0
 * means nothing chosen.
 */
#include "import/uASSET_import.h"

#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "dialogs/MessagePresenter.h"
#include "launchers/uORVOS_Window.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "uORVOS_WF.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kDepartmentDictionary = 5;

// The first entry of each line matches a parameter name in the insert statement below, so a new
// column has to be added in both places. Only rok is taken as an integer.
constexpr ClipboardImportColumn kColumns[] = {
    {u"nazwa", u"Nazwa^L210", ImportCell::Text, 200},
    {u"symbol", u"Oznaczenie^L261", ImportCell::Text, 100},
    {u"symbol2", u"Symbol^L262", ImportCell::Text, 100},
    {u"opis", u"Krótki opis / uwagi^L269", ImportCell::Text, 150},
    {u"n_ewid", u"Numer ewidencyjny^L264", ImportCell::Text, 100},
    {u"n_fab", u"nr. fab.^L265", ImportCell::Text, 100},
    {u"n_udt", u"Numer UDT^L273", ImportCell::Text, 100},
    {u"rok", u"Rok^L23", ImportCell::Integer, 60},
};

} // namespace

TASSET_import::TASSET_import(QWidget* parent)
    : TASSET_ClipboardImport(
          parent, u"maszyny"_s,
          u"INSERT INTO maszyny (M, status, nazwa,symbol,symbol2,id_t,id_w,opis,n_ewid,n_fab,n_udt,rok )"
          u"VALUES (1, 0,:nazwa,:symbol,:symbol2,:id_t,:id_w,:opis,:n_ewid,:n_fab,:n_udt,:rok ) "
          u"RETURNING ID"_s,
          kColumns)
{
    setObjectName(u"TASSET_import"_s);
    auto* fields = new QGridLayout;
    MultiEdit_typ = choiceField(u"MultiEdit_typ");
    MultiEdit_wydzial = choiceField(u"MultiEdit_wydzial");
    fields->addWidget(new QLabel(slangf(u"Domyślny TYP (wymagany)^L1103"_s), this), 0, 0);
    fields->addWidget(MultiEdit_typ, 0, 1);
    fields->addWidget(new QLabel(slangf(u"Wydział (wymagany)^L1104"_s), this), 1, 0);
    fields->addWidget(MultiEdit_wydzial, 1, 1);
    fields->setColumnStretch(2, 1);
    fieldsArea()->addLayout(fields);

    connect(MultiEdit_typ, &TMultiEdit::OnButtonClick, this, [this] {
        // A cancelled choice keeps the previous type. Typ_Get leaves its answer in the shared
        // orvo_wf->RV, which is therefore copied at once.
        if (!orvo_wf->W.Asset.Typ_Get(GetTag(MultiEdit_typ))) return;
        SetTag(MultiEdit_typ, orvo_wf->RV.rid);
        MultiEdit_typ->writevstring(orvo_wf->RV.rname);
    });
    connect(MultiEdit_wydzial, &TMultiEdit::OnButtonClick, this,
            [this] { KVX->DIC->ToMultiEdit(kDepartmentDictionary, MultiEdit_wydzial); });
}

TASSET_import::~TASSET_import() = default;

// Checks the type first and then the department, and reports only the first one missing.
bool TASSET_import::readyToRun()
{
    if (GetTag(MultiEdit_typ) == 0) {
        ShowMessage(MessageKind::Info, slang(1111));
        return false;
    }
    if (GetTag(MultiEdit_wydzial) == 0) {
        ShowMessage(MessageKind::Info, slang(1112));
        return false;
    }
    return true;
}

// Completes the insert: eight of its ten parameters come from the columns, and id_t and id_w come
// from the fields.
void TASSET_import::bindMore(fb::Query& q)
{
    q.setParam(u"id_t"_s, GetTag(MultiEdit_typ));
    q.setParam(u"id_w"_s, GetTag(MultiEdit_wydzial));
}

QList<QWidget*> TASSET_import::ownControls() const
{
    return {MultiEdit_typ, MultiEdit_wydzial};
}
