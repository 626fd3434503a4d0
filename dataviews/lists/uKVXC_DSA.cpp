/*
 * Ties numbered dataset slots to a list window: CreateDS builds a slot's dataset, transactions,
 * command query and scroll handler, and later calls address them by the slot's number. A change of
 * the current row leads to scrollHandling, which drops it if the row's ID is unchanged, and
 * otherwise calls the slot's handler and arms the delayed action that timerTick fires. Disable and
 * Enable bracket moves that should stay silent, as the locate and marker methods do. Deletes and
 * marker changes run on the slot's query Q, which has its own transaction, not on the dataset's.
 */
#include "lists/uKVXC_DSA.h"

#include "FbDatabase.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "phrases/uKVX_Lang.h"
#include "util/ColorValue.h"
#include "util/uKVXL_str.h"
#include "util/uKVXL_time.h"

#include <QStringMatcher>
#include <QTimer>
#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kDeleteQuestionPhrase = 166;
constexpr int kTimerSlots = 8; // the delayed action serves slots 1..8

// Milliseconds of a steady clock: only differences mean anything, and setting the system time does
// not disturb them.
qint64 tickCount()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TDateTime asTDateTime(const fb::FieldRef& f)
{
    const QDateTime dt = f.asDateTime();
    return dt.isValid() ? TDateTime::fromQDateTime(dt) : TDateTime();
}

} // namespace

// The timer is only prepared here; ScrollTimerSet starts it.
TKVXC_DSA::TKVXC_DSA(QObject* parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &TKVXC_DSA::timerTick);
}

TKVXC_DSA::~TKVXC_DSA()
{
    m_timer->stop();
    CloseAll();
}

// A slot may be made again: its dataset and query are replaced, while the transaction T is kept.
// Whatever was bound to the old dataset, such as a BindCalcEvent handler, has to be bound anew.
void TKVXC_DSA::CreateDS(quint8 nr, TDataSetNotifyEvent AScroll, TKXDBGrid* xdbgrid, const QString& table)
{
    TDSARRAYREC& s = A[nr];
    if (!s.T) s.T = std::make_unique<fb::Transaction>(DB);
    s.DS = std::make_unique<fb::DataSet>(DB, s.T.get());
    s.DS->setObjectName(u"ADS"_s + QString::number(nr));
    myFib->DefaultsDataSet(*s.DS);
    // A row change while the slot is disabled is dropped, not queued; the caller of Enable decides
    // with scroll_after whether to make up for it.
    connect(s.DS.get(), &fb::DataSet::currentRowChanged, this, [this, nr] {
        if (A[nr].disabled == 0) scrollHandling(nr);
    });
    sa[nr] = std::move(AScroll);
    if (xdbgrid) xdbgrid->setDataSet(s.DS.get());
    s.use = true;
    s.Q.reset(); // a slot made again: the old query goes before its transaction
    KVX->DBTool->createQT(*DB, s.TQ, s.Q);
    s.table = table;
    if (nr == 1) FDS = s.DS.get();
}

void TKVXC_DSA::Disable(quint8 nr)
{
    ++A[nr].disabled;
}

// Surplus calls stop at zero. With scroll_after the handling runs at once, even if an outer
// Disable is still open, because scrollHandling does not look at the counter.
void TKVXC_DSA::Enable(quint8 nr, bool scroll_after)
{
    TDSARRAYREC& s = A[nr];
    if (!s.use) return;
    if (s.disabled > 0) --s.disabled;
    if (scroll_after) {
        // Differs from the ID of an ordinary row, so the comparison in scrollHandling lets the
        // current row through.
        s.OldID = -1;
        scrollHandling(nr);
    }
}

void TKVXC_DSA::scrollHandling(quint8 nr)
{
    TDSARRAYREC& s = A[nr];
    if (!s.DS) return;
    if (onScrollName) onScrollName(u"master scroll:"_s + QString::number(nr));
    const int id = ID(nr);
    // A signal that leaves the same record current, say ID 42 before and after, ends here and does
    // not restart the delay.
    if (id == s.OldID) return;
    ++s.Scroll_Count;
    // Noted before the handler runs, so that a repeated signal for this row from inside the
    // handler finds nothing new.
    s.IDx = s.OldID = id;
    if (sa[nr]) {
        if (onScrollName) onScrollName(u"scroll A:%1 lp:%2 ID%3"_s.arg(nr).arg(s.Scroll_Count).arg(s.IDx));
        sa[nr](*s.DS);
    }
    // Each new row starts the wait afresh; scrolling quickly through many rows runs the delayed
    // action once, for the row where it stops.
    s.ScrollTimerCount = 0;
    s.ScrollTimerFlag = true;
}

void TKVXC_DSA::timerTick()
{
    if (!m_timer->isActive()) return;
    for (int nr = 1; nr <= kTimerSlots; ++nr) {
        TDSARRAYREC& s = A[size_t(nr)];
        if (!s.use || !s.OnScrollTimer || !s.ScrollTimerFlag) continue;
        // With a delay of 3, three ticks count up and the fourth fires, some 300 to 400 ms after
        // the row change. A delay of 0 fires on the next tick.
        if (s.ScrollTimerCount < s.ScrollTimerSet) {
            ++s.ScrollTimerCount;
        } else {
            // Lowered before the call, so that a row change made by the action can arm it again.
            s.ScrollTimerFlag = false;
            s.OnScrollTimer(this);
        }
    }
}

// An unused slot or an empty list gives an empty text.
QString TKVXC_DSA::FBN(quint8 nr, const QString& aName) const
{
    const TDSARRAYREC& s = A[nr];
    if (!s.use || !s.DS || s.DS->isEmpty()) return QString();
    return s.DS->field(aName).asString();
}

int TKVXC_DSA::FBNI(quint8 nr, const QString& aName) const
{
    const TDSARRAYREC& s = A[nr];
    return s.use && s.DS ? int(s.DS->field(aName).asInteger()) : 0;
}

// An unused slot gives an empty text here, where FBNI would give 0.
QString TKVXC_DSA::FBNIasS(quint8 nr, const QString& aName) const
{
    return A[nr].use ? QString::number(FBNI(nr, aName)) : QString();
}

bool TKVXC_DSA::FBNL(quint8 nr, const QString& aName) const
{
    return TmyFibDataBase::SQLBool(FBNI(nr, aName));
}

QString TKVXC_DSA::FBNDate(quint8 nr, const QString& aName) const
{
    return ShownDateText(FBNDateD(nr, aName));
}

TDateTime TKVXC_DSA::FBNDateD(quint8 nr, const QString& aName) const
{
    const TDSARRAYREC& s = A[nr];
    return s.use && s.DS ? asTDateTime(s.DS->field(aName)) : TDateTime();
}

QString TKVXC_DSA::FBNDateTime(quint8 nr, const QString& aName) const
{
    if (!A[nr].use) return UnsetDateText();
    return Tmytime().AsStr(FBNDateD(nr, aName), 1, false);
}

QString TKVXC_DSA::FBNFloat(quint8 nr, const QString& aName, const QString& aformat) const
{
    const TDSARRAYREC& s = A[nr];
    if (!s.use || !s.DS) return UnsetDateText();
    return TmyStr().MyFormatFloat(aformat, s.DS->field(aName).asFloat());
}

double TKVXC_DSA::FBNFloatS(quint8 nr, const QString& aName) const
{
    const TDSARRAYREC& s = A[nr];
    return s.use && s.DS ? s.DS->field(aName).asFloat() : 0.0;
}

int TKVXC_DSA::ID(quint8 nr) const
{
    return GetID(nr, u"ID"_s);
}

// Asks only for a dataset, not for the use flag; without one the result is 0.
int TKVXC_DSA::GetID(quint8 nr, const QString& aName) const
{
    const TDSARRAYREC& s = A[nr];
    return s.DS ? int(s.DS->field(aName).asInteger()) : 0;
}

// CreateDS must have run for the slot, as the dataset is used without a test.
void TKVXC_DSA::BindCalcEvent(quint8 nr, fb::DataSet::CalcFields ACalc)
{
    A[nr].DS->setOnCalcFields(std::move(ACalc));
}

bool TKVXC_DSA::LocateId(quint8 nr, int idd)
{
    return A[nr].DS && myFib->LocateTable(*A[nr].DS, idd);
}

// The move itself is silent; the handler then runs once at the end, also when idd was not found.
bool TKVXC_DSA::LocateIdEx(quint8 nr, int idd)
{
    Disable(nr);
    const bool found = LocateId(nr, idd);
    Enable(nr, true);
    return found;
}

// Remembers the current record by ID, so that LocateLockId can return to it after a reload has
// changed the row numbers.
void TKVXC_DSA::LockId(quint8 nr)
{
    A[nr].LockId = ID(nr);
}

bool TKVXC_DSA::LocateLockId(quint8 nr)
{
    return LocateId(nr, A[nr].LockId);
}

bool TKVXC_DSA::IsIdInTable(int nr, int id, const QString& table)
{
    return A[size_t(nr)].Q && myFib->IsIDinTable(*A[size_t(nr)].Q, id, table);
}

// Counts rows before the local filter, NoVisibleRecord those left after it: with five rows all
// filtered out, this is false and the other true.
bool TKVXC_DSA::NoRecord(quint8 nr) const
{
    return !A[nr].DS || A[nr].DS->physicalRowCount() == 0;
}

bool TKVXC_DSA::NoVisibleRecord(quint8 nr) const
{
    return !A[nr].DS || A[nr].DS->rowCount() == 0;
}

int TKVXC_DSA::RecNo(int nr) const
{
    const fb::DataSet* ds = A[size_t(nr)].DS.get();
    return ds ? ds->recNo() + 1 : 0;
}

// Toggles the marker of the current record: 0 becomes 1, any other value 0. The slot is left
// disabled, also after a failure, so MarkerChange_end has to follow in either case. Needs a
// created slot, since Q is used directly.
bool TKVXC_DSA::MarkerChange_before(quint8 nr, const QString& afield)
{
    TDSARRAYREC& s = A[nr];
    s.LockId = ID(nr);
    const int value = FBNI(nr, afield) == 0 ? 1 : 0;
    const bool changed = myFib->UpdateInt(*s.Q, s.LockId, s.table, afield, value);
    if (!changed) myFib->ShowSaveFailure();
    Disable(nr);
    return changed;
}

// The ID is kept first, so that MarkerChange_end can go back to this record after the reload; it
// must follow here as well.
bool TKVXC_DSA::MarkerReset_before(quint8 nr, const QString& afield)
{
    A[nr].LockId = ID(nr);
    const bool reset = MarkerReset(nr, afield);
    Disable(nr);
    return reset;
}

bool TKVXC_DSA::MarkerReset(quint8 nr, const QString& afield)
{
    TDSARRAYREC& s = A[nr];
    // Names go into the statement's text: only plain identifiers may.
    if (!PlainNames({s.table, afield})) return false;
    // There is no WHERE clause: the column is set to 0 in every row of the table, not just in the
    // rows listed.
    if (myFib->CommandSQL(*s.Q, u" UPDATE "_s + s.table + u"  SET "_s + afield + u"=0"_s)) return true;
    myFib->ShowSaveFailure();
    return false;
}

// The row is found again while the slot is still disabled, and Enable is told not to scroll: the
// window sees no change, as the record is the same.
void TKVXC_DSA::MarkerChange_end(quint8 nr)
{
    LocateId(nr, A[nr].LockId);
    Enable(nr, false);
}

namespace {

// The checks before a delete: a created slot with a table and a current row.
bool CanDelete(const TDSARRAYREC& s)
{
    if (!s.use || !s.DS) {
        ShowMessage(MessageKind::Stop, u"DS nieaktywny"_s);
        return false;
    }
    if (s.table.isEmpty()) {
        ShowMessage(MessageKind::Stop, u"nie zdefiniowana tabela"_s);
        return false;
    }
    // Without a current row the delete is given up with no message.
    return s.DS->recNo() >= 0;
}

} // namespace

bool TKVXC_DSA::RecordDelete(quint8 nr, const QString& question_field)
{
    TDSARRAYREC& s = A[nr];
    if (!CanDelete(s)) return false;
    // The field's value is escaped because the question is markup: a name such as A<B must appear
    // as typed.
    const QString question = KVX->LANG->fraza(kDeleteQuestionPhrase) + u"<br><b>"_s +
                             MiniHtml::Escape(FBN(nr, question_field)) + u"</b>"_s;
    if (!KVX->D->YesNo(question, true)) return false;
    return myFib->DeleteRecords(*s.Q, ID(nr), s.table);
}

// The procedure's name becomes part of the statement and so must be a plain identifier; the ID
// travels as the parameter :p. The last argument is not used.
bool TKVXC_DSA::RecordDeleteProcedure(quint8 nr, const QString& procedure_name, const QString& question_field,
                                      const QString&)
{
    TDSARRAYREC& s = A[nr];
    if (!CanDelete(s) || !IsPlainIdentifier(procedure_name)) return false;
    const QString question =
        u"Usunąć rekord<br><b>"_s + MiniHtml::Escape(FBN(nr, question_field)) + u"</b>"_s;
    if (!KVX->D->YesNo(question, true)) return false;
    if (myFib->CommandSQL_ID(*s.Q, u"Execute Procedure "_s + procedure_name + u"(:p)"_s, ID(nr))) return true;
    myFib->ShowDeleteFailure();
    return false;
}

void TKVXC_DSA::ExtFiltr(quint8 nr, const QString& txt, const QStringList& flist)
{
    fb::DataSet* ds = A[nr].DS.get();
    if (!ds) return;
    if (txt.isEmpty()) {
        ds->clearFilter();
        return;
    }
    std::vector<int> columns;
    for (const QString& f : flist) {
        const int column = ds->fieldIndex(f);
        // Field names the dataset does not know are left out; the others still filter.
        if (column >= 0) columns.push_back(column);
    }
    // No column to look in: the text can hide nothing.
    if (columns.empty()) {
        ds->clearFilter();
        return;
    }
    // The text is matched as it is: a quote or a % is just a character.
    ds->setFilter(
        [columns, matcher = QStringMatcher(txt, Qt::CaseInsensitive)](const fb::DataSet& d, int row) {
            for (const int column : columns)
                if (matcher.indexIn(ValueText(d.physicalValue(row, column))) >= 0) return true;
            return false;
        });
}

bool TKVXC_DSA::ExtFind(quint8 nr, bool dir_next, const QString& txt, const QString& aField, quint8 mode)
{
    fb::DataSet* ds = A[nr].DS.get();
    if (!ds) return false;
    const int column = ds->fieldIndex(aField);
    if (column < 0) return false;
    const auto matches = [&](const QString& text) {
        // 0 looks for the text anywhere, 1 at the start, 2 for the whole value; any other mode
        // finds empty cells and ignores txt.
        switch (mode) {
        case 0:
            return text.contains(txt, Qt::CaseInsensitive);
        case 1:
            return text.startsWith(txt, Qt::CaseInsensitive);
        case 2:
            return text.compare(txt, Qt::CaseInsensitive) == 0;
        default:
            return text.isEmpty();
        }
    };
    ds->fetchAll(); // the search runs over the whole list
    const int step = dir_next ? 1 : -1;
    // Starts beside the current row and does not wrap round: from row 5 backwards it tries 4 down
    // to 0. Without a match the current row stays.
    for (int row = ds->recNo() + step; row >= 0 && row < ds->rowCount(); row += step)
        if (matches(ValueText(ds->value(row, column)))) {
            ds->setRecNo(row);
            return true;
        }
    return false;
}

void TKVXC_DSA::LocalSort(quint8 nr, const TKXDBGrid* Grid)
{
    TDSARRAYREC& s = A[nr];
    if (!s.DS || !Grid) return;
    const QString order = Grid->OrderFields();
    if (order.trimmed().isEmpty()) return;
    // Items are "FIELD" or "FIELD DESC"; read word by word, so that a field
    // whose name holds "desc" keeps its name.
    std::vector<fb::DataSet::SortKey> keys;
    for (const QString& item : order.split(u',')) {
        QString field;
        bool descending = false;
        // "NAME DESC, CITY" gives NAME descending, then CITY ascending; the blank after the comma
        // is skipped.
        for (const QString& word : item.split(u' ', Qt::SkipEmptyParts)) {
            if (word.compare(u"DESC"_s, Qt::CaseInsensitive) == 0)
                descending = descending || word == u"DESC"_s;
            else
                field = word;
        }
        const int column = s.DS->fieldIndex(field);
        // An unknown field is passed over, and the remaining keys keep their order.
        if (column >= 0) keys.push_back({column, descending});
    }
    s.LocalOrder = keys;
    s.DS->sort(keys);
}

// Sets the starting point for the time that LabelCount shows as the label's tooltip.
void TKVXC_DSA::tpomiar_start(quint8 nr)
{
    A[nr].tick_start = tickCount();
}

QString TKVXC_DSA::RowsComingText()
{
    return u"&nbsp; Wczytywanie wierszy…"_s;
}

void TKVXC_DSA::LabelCount(quint8 nr, HtmlLabel* hl)
{
    TDSARRAYREC& s = A[nr];
    // Ends an earlier wait, so that repeated calls leave at most one pending update per slot.
    disconnect(s.countWhenFetched);
    if (s.DS && s.DS->fetching()) {
        // The count waits for the whole list and says so meanwhile.
        hl->setMiniHtml(RowsComingText());
        hl->setToolTip(QString());
        // The label is the connection's context: if it is destroyed before the last row arrives,
        // the call is dropped.
        s.countWhenFetched = connect(s.DS.get(), &fb::DataSet::fetchFinished, hl, [this, nr, hl] {
            disconnect(A[nr].countWhenFetched);
            LabelCount(nr, hl);
        });
        return;
    }
    // Every row is fetched: the count before the local filter needs no query.
    const int count = s.DS ? s.DS->physicalRowCount() : 0;
    hl->setMiniHtml(u"&nbsp; <b>"_s + TmyStr().MyFormatFloat(u"### ##0"_s, count) + u"</b> rec."_s);
    // Without this the label would not paint the palette's window colour set below.
    hl->setAutoFillBackground(true);
    QPalette palette = hl->palette();
    palette.setColor(QPalette::Window, ToQColor(count > 0 ? 0xB3FFB3 : 0x8A8AFF));
    hl->setPalette(palette);
    // Holds the elapsed milliseconds, not a point in time: started at 5000 and read at 5240, it is
    // 240.
    s.tick_stop = tickCount() - s.tick_start;
    hl->setToolTip(TmyStr().MyFormatFloat(u"# ###"_s, double(s.tick_stop)));
}

// One timer serves the slots together, so starting it again restarts the running 100 ms interval
// for all of them.
void TKVXC_DSA::ScrollTimerSet(quint8 nr, TNotifyEvent AScroll, int aDelay)
{
    A[nr].OnScrollTimer = std::move(AScroll);
    A[nr].ScrollTimerSet = aDelay;
    m_timer->start();
}

// Halts the delayed actions of all slots; armed flags stay set and are served once the timer is
// started again.
void TKVXC_DSA::ScrollTimerStop()
{
    m_timer->stop();
}

// Runs the handler for the current row even if its ID is unchanged or the slot is disabled.
void TKVXC_DSA::ScrollEvent(quint8 nr)
{
    if (!A[nr].use) return;
    A[nr].OldID = -1;
    scrollHandling(nr);
}

void TKVXC_DSA::CloseAll()
{
    for (size_t nr = 1; nr <= SlotCount; ++nr) {
        TDSARRAYREC& s = A[nr];
        // Slots already closed are skipped, so the destructor may call this after the owner has
        // done so.
        if (!s.use || !s.DS) continue;
        // The dataset first: a read still running ends before its transaction.
        s.DS->close();
        // Whatever is still uncommitted in the dataset's transaction is discarded.
        if (s.T && s.T->active()) s.T->rollback();
        // The dataset and the query before the transactions they run in.
        s.DS.reset();
        s.Q.reset();
        s.T.reset();
        s.TQ.reset();
        s.use = false;
        // FDS does not own the dataset and would be left pointing at a deleted one.
        if (nr == 1) FDS = nullptr;
    }
}
