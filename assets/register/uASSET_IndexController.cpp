/*
 * Shows the machines linked to one master record and writes or removes rows of the link table
 * behind them. Fire builds the dataset, the grid and the buttons and must run first, because
 * getData uses them without checking. getData stores the master id that insertLink and deleteLink
 * later put into their statements. A choice in the picker passes through SgToList into the slots
 * and then slot by slot through insertLink. GetMList and deleteLink end by reading the grid again,
 * while the public Insert methods leave it as it is.
 */
#include "register/uASSET_IndexController.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "forms/RefusedWrite.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "register/uASSET_Form_GET.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr int kGridWidth = 320;
constexpr int kPickListPhrase = 355; // "Klikając w tabelę utwórz listę "

// A link table with its column of the master record; the object column is idm.
struct LinkTable {
    const char16_t* table;
    const char16_t* master;
};
// Indexed by Mode, so the order must follow the enum: Parts is 1 and finds czesci_lm with idc.
constexpr LinkTable kLinks[] = {
    {u"tools_l", u"idn"},
    {u"czesci_lm", u"idc"},
    {u"zasoby_lm", u"idz"},
};

// Each select takes one parameter, the master id, and returns the columns the grid and the buttons
// read. An unknown mode falls to the tools query, in step with linkTable.
QString linkedObjectsSql(int mode)
{
    switch (mode) {
    case TAssetIndexController::Parts:
        return u"select m.id, M.nazwa, m.symbol from maszyny M\n"
               u"inner join czesci_lm L on l.idm =m.id and l.idc =:idc\n"
               u"order by upper(m.nazwa)"_s;
    case TAssetIndexController::Resources:
        return u"select m.id, M.nazwa, m.symbol from maszyny M\n"
               u"where  m.id in (select l.idm from zasoby_lM L where l.idz = :idz)\n"
               u"order by upper(m.nazwa)"_s;
    default:
        return u"select m.id, M.nazwa, m.symbol from maszyny M\n"
               u"where  m.id in (select l.idm from tools_l L where l.idn = :idn)\n"
               u"order by upper(m.nazwa)"_s;
    }
}

// A mode outside the table, such as -1 or 3, gives entry 0, so the index never leaves the array.
const LinkTable& linkTable(int mode)
{
    return kLinks[mode >= 0 && mode < int(std::size(kLinks)) ? mode : 0];
}

TXiButton* makeButton(Panel* panel, TColorScheme scheme, int width, int glyph, int top, int left,
                      const QString& caption)
{
    TXiButton* b = KVX->VCL->CreateXIButton(panel, scheme, width, glyph, 0, 0, alNone, caption);
    // In a dialog Qt would otherwise let Enter press this button while it has the focus or is the
    // next one in line.
    b->setAutoDefault(false);
    b->move(left, top);
    return b;
}

} // namespace

TAssetIndexController::TAssetIndexController() = default;

// The grid is held by a QPointer, which turns null when the panel has already destroyed it, so the
// check covers both orders of destruction.
TAssetIndexController::~TAssetIndexController()
{
    // The panel may outlive the controller; its grid must not keep our dataset.
    if (XDBGrid_indeks) XDBGrid_indeks->setDataSet(nullptr);
}

void TAssetIndexController::Fire()
{
    panel_baza->setFrameStyle(QFrame::NoFrame);
    panel_baza->setCaption(QString());
    DSA = std::make_unique<TKVXC_DSA>();
    DSA->DB = KVX->DB->BaseDataBase.get();

    XDBGrid_indeks = new TKXDBGrid(panel_baza);
    XDBGrid_indeks->setObjectName(u"XDBGrid_indeks"_s);
    XDBGrid_indeks->setFixedWidth(kGridWidth);
    SetAlign(XDBGrid_indeks, alLeft);
    XDBGrid_indeks->SetStyl(1, true);

    const int left = kGridWidth + 10;
    f_button_edit = makeButton(panel_baza, csNeoDesert, 150, 12, 1, left, slang(150));
    f_button_edit->setObjectName(u"f_button_edit"_s);
    connect(f_button_edit, &QPushButton::clicked, this, &TAssetIndexController::GetMList);
    f_button_del = makeButton(panel_baza, csNeoRose, 80, -1, 30, left, slang(153));
    f_button_del->setObjectName(u"f_button_del"_s);
    // The mode is read at the click and not when Fire runs, so the button follows the mode the
    // owner has set by then.
    connect(f_button_del, &QPushButton::clicked, this, [this] { deleteLink(mode); });
    // The owner has to set multifiltr before Fire: without it the button is never made, and
    // f_button_mf stays null for the checks further on.
    if (multifiltr) {
        f_button_mf = makeButton(panel_baza, csNeoSky, 150, 18, 80, left, slang(115));
        f_button_mf->setObjectName(u"f_button_mf"_s);
        connect(f_button_mf, &QPushButton::clicked, this, &TAssetIndexController::filterBySelected);
    }

    DSA->CreateDS(1, nullptr, XDBGrid_indeks, u"maszyny"_s);
    XDBGrid_indeks->addColumn(u"symbol"_s, slang(261));
    XDBGrid_indeks->addColumn(u"nazwa"_s, slang(220));
    XDBGrid_indeks->setStretch(true);
    // Nothing to remove or filter by before a record's links are read.
    f_button_del->setEnabled(false);
    if (f_button_mf) f_button_mf->setEnabled(false);
}

void TAssetIndexController::GetDataParts(int idx)
{
    getData(Parts, idx);
}

void TAssetIndexController::GetDataTool(int idx)
{
    getData(Tools, idx);
}

void TAssetIndexController::GetDataZasoby(int idx)
{
    getData(Resources, idx);
}

// The master id is kept even when the select fails or finds nothing, so that a first link can be
// added to a record that has none. A dataset that did not open counts as empty and switches the
// buttons off.
void TAssetIndexController::getData(int linkMode, int masterId)
{
    master_id = masterId;
    fb::DataSet& ds = *DSA->FDS;
    ds.close();
    myFib->SelectSQL(ds, linkedObjectsSql(linkMode), {masterId});
    // Delete and filter act on the selected link: only while there is one.
    const bool any = ds.active() && !ds.isEmpty();
    f_button_del->setEnabled(any);
    if (f_button_mf) f_button_mf->setEnabled(any);
}

void TAssetIndexController::InsertParts(int idm)
{
    insertLink(Parts, idm, nullptr);
}

void TAssetIndexController::InsertTool(int idm)
{
    insertLink(Tools, idm, nullptr);
}

void TAssetIndexController::InsertZasoby(int idm)
{
    insertLink(Resources, idm, nullptr);
}

// Table and column names come from kLinks and are put into the text, while the ids go as
// parameters. For Parts the statement reads: insert into czesci_lm (idm, idc) values (:idm, :idc).
TAssetIndexController::Linked TAssetIndexController::insertLink(int linkMode, int idm, QString* refused)
{
    const LinkTable& link = linkTable(linkMode);
    const QString master = QString::fromUtf16(link.master);
    // The pair's unique key decides: a link another workstation made since
    // the list was read is there already, and that is what was wanted.
    const Result r = RunStatement(
        *DSA->A[1].Q, Access::Write, OnError::RollBack,
        u"insert into %1 (idm, %2) values (:idm, :%2)"_s.arg(QString::fromUtf16(link.table), master),
        {idm, master_id});
    if (r.ok()) return Linked::Added;
    if (r.error->kind() == fb::ErrorKind::UniqueViolation) return Linked::AlreadyThere;
    // The pointer may be null, as it is from the public Insert methods; the reason is then not
    // built.
    if (refused) *refused = SaveFailureReason(*r.error);
    return Linked::Refused;
}

void TAssetIndexController::DeleteParts()
{
    deleteLink(Parts);
}

void TAssetIndexController::DeleteTool()
{
    deleteLink(Tools);
}

void TAssetIndexController::DeleteZasoby()
{
    deleteLink(Resources);
}

// Does nothing without a current row. The values follow the order of the placeholders, master
// first and object second, which is the reverse of insertLink.
void TAssetIndexController::deleteLink(int linkMode)
{
    const fb::DataSet& ds = *DSA->FDS;
    if (!ds.active() || ds.isEmpty() || ds.recNo() < 0) return;
    const int idm = int(ds.field(u"ID"_s).asInteger());
    const QString name = ds.field(u"NAZWA"_s).asString();
    const LinkTable& link = linkTable(linkMode);
    const QString master = QString::fromUtf16(link.master);
    const Result r = RunStatement(
        *DSA->A[1].Q, Access::Write, OnError::RollBack,
        u"delete from %1 where %2  = :%2 and idm=:idm "_s.arg(QString::fromUtf16(link.table), master),
        {master_id, idm});
    if (r.error)
        forms::ShowRefusedWrite(
            u"Nie usunięto powiązania z obiektem <b>%1</b>:"_s.arg(MiniHtml::Escape(name)), *r.error);
    // Either way the list shows what the database holds.
    getData(linkMode, master_id);
}

void TAssetIndexController::GetMList()
{
    // A master id of 0 means that no record has been read yet, so there is nothing to link to.
    if (master_id == 0) return;
    {
        TASSET_Form_GET picker(panel_baza ? panel_baza->window() : nullptr);
        picker.select_mode = true;
        picker.special_select_mode = true;
        picker.select_label = slang(kPickListPhrase);
        picker.SGI->show();
        picker.FormBuild();
        picker.exec();
        // Any Tag but 10 leaves the slots and the links untouched. The pick list is copied inside
        // this block because the picker and its grid are gone after it.
        if (picker.Tag != 10) return;
        SgToList(*picker.SGI);
    }
    if (!list_not_empty) return;
    QStringList refused;
    for (const TAssetIndexControllerRec& rec : list) {
        // SgToList keeps each row at its own position, so empty slots can lie between filled ones;
        // they are skipped and do not end the loop.
        if (rec.id == 0) continue;
        QString reason;
        // A link that was already there is not reported. Refusals are collected so that one bad
        // object does not stop the rest, and they are shown in one message after the reload.
        if (insertLink(mode, rec.id, &reason) == Linked::Refused)
            refused << u"<b>"_s + MiniHtml::Escape(rec.name) + u"</b>: "_s + reason;
    }
    getData(mode, master_id);
    if (!refused.isEmpty())
        ShowMessage(MessageKind::Warning, u"Nie powiązano obiektów:<br>"_s + refused.join(u"<br>"_s));
}

// Clears the old slots first, then takes the id from column 1 and the name from column 2. Rows
// with the ids 5, 0 and 9 fill slots 0 to 2 and give idx 2. Of 150 rows the first 101 are taken.
void TAssetIndexController::SgToList(const StringGrid& sg)
{
    list.fill({});
    idx = 0;
    const int rows = std::min(sg.RowCount(), Slots);
    for (int r = 0; r < rows; ++r) {
        list[size_t(r)] = {sg.Ints(1, r), sg.CellPlainText(2, r)};
        if (list[size_t(r)].id != 0) ++idx;
    }
    list_not_empty = idx > 0;
}

// Before Fire there is no button, and the call has no effect.
void TAssetIndexController::editEnable(bool state)
{
    if (f_button_edit) f_button_edit->setEnabled(state);
}

// Hands the filter a caption and an id; an object named Prasa with the symbol P1 shows as \"Prasa
// [P1]\". OnFilter runs afterwards, so the owner finds the filter already set.
void TAssetIndexController::filterBySelected()
{
    const fb::DataSet& ds = *DSA->FDS;
    if (!multifiltr || !ds.active() || ds.isEmpty() || ds.recNo() < 0) return;
    multifiltr->set_filtr(ds.field(u"NAZWA"_s).asString() + u" ["_s + ds.field(u"SYMBOL"_s).asString() +
                              u"]"_s,
                          int(ds.field(u"ID"_s).asInteger()));
    if (OnFilter) OnFilter(nullptr);
}
