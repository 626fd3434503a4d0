/*
 * Fills a grid with the objects of status 0 whose type has a non-zero cmode, takes new readings
 * through a calculator and writes the changed ones row by row. Grid row r belongs to m_entries[r -
 * 1]: GetData rebuilds both together, and the row methods index the list without a check unless
 * they say otherwise. An entry keeps the loaded reading beside the new one; the difference marks a
 * row as changed, colours its cell and later guards the update. The list read and the saves share
 * one transaction and one query.
 */
#include "counters/uASSET_Counters.h"

#include "FbError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/uKVX_VCL.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"
#include "util/uKVXL_numberformat.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

constexpr int kTitlePhrase = 488;
constexpr int kLowerValuePhrase = 487;
constexpr int kDepartmentDict = 5;
constexpr int kFirstCounterKindPhrase = 462; // then cycles and kilometres
constexpr TColor kChangedColor = 0x00FFFF;   // yellow
const QString kReadingFormat = u"# ### ##0.##"_s;

// Grid columns; 0, 4 and 7 only keep the others apart.
enum Column { ColName = 1, ColSymbol = 2, ColKind = 3, ColLoaded = 5, ColNew = 6, ColCalc = 8, ColCount = 9 };

// GetData reads the columns by position: 0 id, 1 counter, 2 name, 3 symbol, 4 mode. The text ends
// inside the where clause, so further conditions can be appended with "and" before the order by.
const QString kObjectsWithCounter =
    u"select M.id,  M.counter, M.nazwa, M.symbol, MT1.cmode as mode from maszyny M \n"
    "left join  maszyna_typ MT1 on mt1.id = M.id_t \n"
    "where  M.id_t in ( select MT.id  from maszyna_typ MT  where MT.cmode<>0 )  and M.status=0 \n"_s;

// Another workstation's reading stands since the window loaded it: the update
// guarded by the loaded reading met no row.
const QString kReadingChangedMeanwhile = u"licznik został zmieniony na innym stanowisku po otwarciu okna"_s;

// Modes 1 to 3 map to consecutive phrases: mode 1 gives 462, mode 2 gives 463 and mode 3 gives
// 464. Another value shows as "--" instead of running into an unrelated phrase.
QString counterKind(int mode)
{
    return mode >= 1 && mode <= 3 ? slang(kFirstCounterKindPhrase + mode - 1) : u"--"_s;
}

// The format contains literal spaces, so the text is trimmed to keep any at its ends out of the
// cell.
QString reading(double v)
{
    return FormatFloat(kReadingFormat, v).trimmed();
}

} // namespace

TASSET_Counters::TASSET_Counters(QWidget* parent)
    : GridEntryWindow(ColName, ColSymbol, u"Nie zapisano liczników:"_s, parent)
{
    setObjectName(u"TASSET_Counters"_s);
    setWindowTitle(slang(kTitlePhrase));
    fb::Database* db = KVX->DB->BaseDataBase.get();
    m_tr = std::make_unique<fb::Transaction>(db);
    m_q = std::make_unique<fb::Query>(db, m_tr.get());

    auto* top = new QHBoxLayout;
    MultiFiltr_wydzial = new TMultiFiltr(this);
    MultiFiltr_wydzial->setObjectName(u"MultiFiltr_wydzial"_s);
    MultiFiltr_wydzial->write_ffcaption(slangf(u"Wydział^L267"_s));
    MultiFiltr_wydzial->setFixedWidth(300);
    // A zero result from the chooser leaves the list as it stands; otherwise it is read again
    // under the chosen department.
    connect(MultiFiltr_wydzial, &TMultiFiltr::OnB1Click, this, [this] {
        if (KVX->DIC->ToMultiFiltr(kDepartmentDict, MultiFiltr_wydzial) != 0) GetData();
    });
    connect(MultiFiltr_wydzial, &TMultiFiltr::OnB2Click, this, &TASSET_Counters::GetData);
    top->addWidget(MultiFiltr_wydzial);
    top->addStretch();
    Edit_find = new QLineEdit(this);
    Edit_find->setObjectName(u"Edit_find"_s);
    Edit_find->setFixedWidth(180);
    connect(Edit_find, &QLineEdit::textChanged, this, &TASSET_Counters::GetData);
    top->addWidget(Edit_find);
    XiButton_find_clear = KVX->VCL->CreateXIButton(this, csNeoSilver, 30, -1, 0, 0, alNone, u"X"_s);
    XiButton_find_clear->setObjectName(u"XiButton_find_clear"_s);
    // Clearing the box raises textChanged when it held text, and that already reloads the list, so
    // the button needs no reload of its own.
    connect(XiButton_find_clear, &QPushButton::clicked, Edit_find, &QLineEdit::clear);
    top->addWidget(XiButton_find_clear);
    body->insertLayout(0, top);

    sg1->SetColCount(ColCount);
    sg1->SetDefaultRowHeight(24);
    // The std::pair in the first element fixes the element type of the whole list; the bare braces
    // after it are converted to that type.
    for (const auto& [col, width] : {std::pair{0, 8},
                                     {int(ColName), 280},
                                     {int(ColSymbol), 140},
                                     {int(ColKind), 100},
                                     {4, 8},
                                     {int(ColLoaded), 100},
                                     {int(ColNew), 100},
                                     {7, 8},
                                     {int(ColCalc), 70}})
        sg1->SetColWidth(col, width);
    titles();
    resize(900, 640);
}

TASSET_Counters::~TASSET_Counters()
{
    m_q.reset(); // before its transaction
}

void TASSET_Counters::showEvent(QShowEvent* event)
{
    // The same right is tested in three places: here for the save button, in showRow for the CALC
    // buttons and in Save itself.
    if (first) XiButton_save->setEnabled(orvo_set->U.count_set);
    GridEntryWindow::showEvent(event);
}

// Fills heading row 0. GetData calls this again because its ClearAll wipes the headings too.
void TASSET_Counters::titles()
{
    sg1->SetCell(ColName, 0, slangf(u"Obiekt^L220"_s));
    sg1->SetCell(ColSymbol, 0, slangf(u"Oznaczenie^L261"_s));
    sg1->SetCell(ColKind, 0, slangf(u"licznik^L204"_s));
    sg1->SetCell(ColLoaded, 0, slangf(u"aktualny^L461"_s));
    sg1->SetCell(ColNew, 0, slangf(u"nowy^L460"_s));
}

// Builds the statement from the fixed part plus one condition for each filter in use, reads it
// into m_entries and then draws the rows. The filter values travel as parameters and never become
// part of the SQL text.
void TASSET_Counters::GetData()
{
    QString sql = kObjectsWithCounter;
    QVariantHash params;
    if (MultiFiltr_wydzial->filtr_on()) {
        sql += u"and M.id_w= :id_w \n"_s;
        params.insert(u"id_w"_s, MultiFiltr_wydzial->idd);
    }
    // Text that is blank after trimming adds no condition. Otherwise it may stand anywhere in the
    // symbol, in either case: "ab" finds "XAB-1". The name is not searched.
    if (const QString find = Edit_find->text().trimmed(); !find.isEmpty()) {
        sql += u"and upper(M.symbol)  containing upper(:fsymbol) \n"_s;
        params.insert(u"fsymbol"_s, find);
    }
    sql += u"order by upper(m.nazwa) "_s;

    m_entries.clear();
    sg1->BeginUpdate();
    sg1->ClearAll();
    sg1->SetRowCount(1);
    titles();
    struct Shown {
        QString name, symbol;
        int mode;
    };
    // Holds what is only needed for drawing. It is filled in step with m_entries, so the same
    // index means the same object in both.
    std::vector<Shown> shown;
    // A read that fails has been told to the user: the grid stays empty.
    if (myFib->SelectSQL(*m_q, sql, params)) {
        try {
            for (; !m_q->eof(); m_q->next()) {
                const QVariant counter = m_q->value(1);
                // Both readings start equal, so a fresh row counts as unchanged. A NULL counter
                // becomes 0 here, and loadedNull remembers the difference because the update in
                // saveRow has to match NULL as NULL.
                m_entries.push_back(
                    {m_q->value(0).toInt(), counter.toDouble(), counter.toDouble(), !counter.isValid()});
                shown.push_back({m_q->value(2).toString(), m_q->value(3).toString(), m_q->value(4).toInt()});
            }
        } catch (const fb::DbError& e) {
            ShowMessage(MessageKind::Warning, u"Nie udało się odczytać listy:<br>"_s + SaveFailureReason(e));
        }
        m_tr->rollback(); // a read: nothing to keep
    }
    // One past the last grid row: three objects give maxr 4 and rows 1 to 3, while an empty list
    // leaves only the headings.
    maxr = int(m_entries.size()) + 1;
    sg1->SetRowCount(maxr);
    for (int row = 1; row < maxr; ++row) {
        const Shown& s = shown[size_t(row - 1)];
        showRow(row, s.name, s.symbol, s.mode);
    }
    sg1->EndUpdate();
}

void TASSET_Counters::showRow(int row, const QString& name, const QString& symbol, int mode)
{
    const Entry& e = m_entries[size_t(row - 1)];
    sg1->SetCell(ColName, row, name);
    sg1->SetCell(ColSymbol, row, symbol);
    sg1->SetCell(ColKind, row, counterKind(mode));
    sg1->SetCell(ColLoaded, row, reading(e.loaded));
    sg1->SetCellAlignment(ColLoaded, row, Qt::AlignRight | Qt::AlignVCenter);
    sg1->SetCellAlignment(ColNew, row, Qt::AlignRight | Qt::AlignVCenter);
    showNewValue(row);
    if (orvo_set->U.count_set) sg1->AddButton(ColCalc, row, u"CALC"_s, 60, 20, false);
}

// Draws the new reading, yellow while it differs from the loaded one. Running it after a save
// removes the colour, as both values are then equal.
void TASSET_Counters::showNewValue(int row)
{
    const Entry& e = m_entries[size_t(row - 1)];
    sg1->SetCell(ColNew, row, reading(e.value));
    sg1->SetCellColor(ColNew, row, e.value != e.loaded ? kChangedColor : clNone);
}

// The heading row and rows past the end are ignored. A result of 0 changes nothing. A result not
// above the present new value needs a confirmation, and the comparison is with that value rather
// than the loaded one: after 100 was loaded and 150 entered, 120 asks the question.
void TASSET_Counters::EnterReading(int row)
{
    if (row < 1 || row >= maxr) return;
    Entry& e = m_entries[size_t(row - 1)];
    const double result = KVX->D->bigCalcFloat(sg1->CellPlainText(ColName, row), e.value);
    if (result == 0) return;
    if (result <= e.value && !KVX->D->YesNo(slang(kLowerValuePhrase), true)) return;
    e.value = result;
    showNewValue(row);
}

// Exact comparison of doubles works here because value starts as a copy of loaded; entering the
// loaded reading again makes the row unchanged.
bool TASSET_Counters::rowChanged(int row) const
{
    const Entry& e = m_entries[size_t(row - 1)];
    return e.value != e.loaded;
}

// Returns an empty string on success and otherwise the reason to show. The entry and its cells
// change only after the transaction has succeeded, so a refused row keeps its new reading and
// still counts as changed.
QString TASSET_Counters::saveRow(int row)
{
    Entry& e = m_entries[size_t(row - 1)];
    QString stale;
    const Result r = Run(*m_tr, Access::Write, OnError::RollBack, [&] {
        fb::Query& q = *m_q;
        // The loaded reading is part of the condition, so a change made elsewhere is not
        // overwritten. "is not distinct from" also matches NULL with NULL, where "=" would find no
        // row for an object that had no reading yet.
        q.setSql(u"update maszyny set counter = :c where id = :id and counter is not distinct from :old"_s);
        q.setParam(0, e.value);
        q.setParam(1, e.id);
        q.setParam(2, e.loadedNull ? QVariant() : QVariant(e.loaded));
        q.execute();
        // No row met means that either the object is gone or its reading differs from the loaded
        // one; counting by id alone tells which.
        if (q.rowsAffected() == 0) {
            q.setSql(u"select count(*) from maszyny where id = :id"_s);
            q.setParam(0, e.id);
            q.execute();
            stale = q.value(0).toInt() == 0 ? kRowGone : kReadingChangedMeanwhile;
            return; // nothing written
        }
        q.setSql(
            u"Insert into MASZYNY_LICZNIKI (id_m,stan,ostan,id_p,dravo ) Values ( :id_m,:stan,:ostan,:id_p,:dravo)"_s);
        q.setParam(0, e.id);
        q.setParam(1, e.value);
        // A previous reading that was NULL goes into the history as 0.
        q.setParam(2, e.loaded);
        q.setParam(3, KVX->USR->CU.id);
        q.setParam(4, 0);
        q.execute();
    });
    if (!r.ok()) return SaveFailureReason(*r.error);
    // A stale row raises no database error, so it has to be checked apart from the result of Run.
    if (!stale.isEmpty()) return stale;
    // Written: the row now stands as loaded, so a later save leaves it.
    orvo_wf->data_change_flag = true;
    e.loaded = e.value;
    e.loadedNull = false;
    sg1->SetCell(ColLoaded, row, reading(e.loaded));
    showNewValue(row);
    return QString();
}

// Does nothing without the counters right, however the save was started.
void TASSET_Counters::Save()
{
    if (orvo_set->U.count_set) GridEntryWindow::Save();
}
