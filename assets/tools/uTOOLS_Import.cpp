/*
 * Supplies what is particular to tools in an import from the clipboard: the insert statement, the
 * grid's columns and the group, the one value not taken from the sheet. The group's id stays in
 * the tag of MultiEdit_grupa: the dictionary button fills it, readyToRun tests it and bindMore
 * passes it to the statement.
 */
#include "tools/uTOOLS_Import.h"

#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "dialogs/MessagePresenter.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/grid/StringGrid.h"

#include <QBoxLayout>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kGroupDictionary = 13;

// The first name in each entry is also a parameter of the INSERT in the constructor, so a column
// added here needs its placeholder there. The parameter id_gr has no column; bindMore sets it.
constexpr ClipboardImportColumn kColumns[] = {
    {u"nazwa", u"Nazwa^L210", ImportCell::Text, 200},
    {u"symbol", u"Symbol^L262", ImportCell::Text, 100},
    {u"n_inw", u"nr. ewidencyjny^L264", ImportCell::Text, 100},
    {u"uwagi", u"Uwagi^L229", ImportCell::Text, 300},
    {u"lokalizacja", u"Lokalizacja^L268", ImportCell::Text, 300},
    {u"rok", u"Rok^L23", ImportCell::Integer, 50},
    {u"cecha1", u"Cecha^L205", ImportCell::Text, 150},
    {u"cecha2", u"Cecha^L205", ImportCell::Text, 150},
};
// Index of cecha1 in kColumns, counted from 0; it moves when a column is put in before it. Indexes
// 6 and 7 get the captions numbered 1 and 2.
constexpr int kFirstFeature = 6;

} // namespace

TTOOLS_Import::TTOOLS_Import(QWidget* parent)
    : TASSET_ClipboardImport(
          parent, u"tools"_s,
          u"INSERT INTO tools (M, status, nazwa,symbol,id_gr,uwagi,n_inw,lokalizacja,rok,cecha1,cecha2 )"
          u"VALUES (1, 0,:nazwa,:symbol,:id_gr,:uwagi,:n_inw,:lokalizacja,:rok,:cecha1,:cecha2 ) "
          u"RETURNING ID"_s,
          kColumns, u"barkod"_s)
{
    setObjectName(u"TTOOLS_Import"_s);
    // The features are captioned by the phrase and their number.
    for (int c = kFirstFeature; c < kFirstFeature + 2; ++c)
        imp.cl[size_t(c)].colName = slang(205) + u' ' + QString::number(c - kFirstFeature + 1);
    // Comes after the captions are changed, so that the grid is set up with the numbered ones.
    imp.SetGrid();

    auto* row = new QHBoxLayout;
    MultiEdit_grupa = choiceField(u"MultiEdit_grupa");
    row->addWidget(new QLabel(slang(1110), this));
    row->addWidget(MultiEdit_grupa);
    row->addStretch();
    fieldsArea()->addLayout(row);
    connect(MultiEdit_grupa, &TMultiEdit::OnButtonClick, this,
            [this] { KVX->DIC->ToMultiEdit(kGroupDictionary, MultiEdit_grupa); });
}

TTOOLS_Import::~TTOOLS_Import() = default;

bool TTOOLS_Import::readyToRun()
{
    // A tag of 0 means that no group has been chosen.
    if (GetTag(MultiEdit_grupa) != 0) return true;
    ShowMessage(MessageKind::Info, slang(1113));
    return false;
}

void TTOOLS_Import::bindMore(fb::Query& q)
{
    q.setParam(u"id_gr"_s, GetTag(MultiEdit_grupa));
}

QList<QWidget*> TTOOLS_Import::ownControls() const
{
    return {MultiEdit_grupa};
}
