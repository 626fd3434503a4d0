/*
 * Edits one row of maszyny_ap. The constructor places the inputs and registers each with DIE under
 * its column name; load() then selects the row and has DIE fill them, and beforeSave() supplies
 * the owning object's id, which has no input of its own. Positions are derived from the spacing of
 * the first two fields, so a change to the row constants shifts everything below.
 */
#include "register/uASSET_Form_AP_Edit.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/RefusedWrite.h"
#include "look/controls/UMultiEdit.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kApparatusPhrase = 365; // "Aparat"
constexpr int kGroupDict = 24;
constexpr int kDescriptionRows = 2; // the description above the fields
constexpr int kMemoRows = 5;
// The safety caption needs more room left of the fields than the editors' usual.
constexpr int kWiderCaptions = 50;

// A field moved right by kWiderCaptions, still ending where the fields end.
TMultiEdit* widerCaption(TMultiEdit* me)
{
    // Only the left edge moves: a field 300 wide becomes 250 wide and its right edge stays.
    me->setGeometry(me->geometry().adjusted(kWiderCaptions, 0, 0, 0));
    return me;
}

} // namespace

TASSET_Form_AP_Edit::TASSET_Form_AP_Edit(QWidget* parent) : FieldRowsEditor(parent, u"maszyny_ap"_s)
{
    setObjectName(u"TASSET_Form_AP_Edit"_s);
    setWindowTitle(slang(kApparatusPhrase));

    MultiEdit1 = widerCaption(field(kDescriptionRows));
    MultiEdit1->setObjectName(u"MultiEdit1"_s);
    MultiEdit1->write_dbi_notnull(true);
    DIE->AddME(MultiEdit1, u"nazwa"_s, slangf(u"Aparat^L365"_s), QString());
    MultiEdit2 = widerCaption(field(kDescriptionRows + 1));
    // What an apparatus is, in the rows above the fields.
    const int rowHeight = MultiEdit2->y() - MultiEdit1->y();
    Label_opis = new QLabel(slang(366), this);
    Label_opis->setObjectName(u"Label_opis"_s);
    Label_opis->setWordWrap(true);
    // With rows 30 apart, the label starts 60 above the first field and is 52 high, which leaves a
    // gap of 8.
    Label_opis->setGeometry(12, MultiEdit1->y() - kDescriptionRows * rowHeight,
                            MultiEdit1->geometry().right() - 12, kDescriptionRows * rowHeight - 8);
    MultiEdit2->setObjectName(u"MultiEdit2"_s);
    // load() must select the group's text under the alias grupa, next to id_g from the table
    // itself.
    DIE->AddME_join_withDict(MultiEdit2, u"grupa"_s, u"id_g"_s, u"Grupa^L298"_s, kGroupDict);
    MultiEdit3 = widerCaption(field(kDescriptionRows + 2));
    MultiEdit3->setObjectName(u"MultiEdit3"_s);
    MultiEdit3->changemode(meBool);
    DIE->AddME(MultiEdit3, u"ab"_s, slangf(u"Aparat bezpieczeństwa^L367"_s), QString());

    const int memoRow = kDescriptionRows + 3;
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    AdvMemo1 = new QPlainTextEdit;
    AdvMemo1->setObjectName(u"AdvMemo1"_s);
    PageControl->addTab(AdvMemo1, slangf(u"Opis^L270"_s));
    // QRect::right() is the last pixel inside, so from x = 12 the width is right() - 11: 389 for a
    // right() of 400.
    PageControl->setGeometry(12, MultiEdit3->y() + rowHeight, MultiEdit3->geometry().right() - 11,
                             kMemoRows * rowHeight - 8);
    DIE->AddADVMemoBlob(AdvMemo1, u"opis"_s);
    DIE->AddVint(u"id_m"_s);
    // Two description rows, three fields and five memo rows make 10.
    finishLayout(memoRow + kMemoRows);
}

void TASSET_Form_AP_Edit::prepare()
{
    Label_operacja->setText(slang(150 + qBound(0, mode, 2)) + u" "_s + slang(kApparatusPhrase));
}

bool TASSET_Form_AP_Edit::load()
{
    // A new apparatus has no row to read; a clone, like an edit, starts from row idd.
    if (mode == 0) return true;
    try {
        DIE->TRDS->start();
        // The left join keeps an apparatus that has no group.
        DIE->DS->setSelectSql(u"select A.*, S.fraza as grupa, "_s + LoadedRowCheck::VersionColumn(u"A"_s) +
                              u" from maszyny_ap A\nLeft Join kp_dict S on s.id = A.id_g\nwhere A.id=:id"_s);
        DIE->DS->setParam(0, idd);
        DIE->DS->open();
    } catch (const fb::DbError& e) {
        forms::ShowRefusedWrite(u"Nie udało się odczytać aparatu:"_s, e);
        return false;
    }
    return DIE->GetData(true);
}

void TASSET_Form_AP_Edit::beforeSave()
{
    // The owner comes from id_m and not from the loaded row, so the launcher must set it, as
    // view_aparaty_edit does.
    DIE->SetIntByName(u"id_m"_s, id_m);
}
