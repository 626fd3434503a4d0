// The embedded event lists over stored events: what each view reads, its
// computed texts and colours, the memo of the current row and the double
// click to the information window.

#include "EventRows.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "record/EventCodes.h"
#include "util/ColorValue.h"
#include "views/uEV_Info.h"
#include "views/uORVOS_EVV.h"

#include <QApplication>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

// Fixture for the embedded lists. A test stores events at chosen distances from one fixed moment,
// has a list read them, and compares its columns and cell colours as text.
class EventList : public EventRows {
protected:
    // The moment the lists take for now: events are placed around it.
    const TDateTime now = TDateTime::now();

    std::unique_ptr<TORVOS_EVV> list(int mode)
    {
        auto l = std::make_unique<TORVOS_EVV>(mode, &host);
        // The list's clock is replaced by the fixture's constant, so a test that runs across
        // midnight still counts the same days. The function refers to the fixture, which outlives
        // the lists made in a test's body.
        l->now = [this] { return now; };
        return l;
    }

    // Steps are calendar days from the date of now, with the hour set apart: (1, 6) is six in the
    // morning tomorrow, whether that is ten hours away or thirty.
    TDateTime daysFromNow(int days, int hour) const
    {
        return TDateTime::fromDateAndTime(now.date().addDays(days), QTime(hour, 0));
    }

    int add(int kind, TDateTime when, const std::function<void(TORVO_EVFHRec&)>& more = {})
    {
        return addEvent(kind, [&](TORVO_EVFHRec& f) {
            f.timeA = when;
            // The extra settings run after the date is set, so they may replace it. An empty
            // function is skipped, as calling it would throw.
            if (more) more(f);
        });
    }

    // A column of every row, as the list shows it.
    static QStringList column(const TORVOS_EVV& l, const QString& field)
    {
        const fb::DataSet& ds = l.GetDataset();
        QStringList values;
        for (int row = 0; row < ds.rowCount(); ++row)
            values << ds.value(row, ds.fieldIndex(field)).toString();
        return values;
    }

    // The colours the grid gives a cell: (font, background) as #rrggbb.
    static std::pair<QString, QString> colours(TORVOS_EVV& l, const QString& field, int row,
                                               bool selected = false)
    {
        // The grid's own drawing handler is called with a cell made by hand, so the colours can be
        // read without painting or looking at pixels.
        TKXDBGrid& grid = *l.EVPView->dbgrid;
        TXColumn column;
        column.FieldName = field;
        TXDrawCell cell;
        cell.Column = &column;
        cell.Row = row;
        cell.Selected = selected;
        cell.Focused = true;
        // The cell starts black on white; a result of #000000 on #ffffff therefore means that the
        // handler left the colours as they were.
        cell.FontColor = Qt::black;
        cell.BrushColor = Qt::white;
        grid.onDrawColumnCell()(grid, cell);
        return {cell.FontColor.name(), cell.BrushColor.name()};
    }

    QWidget host;
};

TEST_F(EventList, ReactiveEventsOfTheWindowNewestFirst)
{
    // Two events lie on either side of the limit: 101 days back is out, while midnight at the
    // start of the day 100 days back is still in.
    const int old = add(EventKind::Failure, daysFromNow(-101, 12));
    const int edge = add(EventKind::Warning, daysFromNow(-100, 0));
    const int recent = add(EventKind::Defect, daysFromNow(-3, 8), [](TORVO_EVFHRec& f) { f.state = 2; });
    const int latest = add(EventKind::Operation, daysFromNow(0, 1), [](TORVO_EVFHRec& f) { f.state = 3; });
    // This event and the next are recent enough but must stay out, one for its kind and the other
    // because it belongs to another object, 99.
    add(EventKind::PlannedOrder, daysFromNow(-1, 8));
    add(EventKind::Failure, daysFromNow(-1, 8), [](TORVO_EVFHRec& f) { f.maszyna_id = 99; });

    auto l = list(0);
    EXPECT_EQ(l->Get_Mode0(kObject), 3);
    // The events were stored oldest first, so the reversed ids show that the list sorts by date,
    // newest on top.
    EXPECT_EQ(column(*l, u"id"_s),
              (QStringList{QString::number(latest), QString::number(recent), QString::number(edge)}));
    EXPECT_FALSE(column(*l, u"id"_s).contains(QString::number(old)));
    EXPECT_EQ(column(*l, u"cTYP"_s), (QStringList{u"Eksploatacja"_s, u"Usterka"_s, u"Ostrzeżenie"_s}));
    // From the top row down, state 3 reads "Zakończono", state 2 "Diagnostyka / Naprawa", and the
    // warning, given no state here, "Nie rozpatrzone".
    EXPECT_EQ(column(*l, u"sstatus"_s),
              (QStringList{u"Zakończono"_s, u"Diagnostyka / Naprawa"_s, u"Nie rozpatrzone"_s}));
    EXPECT_EQ(column(*l, u"po"_s).value(0), u"Nowak Anna"_s);
    // Status colours for failures and defects only.
    EXPECT_EQ(colours(*l, u"sstatus"_s, 1).second, ToQColor(0xFFE1E1).name());
    // Row 0 is an operation: it has a state, but its status cell stays white.
    EXPECT_EQ(colours(*l, u"sstatus"_s, 0).second, u"#ffffff"_s);
    EXPECT_EQ(colours(*l, u"ok"_s, 2).second, ToQColor(0xA4A4FF).name());

    // The wider window takes effect with the next read, which brings in the event of 101 days ago:
    // three rows become four.
    l->ev_day = 200;
    EXPECT_EQ(l->Get_Mode0(kObject), 4);
}

TEST_F(EventList, PlannedWorkWithDaysToDate)
{
    const int tomorrow = add(EventKind::PlannedOrder, daysFromNow(1, 6));
    const int today = add(EventKind::FormalLegal, daysFromNow(0, 23));
    const int yesterday = add(EventKind::PlannedOrder, daysFromNow(-1, 22));
    const int finished = add(EventKind::PlannedOrder, daysFromNow(-2, 8), [](TORVO_EVFHRec& f) {
        f.p_status = PlannedStatus::Finished;
        f.ok = true;
    });
    add(EventKind::Failure, daysFromNow(1, 6));
    add(EventKind::PlannedOrder, daysFromNow(40, 6)); // beyond the coming month

    auto around = list(1);
    // Mode 1 keeps the order 40 days ahead, so it counts five; mode 6 below leaves it out and
    // counts four. Neither takes the failure.
    EXPECT_EQ(around->Get_Mode0(kObject), 5);
    auto coming = list(6);
    // The count is asserted, as the colour checks below address rows 0 to 3.
    ASSERT_EQ(coming->Get_Mode0(kObject), 4);
    EXPECT_EQ(column(*coming, u"id"_s), (QStringList{QString::number(finished), QString::number(yesterday),
                                                     QString::number(today), QString::number(tomorrow)}));
    // The distance is counted in calendar days: yesterday at 22:00 is "- 1 dni" and today at 23:00
    // is "dzisiaj", whatever the hour is now. Finished work shows no distance.
    EXPECT_EQ(column(*coming, u"sZA"_s), (QStringList{QString(), u"- 1 dni"_s, u"dzisiaj"_s, u"+ 1 dni"_s}));
    EXPECT_EQ(column(*coming, u"sStatus"_s),
              (QStringList{u"Zakończone"_s, u"Zaplanowane"_s, u"Zaplanowane"_s, u"Zaplanowane"_s}));

    // White on red marks planned work whose day has passed; today's and tomorrow's rows keep the
    // plain colours.
    const std::pair<QString, QString> overdue{u"#ffffff"_s, u"#ff0000"_s};
    const std::pair<QString, QString> plain{u"#000000"_s, u"#ffffff"_s};
    EXPECT_EQ(colours(*coming, u"sZA"_s, 1), overdue);
    EXPECT_EQ(colours(*coming, u"sZA"_s, 2), plain);
    EXPECT_EQ(colours(*coming, u"sZA"_s, 3), plain);
    EXPECT_EQ(colours(*coming, u"ok"_s, 0).second, ToQColor(0xA4FFA4).name());
    // Selection wins over the overdue mark: the same cell turns from red to blue when its row is
    // selected.
    EXPECT_EQ(colours(*coming, u"sZA"_s, 1, true), (std::pair{u"#ffffff"_s, u"#0000ff"_s}));
}

TEST_F(EventList, PlannedOrdersOfAYear)
{
    // The calendar year of an event follows its planned date.
    const int year = now.date().year() + 1;
    // Next year's dates lie ahead on whatever day the test runs, so the distances below can be
    // written with a plus sign.
    const TDateTime march = TDateTime::fromDateAndTime(QDate(year, 3, 3), QTime(8, 0));
    const TDateTime january = TDateTime::fromDateAndTime(QDate(year, 1, 15), QTime(8, 0));
    const int a = add(EventKind::PlannedOrder, march);
    const int b = add(EventKind::FormalLegal, january);
    // One event a year too late and one failure in the right year; neither may be counted.
    add(EventKind::PlannedOrder, TDateTime::fromDateAndTime(QDate(year + 1, 1, 15), QTime(8, 0)));
    add(EventKind::Failure, january);
    auto l = list(5);
    EXPECT_EQ(l->Get_Mode5(kObject, year), 2);
    // March was stored before January, so this order comes from the dates.
    EXPECT_EQ(column(*l, u"id"_s), (QStringList{QString::number(b), QString::number(a)}));
    EXPECT_EQ(column(*l, u"sZA"_s), (QStringList{u"+ %1 dni"_s.arg(now.date().daysTo(january.date())),
                                                 u"+ %1 dni"_s.arg(now.date().daysTo(march.date()))}));
}

TEST_F(EventList, ChecksOfACardAndOfTools)
{
    script(u"INSERT INTO TOOLS (ID, NAZWA, SYMBOL) VALUES (3, 'Klucz', 'K-1');\n"
           "INSERT INTO TOOLS (ID, NAZWA, SYMBOL) VALUES (4, 'Wiertło', 'W-2');"_s);
    const int card = add(EventKind::InstrumentCheck, daysFromNow(-5, 8), [](TORVO_EVFHRec& f) {
        f.id_opomiarowanie = 12;
        f.uwagiw = u"w normie"_s;
    });
    const int t3 = add(EventKind::ToolCheck, daysFromNow(-10, 8), [](TORVO_EVFHRec& f) { f.id_tools = 3; });
    const int t4 = add(EventKind::ToolCheck, daysFromNow(5, 8), [](TORVO_EVFHRec& f) { f.id_tools = 4; });

    auto cards = list(2);
    EXPECT_EQ(cards->Get_Pomiarowe(12), 1);
    EXPECT_EQ(column(*cards, u"uwagiW"_s), QStringList{u"w normie"_s});
    // Card 0 gives an empty list, unlike tool 0 below, which stands for all tools.
    EXPECT_EQ(cards->Get_Pomiarowe(0), 0);
    EXPECT_EQ(column(*cards, u"id"_s), QStringList{});
    (void)card;

    auto tools = list(3);
    // With the flag false the two dates play no part, so empty ones will do.
    EXPECT_EQ(tools->Get_Tools(0, false, {}, {}), 2);
    EXPECT_EQ(column(*tools, u"tool_symbol"_s), (QStringList{u"K-1"_s, u"W-2"_s}));
    EXPECT_EQ(tools->Get_Tools(4, false, {}, {}), 1);
    EXPECT_EQ(column(*tools, u"id"_s), QStringList{QString::number(t4)});
    // With the flag true the dates limit the list: the check of ten days ago lies between them,
    // the one five days ahead does not.
    EXPECT_EQ(tools->Get_Tools(0, true, daysFromNow(-11, 0), daysFromNow(0, 0)), 1);
    EXPECT_EQ(column(*tools, u"id"_s), QStringList{QString::number(t3)});
}

TEST_F(EventList, MemoFollowsTheCurrentRow)
{
    add(EventKind::Failure, daysFromNow(-2, 8), [](TORVO_EVFHRec& f) { f.txt1 = u"starszy opis"_s; });
    add(EventKind::Failure, daysFromNow(-1, 8), [](TORVO_EVFHRec& f) { f.txt1 = u"nowszy opis"_s; });
    // Declared before the list, so the memo is destroyed after the list that is bound to it.
    QPlainTextEdit memo;
    auto l = list(0);
    // The memo is bound before the first read, so that the read itself has to fill it; binding
    // also makes it read-only.
    l->MemoBind(&memo, u"txt1"_s);
    EXPECT_TRUE(memo.isReadOnly());
    ASSERT_EQ(l->Get_Mode0(kObject), 2);
    // After a read the first row is current, and that is the newest event.
    EXPECT_EQ(memo.toPlainText(), u"nowszy opis"_s);
    // Records count from 0, so 1 is the second row, the older event.
    l->GetDataset().setRecNo(1);
    // The test raises the scroll event itself and then lets pending events run, so the memo is
    // compared after any queued update.
    l->GetDSA().ScrollEvent(1);
    QApplication::processEvents();
    EXPECT_EQ(memo.toPlainText(), u"starszy opis"_s);
}

TEST_F(EventList, DoubleClickOpensTheInformationWindow)
{
    const int idd = add(EventKind::Failure, daysFromNow(-1, 8));
    auto l = list(0);
    host.show();
    ExpectWholeTexts(host);
    ASSERT_EQ(l->Get_Mode0(kObject), 1);
    QString header;
    // Set up before the double click, because the signal does not return until the information
    // window is closed; accept() closes it.
    ModalDriver::whenModal<TEV_Info>([&](TEV_Info* w) {
        ExpectWholeTexts(*w);
        header = w->HTMLabel_h->plainText();
        w->accept();
    });
    TKXDBGrid& grid = *l->EVPView->dbgrid;
    // The signal is emitted directly for the first cell, so the test needs no mouse position.
    emit grid.doubleClicked(grid.model()->index(0, 0));
    EXPECT_TRUE(header.contains(u"id:%1"_s.arg(idd))) << header.toStdString();
}
