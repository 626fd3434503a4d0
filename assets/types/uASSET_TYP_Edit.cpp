/*
 * Two editors built on FieldRowsEditor: each constructor makes its fields row by row and binds
 * them to columns of its table through DIE, and finishLayout closes the form after the last row.
 * The type editor needs nothing more than its caption. The failure-code editor also carries the id
 * of its type, which has no field, from load to beforeSave.
 */
#include "types/uASSET_TYP_Edit.h"

#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"

#include <QLabel>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kFirstCounterPhrase = 200; // "bez liczników", then the three counters
constexpr int kFeaturePhrase = 205;

} // namespace

TASSET_TYP_Edit::TASSET_TYP_Edit(QWidget* parent) : FieldRowsEditor(parent, u"maszyna_typ"_s)
{
    setObjectName(u"TASSET_TYP_Edit"_s);
    setWindowTitle(slang(209));
    ME_nazwa = field(0);
    ME_nazwa->setObjectName(u"ME_nazwa"_s);
    ME_nazwa->write_dbi_notnull(true);
    DIE->AddME(ME_nazwa, u"nazwa"_s, u"Nazwa^L210 "_s, QString());
    // Index 0 goes to row 1 and column nazwa_c1, index 7 to row 8 and nazwa_c8, which leaves row 9
    // for the counter kind.
    for (size_t i = 0; i < ME_cechy.size(); ++i) {
        ME_cechy[i] = field(int(i) + 1);
        ME_cechy[i]->setObjectName(u"ME_cecha%1"_s.arg(i + 1));
        DIE->AddME(ME_cechy[i], u"nazwa_c%1"_s.arg(i + 1), slang(kFeaturePhrase) + u" %1"_s.arg(i + 1),
                   QString());
    }
    ME_cmode = field(9);
    ME_cmode->setObjectName(u"ME_cmode"_s);
    ME_cmode->changemode(meStringList);
    QStringList counters;
    // The position in the list is the stored cmode, so the phrases must keep the order 200 to 203.
    for (int i = 0; i < 4; ++i)
        counters << slang(kFirstCounterPhrase + i);
    ME_cmode->setvlist(counters);
    ME_cmode->SetIDSList(0);
    DIE->AddME_slid(ME_cmode, u"cmode"_s, slangf(u"Licznik^L204"_s), 0);
    finishLayout(10);
}

void TASSET_TYP_Edit::prepare()
{
    // Modes 0, 1 and 2 give phrases 206, 207 and 208; a mode outside that range is held to the
    // nearest end.
    Label_operacja->setText(slang(206 + qBound(0, mode, 2)));
}

TASSET_TYP_KA_Edit::TASSET_TYP_KA_Edit(QWidget* parent) : FieldRowsEditor(parent, u"maszyna_typ_ka"_s)
{
    setObjectName(u"TASSET_TYP_KA_Edit"_s);
    ME_kod = field(0);
    ME_kod->setObjectName(u"ME_kod"_s);
    DIE->AddME(ME_kod, u"kod"_s, u"Kod awarii^L217"_s, QString());
    ME_opis = field(1);
    ME_opis->setObjectName(u"ME_opis"_s);
    DIE->AddME(ME_opis, u"opis"_s, u"Opis^L270"_s, QString());
    ME_uwagi = field(2);
    ME_uwagi->setObjectName(u"ME_uwagi"_s);
    DIE->AddME(ME_uwagi, u"uwagi"_s, u"Uwagi^L352"_s, QString());
    DIE->AddVint(u"id_t"_s);
    finishLayout(3);
}

void TASSET_TYP_KA_Edit::prepare()
{
    const QString caption = slang(mode == 1 ? 151 : 150) + u" "_s + slang(217);
    setWindowTitle(caption);
    Label_operacja->setText(caption);
}

bool TASSET_TYP_KA_Edit::load()
{
    if (!FieldRowsEditor::load()) return false;
    // An edited code keeps the type stored in its row, whatever id_TA the caller set; for a new
    // one the caller's value stands.
    if (mode == 1) id_TA = DIE->GetIntByName(u"id_t"_s);
    return true;
}

void TASSET_TYP_KA_Edit::beforeSave()
{
    // With no field to bring it, the type's id is put among the saved values here.
    DIE->SetIntByName(u"id_t"_s, id_TA);
}
