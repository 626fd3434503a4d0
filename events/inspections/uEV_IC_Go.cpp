/*
 * Records the outcome of a planned inspection and stores it as finished. FormBuild loads the row
 * into EVE and the index's objects into ict, and wpisz turns ict into grid rows. While the window
 * is open the statuses live in ict and the comments only in the grid's cells; save brings the two
 * together by row number, so grid row n must stay object n. Before writing, save reads the stored
 * status again, and after writing it may reuse the same record to plan the next inspection.
 */
#include "inspections/uEV_IC_Go.h"

#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "forms/EditorFields.h"
#include "forms/RefusedWrite.h"
#include "inspections/uEV_IC_pp.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uEV_EditorParts.h"
#include "record/uORVOS_EVR.h"
#include "windows/uKVXC_SForm.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;

namespace {

constexpr TColor kCommentColor = 0xFFFFE1;
constexpr int kColumns = 6;

// The grid opens an editor on any key press, so the cells that must not change lose their editable
// flag. Symbol and name come from the index; only the comment cell is left editable.
QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TEV_IC_Go::TEV_IC_Go(QWidget* parent) : RowWindow(parent), EVE(std::make_unique<TORVO_EV_AR>())
{
    setObjectName(u"TEV_IC_Go"_s);
    setModal(true);
    resize(900, 640);
    EDB = std::make_unique<TKVX_SDBEditForm>(this, QString());
    // The layout first: the buttons made below find it.
    auto* layout = new QVBoxLayout(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    auto* page = new QWidget;
    page->setObjectName(u"TabSheet_inspekcja"_s);
    auto* pageLayout = new QVBoxLayout(page);
    sg1 = new QTableWidget(0, kColumns, page);
    sg1->setObjectName(u"sg1"_s);
    sg1->setHorizontalHeaderLabels(
        {QString(), QString(), slang(220), QString(), QString(), slangf(u"Komentarz^L352"_s)});
    sg1->verticalHeader()->hide();
    sg1->verticalHeader()->setDefaultSectionSize(22);
    // Columns 0 and 4 are never filled here. The other columns keep the places they have in the
    // register's object grid, where 4 holds the status name and 5 the comment.
    sg1->setColumnHidden(0, true);
    sg1->setColumnHidden(4, true);
    sg1->setColumnWidth(1, 110);
    sg1->setColumnWidth(2, 300);
    sg1->setColumnWidth(kStatusColumn, 80);
    sg1->horizontalHeader()->setStretchLastSection(true);
    sg1->setSelectionMode(QAbstractItemView::SingleSelection);
    sg1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
    pageLayout->addWidget(sg1, 1);
    auto* sumLabel = new QLabel(slangf(u"Podsumowanie inspekcji^L1210"_s), page);
    sumLabel->setObjectName(u"Label_sum"_s);
    pageLayout->addWidget(sumLabel);
    AdvMemo_sum = Memo(true, "AdvMemo_sum");
    AdvMemo_sum->setFixedHeight(90);
    pageLayout->addWidget(AdvMemo_sum);
    PageControl1->addTab(page, slangf(u"Inspekcja^L442"_s));
    AdvMemo_txt1 = Memo(false, "AdvMemo_txt1");
    AdvMemo_txt1->setReadOnly(true);
    PageControl1->addTab(AdvMemo_txt1, slangf(u"Czynności w ramach inspekcji^L1204"_s));

    auto* buttons = new QHBoxLayout;
    Label_ar = new QLabel(this);
    Label_ar->setObjectName(u"Label_ar"_s);
    buttons->addWidget(Label_ar);
    buttons->addStretch();
    XiButton_ok = KVX->VCL->CreateXIButton(this, csNeoGrass, 100, -1, 10, 0, alNone, slangf(u"OK^L3"_s));
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    XiButton_cancel =
        KVX->VCL->CreateXIButton(this, csNeoSilver, 100, -1, 0, 0, alNone, slangf(u"Anuluj^L4"_s));
    XiButton_cancel->setObjectName(u"XiButton_cancel"_s);
    for (TXiButton* b : {XiButton_ok, XiButton_cancel}) {
        // Buttons in a QDialog are auto-default unless told otherwise, so Enter pressed while
        // typing could trigger OK and store an unfinished inspection.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    TsForm::ADV_PG_Memo(this);

    connect(XiButton_ok, &QPushButton::clicked, this, &TEV_IC_Go::save);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        // The caller takes Tag 10 as a save, so cancelling sets a different value before the
        // window closes.
        Tag = 0;
        reject();
    });
}

TEV_IC_Go::~TEV_IC_Go() = default;

// Must run after idd is set and before exec. Each check that fails closes the window and returns,
// so the grid is built only for an inspection that is still planned and whose objects could be
// read.
void TEV_IC_Go::FormBuild()
{
    TORVO_EV_AR& ev = *EVE;
    ev.reset();
    if (!LoadOrClose(this, ev, *EDB, idd)) return;
    const TORVO_EVFHRec& f = ev.f;
    setWindowTitle(slangf(u"Wykonaj inspekcję^L1211"_s) + u"   "_s + f.nazwa);
    if (f.p_status != PlannedStatus::Planned) {
        CloseSaying(this, u"Ta inspekcja została już wykonana."_s);
        return;
    }
    QList<TEIC_pp::Member> members;
    // A failed read and an index without objects are different cases: the first closes the window
    // with the reason, the second goes on and shows an empty grid.
    if (const TransactionRule::Result r = TEIC_pp::IndexMembers(f.p_idi, *EDB->Q, members); !r.ok()) {
        CloseSaying(this, u"Nie można odczytać obiektów indeksu:<br>"_s + SaveFailureReason(*r.error));
        return;
    }
    ict.clear();
    ict.reserve(members.size());
    for (const TEIC_pp::Member& m : members)
        ict.append({m.symbol, m.nazwa, 0});
    // The grid loops and the range check in statusMenu use idmax as the size of ict, so the two
    // have to change together.
    idmax = int(ict.size());
    AdvMemo_txt1->setPlainText(f.txt1);
    // The repeat counts as on only when p_cm is set and p_count is not 0, the same test save uses
    // before it plans the next inspection. A count of 30 shows "AutoRepeat 30day".
    Label_ar->setText(f.p_cm && f.p_count != 0 ? u"AutoRepeat "_s + QString::number(f.p_count) + u"day"_s
                                               : u"AutoRepeat Off"_s);
    wpisz();
}

void TEV_IC_Go::wpisz()
{
    // Rows already there keep the comments typed into them.
    const int had = sg1->rowCount();
    // Only rows from the old count upwards get new cells. On the first call with three objects,
    // rows 0 to 2 are made; a second call with the same three makes none and only repaints.
    sg1->setRowCount(idmax);
    for (int row = had; row < idmax; ++row) {
        sg1->setItem(row, 1, readOnlyItem(ict[row].symbol));
        sg1->setItem(row, 2, readOnlyItem(ict[row].nazwa));
        auto* status = new QPushButton(u"Status"_s);
        status->setObjectName(u"status"_s + QString::number(row));
        status->setAutoDefault(false);
        // The row number is captured by value and stays with the button for its lifetime. Sorting
        // the table or moving rows would make a button change the status of another object.
        connect(status, &QPushButton::clicked, this, [this, row] { statusMenu(row); });
        sg1->setCellWidget(row, kStatusColumn, status);
        auto* comment = new QTableWidgetItem;
        comment->setBackground(ToQColor(kCommentColor));
        sg1->setItem(row, kCommentColumn, comment);
    }
    for (int row = 0; row < idmax; ++row)
        paintRow(row);
}

// Colours symbol and name by the object's status. The comment cell keeps its own background, which
// marks it as the place to type.
void TEV_IC_Go::paintRow(int row)
{
    const QColor colour = ToQColor(TEIC_pp::stcolor(ict[row].state));
    for (int col : {1, 2})
        if (QTableWidgetItem* item = sg1->item(row, col)) item->setBackground(colour);
}

void TEV_IC_Go::statusMenu(int row)
{
    if (row < 0 || row >= idmax) return;
    TTagPUPTable menu;
    // The entries are added in status order, so the position chosen in the menu is the status code
    // itself. Adding an entry in between would shift the codes that get stored.
    for (int s = 0; s < TEIC_pp::StatusCount; ++s)
        KVX->D->TagPUAdd(menu, TEIC_pp::stname(quint8(s)), s == 0 ? 44 : 67, true);
    const int chosen = KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
    // A result outside the known statuses, as when nothing is chosen, leaves the object's status
    // as it was.
    if (chosen < 0 || chosen >= TEIC_pp::StatusCount) return;
    ict[row].state = quint8(chosen);
    paintRow(row);
}

void TEV_IC_Go::save()
{
    using namespace TransactionRule;
    QList<TEIC_pp::Result> results;
    results.reserve(idmax);
    // The status is taken from ict and the comment from the grid cell, matched by row. Objects the
    // user did not touch are stored too, with state 0 and an empty comment.
    for (int row = 0; row < idmax; ++row) {
        const QTableWidgetItem* comment = sg1->item(row, kCommentColumn);
        results.append(
            {ict[row].symbol, ict[row].nazwa, ict[row].state, comment ? comment->text() : QString()});
    }

    // Carried out or deleted on another workstation since the list showed
    // it: what is stored there stays.
    fb::Query& q = *EDB->Q;
    // Stays empty when the select finds no row, which keeps a deleted inspection apart from one
    // with any stored status.
    std::optional<int> status;
    const Result read = RunStatement(q, Access::Read, OnError::RollBack,
                                     u"select p_status from ev where id = :id"_s, {idd}, [&] {
                                         if (!q.eof()) status = q.value(0).toInt();
                                     });
    if (!read.ok()) {
        ShowMessage(MessageKind::Warning, SaveFailureText(*read.error));
        return;
    }
    // An empty optional compares unequal to any value, so a deleted row stops here as well as an
    // executed one. The message then picks its wording by whether a status was read.
    if (status != PlannedStatus::Planned) {
        ShowMessage(MessageKind::Warning, (status ? u"Inspekcja została już wykonana na innym stanowisku."_s
                                                  : u"Inspekcja została usunięta na innym stanowisku."_s) +
                                              u"<br>Wyniki nie zostały zapisane."_s);
        return;
    }

    TORVO_EVFHRec& f = EVE->f;
    // Copy of the record as loaded. If the write is refused, EVE goes back to it and does not
    // pretend to be finished while the window stays open for another try.
    const TORVO_EVFHRec planned = f;
    // Read once, so the execution date and the next planned date start from the same day even if
    // midnight passes during the save.
    const QDate today = QDate::currentDate();
    f.gorder = EventOrder::PlannedClosed;
    f.txt2 = AdvMemo_sum->toPlainText();
    f.txt3 = TEIC_pp::ResultsText(results);
    f.ok = true;
    f.p_status = PlannedStatus::Finished;
    f.timeE = TDateTime::fromQDate(today);
    f.pr_odpow_id = KVX->USR->CU.id;
    f.pr_dodal_id = KVX->USR->CU.id;
    if (Refused(EVE->InsertUpdateFO(q, idd, 1, EventKind::Inspection, -1))) {
        f = planned;
        return;
    }
    // Taken before the next inspection is inserted, because that insert goes through the same EVE
    // and the caller needs the executed row's id.
    idd_out = EVE->id_out;

    // The next inspection, planned from the day of this one.
    if (f.p_cm && f.p_count != 0) {
        // The same record is reused, so name, index, tasks and repeat settings carry over while
        // Replan clears the traces of execution. With a count of 7, an inspection done on a Monday
        // is planned for the next Monday, however late it was.
        TEIC_pp::Replan(f, TDateTime::fromQDate(today.addDays(f.p_count)));
        // Row id 0 and the following 0 make this an insert, where the write above updated idd. A
        // failure here is only reported: the executed inspection is already stored, so the window
        // still closes as saved.
        if (const Result next = EVE->InsertUpdateFO(q, 0, 0, EventKind::Inspection, -1); !next.ok())
            ShowMessage(MessageKind::Warning,
                        u"Inspekcja została zapisana, ale nie dodano następnej inspekcji "
                        u"(automatyczne wznowienie).<br>"_s +
                            SaveFailureText(*next.error));
    }
    Tag = 10;
    accept();
}
