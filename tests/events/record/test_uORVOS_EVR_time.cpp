// The time editor of the reactive events on a form of real controls: the
// durations and their summary, the markers and the lines that stop a save,
// the stages, the buttons with the span dialog, and the legend.

#include "ConfiguredFramework.h"
#include "DateTimes.h"
#include "DaylightSaving.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/calendars/uKVX_D_TimeSec.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "reactive/uEV_legend.h"
#include "record/uORVOS_EVR.h"

#include <QLabel>
#include <QSpinBox>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Moments of one and the same day, for cases where just the hours matter.
TDateTime on(int h, int mi)
{
    return at(2024, 5, 6, h, mi);
}

// The controls of the time page under the names the time editor looks for.
class TimeForm : public QWidget {
public:
    // Builds the page in miniature. The object names are what counts: FindME finds the controls by
    // them, so a changed name would leave the editor without that control.
    TimeForm()
    {
        resize(700, 300);
        int y = 10;
        // Each field takes the next row; y is captured by reference and grows by 28 with every
        // call.
        const auto field = [&](const char* name, TMultiEditTyp typ) {
            auto* me = new TMultiEdit(this);
            me->setObjectName(QLatin1String(name));
            me->changemode(typ);
            me->setGeometry(260, y, 180, TMultiEdit::FieldHeight);
            y += 28;
            return me;
        };
        const auto button = [&](const char* name, int tag, TMultiEdit* beside) {
            auto* b = new TXiButton(this);
            b->setObjectName(QLatin1String(name));
            SetTag(b, tag);
            // QRect::right() is the last column inside the field: 260 + 180 - 1 = 439, so the
            // button starts at x = 443.
            b->setGeometry(beside->geometry().right() + 4, beside->y(), 30, 20);
            return b;
        };
        // Fields come before buttons, because each button reads the position of the field it
        // stands beside.
        ta = field("MultiEdit_TA", meDateTime);
        tb = field("MultiEdit_TB", meDateTime);
        te = field("MultiEdit_TE", meDateTime);
        susp = field("MultiEdit_hsusp", meFloat);
        cost = field("MultiEdit_koszt", meFloat);
        bta = button("XiButton_TA", 1, ta);
        btb = button("XiButton_TB", 2, tb);
        bsp = button("XiButton_sp", 13, susp);
        bcost = button("XiButton_koszt", 15, cost);
    }
    // Plain pointers for the tests' convenience; the form is the parent of all these controls and
    // deletes them.
    TMultiEdit *ta, *tb, *te, *susp, *cost;
    TXiButton *bta, *btb, *bsp, *bcost;
};

class TimeEditor : public Configuration {
protected:
    // The configuration comes first, then the two labels the editor writes to, and FindME last,
    // which ties the editor to the finished form.
    void SetUp() override
    {
        Configuration::SetUp();
        configure();
        ev.me_htmlabel_hh = new HtmlLabel(&form);
        ev.me_htmlabel_err = new HtmlLabel(&form);
        ev.FindME(&form);
    }

    // Types the three moments and the suspension, then recalculates once, so no duration is worked
    // out from a half-filled form. A default TDateTime leaves its field empty.
    void times(TDateTime a, TDateTime b, TDateTime e, double susp)
    {
        form.ta->writedatetime(a);
        form.tb->writedatetime(b);
        form.te->writedatetime(e);
        form.susp->writevfloat(susp);
        ev.ME_Recalc2();
    }

    // Answers the next span dialog with a span, after checking where it started.
    static void answerSpan(int expectedStart, int days, int hours, int minutes)
    {
        // Call this before the click that opens the dialog, since the click does not return until
        // the dialog closes. The values are captured by copy because the handler runs after this
        // function has returned.
        ModalDriver::whenModal<TKVX_D_TimeSec>([=](TKVX_D_TimeSec* w) {
            EXPECT_EQ(w->startsec, expectedStart);
            w->days()->setValue(days);
            w->hours()->setValue(hours);
            w->minutes()->setValue(minutes);
            QTest::mouseClick(w->firstButton(), Qt::LeftButton);
        });
    }

    // The form is declared before the editor and so is destroyed after it: the controls outlive
    // the object that points to them.
    TimeForm form;
    TORVO_EV_AR ev;
};

} // namespace

TEST_F(TimeEditor, DurationsMarkersAndBlockingLinesFollowTheMoments)
{
    // Each blocking line ends in its own break, so several of them simply follow one another, as
    // in the case with TE before both.
    const QString l1163 = u"Czas rozpoczęcia mniejszy od od czasu zgłoszenia<br>"_s;
    const QString l1164 = u"Czas zakończenia mniejszy od od czasu zgłoszenia<br>"_s;
    const QString l1165 = u"Czas zakończenia mniejszy od od czasu rozpoczęcia<br>"_s;
    const QString suspended = u"Czas zawieszenia (Tsusp) większy od czasu obsługi (Tserv)<br>"_s;
    // The first row is the plain case: 8:00, 8:30 and 10:00 give a wait of 0.5, a service of 1.5
    // and a total of 2 hours. Spans are absolute, so 9:00 to 8:30 is also 0.5, and the wrong order
    // is reported separately. Stage 1 compares TA with TB; stage 2 adds TE and the suspension,
    // which blocks when it exceeds the service but not when it equals it.
    const struct {
        const char* what;
        TDateTime a, b, e;
        double susp;
        int stage;
        double wait, serv, total;
        QString blocking, markers;
    } cases[] = {
        {"the example", on(8, 0), on(8, 30), on(10, 0), 0.25, 2, 0.5, 1.5, 2.0, {}, {}},
        {"TB before TA: the span has no sign", on(9, 0), on(8, 30), on(10, 0), 0, 1, 0.5, 1.5, 1.0, l1163,
         u"err:<br><b>TA > TB</b> <br>"_s},
        {"TE before both", on(8, 0), on(8, 30), on(7, 0), 0, 2, 0.5, 1.5, 1.0, l1164 + l1165,
         u"err:<br><b>TA > TE</b> <br><b>TB > TE</b> <br>"_s},
        {"suspension above the service: a negative work time is refused", on(8, 0), on(8, 30), on(9, 0), 1.0,
         2, 0.5, 0.5, 1.0, suspended, u"err:<br><b>TWork [Tsusp] 0</b>"_s},
        {"suspension as long as the service", on(8, 0), on(8, 30), on(9, 0), 0.5, 2, 0.5, 0.5, 1.0, {}, {}},
        {"suspension above the service before the finish",
         on(8, 0),
         on(8, 30),
         on(9, 0),
         1.0,
         1,
         0.5,
         0.5,
         1.0,
         {},
         {}},
        {"stage 0 checks nothing", on(9, 0), on(8, 30), on(7, 0), 0, 0, 0.5, 1.5, 2.0, {}, {}},
        {"over the spring night in Warsaw: wall-clock hours",
         at(2024, 3, 31, 1, 0),
         at(2024, 3, 31, 2, 30),
         at(2024, 3, 31, 4, 0),
         0,
         2,
         1.5,
         1.5,
         3.0,
         {},
         {}},
        {"several days",
         at(2024, 3, 1, 8, 0),
         at(2024, 3, 2, 9, 0),
         at(2024, 3, 4, 8, 0),
         0,
         2,
         25.0,
         47.0,
         72.0,
         {},
         {}},
    };
    // In force for all the cases. On 31 March 2024 Warsaw clocks go from 2:00 to 3:00, so 1:00 to
    // 4:00 is two hours of real time, but the editor must count three.
    WarsawTimeZone zone;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stage is set before the moments because it decides what is checked: the same wrong
        // order blocks at stage 2 and passes at stage 0.
        ev.me_state = c.stage;
        times(c.a, c.b, c.e, c.susp);
        EXPECT_DOUBLE_EQ(ev.hwait, c.wait);
        // Despite its name, hwork holds the service time from TB to TE with the suspension still
        // in it. The work time without the suspension appears in the summary as Twork.
        EXPECT_DOUBLE_EQ(ev.hwork, c.serv);
        EXPECT_DOUBLE_EQ(ev.hdown, c.total);
        EXPECT_DOUBLE_EQ(ev.hsusp, c.susp);
        EXPECT_EQ(ev.ME_Validate(), c.blocking);
        EXPECT_EQ(ev.me_htmlabel_err->miniHtml(), c.markers);
        // Carries the fields into the record. In the spring case TB is 2:30, an hour that does not
        // exist that night, and it must not be moved to 3:30.
        ev.ME_Save();
        EXPECT_EQ(ev.f.timeB, c.b) << "a moment keeps its reading";
    }
}

TEST_F(TimeEditor, SummaryShowsHoursWithTheirDaysHoursAndMinutes)
{
    // Twork is the service less the suspension: 1.5 - 0.25 = 1.25 hours, or 01:15:00.
    times(on(8, 0), on(8, 30), on(10, 0), 0.25);
    const QString summary = ev.me_htmlabel_hh->plainText();
    for (const char* line :
         {"Twait 0.50h [ 00:30:00 ]", "Tserv 1.50h [ 01:30:00 ]", "Twork 1.25h [ 01:15:00 ]",
          "Tsusp 0.25h [ 00:15:00 ]", "Ttotal 2.00h [ 02:00:00 ]"})
        EXPECT_TRUE(summary.simplified().contains(QLatin1String(line))) << line << "\n"
                                                                        << qPrintable(summary);
    // From 8:00 to 9:01 on the next day is 25 hours and a minute; a full day is split off and the
    // rest is 01:01:00.
    times(at(2024, 3, 1, 8, 0), at(2024, 3, 2, 9, 1), TDateTime(), 0);
    EXPECT_TRUE(ev.me_htmlabel_hh->miniHtml().contains(u"[ 1D 01:01:00 ]"_s));
    // A duration of 0 shows its name and symbol alone.
    EXPECT_TRUE(ev.me_htmlabel_hh->miniHtml().contains(u"<b>Tsusp</b><br>"_s));
}

TEST_F(TimeEditor, DurationWithAnUnsetMomentKeepsItsLastValue)
{
    times(on(8, 0), on(8, 30), on(10, 0), 0);
    // Just the end is emptied. The service and the total both depend on it, so both keep the
    // values worked out by times().
    form.te->writedatetime(TDateTime());
    ev.ME_Recalc2();
    EXPECT_DOUBLE_EQ(ev.hwork, 1.5);
    EXPECT_DOUBLE_EQ(ev.hdown, 2.0);
    // An unset later moment counts as earlier than a set one.
    ev.me_state = 2;
    EXPECT_TRUE(ev.ME_Validate().contains(u"Czas zakończenia mniejszy od od czasu rozpoczęcia"_s));
}

TEST_F(TimeEditor, StagesFollowTheStatusOfEachKindAndEnableTheirControls)
{
    // Kinds 0 and 4 share one scale of statuses and kinds 1 and 5 another: 8 is the finished stage
    // for the first pair, 3 for the second. A result of -1 means the status, or the whole kind,
    // has no stage here, as with 9 for a failure or any of the tried statuses of kinds 2 and 3.
    const struct {
        int kind, status, stage;
    } stages[] = {{0, 0, 0}, {0, 1, 1}, {4, 7, 1},  {0, 8, 2},  {0, 9, -1}, {1, 0, 0},
                  {5, 2, 1}, {1, 3, 2}, {5, 4, -1}, {2, 1, -1}, {3, 0, -1}};
    for (const auto& s : stages)
        EXPECT_EQ(TORVO_EV_AR::ME_StageOf(s.kind, s.status), s.stage) << s.kind << "/" << s.status;

    using Enabled = std::array<bool, 9>; // TA, TB, TE, susp, cost, button TA, TB, susp, cost
    // Reads the controls anew at each call, in the order given above.
    const auto enabled = [&] {
        return Enabled{form.ta->isEnabled(),   form.tb->isEnabled(),   form.te->isEnabled(),
                       form.susp->isEnabled(), form.cost->isEnabled(), form.bta->isEnabled(),
                       form.btb->isEnabled(),  form.bsp->isEnabled(),  form.bcost->isEnabled()};
    };
    // Indexed by stage. A button opens together with the field it fills, not the one it stands
    // beside: the button at TA writes TB and so works from stage 1, the button at TB writes TE and
    // waits for stage 2.
    const Enabled byStage[] = {{true, false, false, false, false, false, false, false, false},
                               {true, true, false, false, false, true, false, false, false},
                               {true, true, true, true, true, true, true, true, true}};
    // Starting from 2 and falling to 0 shows that controls are switched off as well as on.
    for (int stage : {2, 0, 1, 2}) {
        ev.me_state = stage;
        ev.ME_Estate();
        EXPECT_EQ(enabled(), byStage[stage]) << stage;
    }
}

TEST_F(TimeEditor, ButtonsAddSpansReadingForReadingAcrossTheSpringNight)
{
    WarsawTimeZone zone;
    // Without the zone 2:30 would be an ordinary hour, and the test would pass without showing
    // anything.
    ASSERT_TRUE(WarsawTimeZone::inEffect());
    ev.me_state = 2;
    // Enables the buttons for the stage; a disabled button would ignore the clicks, and no dialog
    // would open.
    ev.ME_Estate();
    times(at(2024, 3, 31, 1, 0), TDateTime(), TDateTime(), 0);
    answerSpan(0, 0, 1, 30);
    QTest::mouseClick(form.bta, Qt::LeftButton);
    EXPECT_EQ(form.tb->vDateTime(), at(2024, 3, 31, 2, 30))
        << "the hour the clock skips is a reading like any";
    // TE is still empty, so the dialog starts from 0. One day and two hours after 31 March 2:30 is
    // 1 April 4:30 by reading, which makes 26 hours of service and, with the wait of 1.5, a total
    // of 27.5.
    answerSpan(0, 1, 2, 0);
    QTest::mouseClick(form.btb, Qt::LeftButton);
    EXPECT_EQ(form.te->vDateTime(), at(2024, 4, 1, 4, 30));
    EXPECT_FLOAT_EQ(ev.hwork, 26.0f);
    EXPECT_FLOAT_EQ(ev.hdown, 27.5f);
    // A second press starts from the span there is.
    answerSpan(5400, 0, 0, 45);
    QTest::mouseClick(form.bta, Qt::LeftButton);
    EXPECT_EQ(form.tb->vDateTime(), at(2024, 3, 31, 1, 45));
}

// The zero date is no start: the button beside an empty start counts the
// span from now, which the start takes; a cancelled entry changes nothing.
TEST_F(TimeEditor, ASpanFromAnEmptyStartCountsFromNow)
{
    ev.me_state = 2;
    ev.ME_Estate();
    // TB is empty while TE is set: a span counted from the zero date to TE would be enormous, so
    // the dialog must open at 0.
    times(on(8, 0), TDateTime(), on(9, 0), 0);
    ModalDriver::whenModal<TKVX_D_TimeSec>([](TKVX_D_TimeSec* w) {
        EXPECT_EQ(w->startsec, 0) << "no span from the zero date";
        w->reject();
    });
    QTest::mouseClick(form.btb, Qt::LeftButton);
    EXPECT_TRUE(form.tb->vDateTime().isNull());
    EXPECT_EQ(form.te->vDateTime(), on(9, 0));

    // The test cannot know the exact start, so it takes the clock before and after the click. The
    // 60 seconds of slack allow for a start without its seconds.
    const QDateTime before = QDateTime::currentDateTime();
    answerSpan(0, 0, 1, 30);
    QTest::mouseClick(form.btb, Qt::LeftButton);
    const QDateTime start = form.tb->vDateTime().toQDateTime();
    EXPECT_GE(start, before.addSecs(-60));
    EXPECT_LE(start, QDateTime::currentDateTime());
    // The end is counted from the new start, 1:30 being 5400 seconds, and replaces the 9:00 that
    // stood there.
    EXPECT_EQ(form.te->vDateTime().toQDateTime(), start.addSecs(5400));
    EXPECT_FLOAT_EQ(ev.hwork, 1.5f);
}

TEST_F(TimeEditor, SuspensionAnswerOfZeroKeepsItAndCostNeedsARate)
{
    ev.me_state = 2;
    ev.ME_Estate();
    times(on(8, 0), on(8, 30), on(10, 30), 0.5);
    // 1800 seconds is the half hour of suspension. That the next dialog starts from 1800 again
    // confirms that an answer of zero left the field alone.
    answerSpan(1800, 0, 0, 0);
    QTest::mouseClick(form.bsp, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(form.susp->vFloat(), 0.5);
    answerSpan(1800, 0, 0, 15);
    QTest::mouseClick(form.bsp, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(form.susp->vFloat(), 0.25);
    EXPECT_DOUBLE_EQ(ev.hsusp, 0.25);

    // 99 is no possible result of the calculation here, so finding it again shows that the click
    // wrote nothing.
    form.cost->writevfloat(99);
    QTest::mouseClick(form.bcost, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(form.cost->vFloat(), 99) << "no rate, no new cost";
    ev.stawkag = 40;
    QTest::mouseClick(form.bcost, Qt::LeftButton);
    // The rate applies to the work time: 10:30 - 8:30 is 2 hours, less 0.25 of suspension is 1.75,
    // and 40 * 1.75 = 70.
    EXPECT_DOUBLE_EQ(form.cost->vFloat(), 40 * 1.75);
}

// Each button's span dialog asks in its phrase, never in the marked text.
TEST_F(TimeEditor, SpanDialogsAskInTheirPhrases)
{
    ev.me_state = 2;
    ev.ME_Estate();
    // All three spans exist, so each button has a start and an end to ask about.
    times(on(8, 0), on(8, 30), on(10, 30), 0.5);
    const struct {
        TXiButton* button;
        QString question;
    } cases[] = {
        {form.bta, u"Czas od zgłoszenia do rozpoczęcia"_s},
        {form.btb, u"Czas od rozpoczęcia do zakończenia"_s},
        {form.bsp, u"Podaj nowwy czas"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        // Declared outside the handler because the dialog may be gone once the click returns, and
        // anew in each pass so that no earlier question can match.
        QString asked;
        ModalDriver::whenModal<TKVX_D_TimeSec>([&asked](TKVX_D_TimeSec* w) {
            ExpectWholeTexts(*w);
            asked = w->findChild<HtmlLabel*>()->plainText();
            QTest::mouseClick(w->secondButton(), Qt::LeftButton);
        });
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(asked, c.question);
    }
}

TEST_F(TimeEditor, LoadShowsTheRecordResetEmptiesAndSaveWritesBack)
{
    ev.f.timeA = on(8, 0);
    ev.f.timeB = on(9, 0);
    ev.f.hsusp = 0.5;
    ev.f.koszt = 12.5;
    ev.f.hwork = 7; // stored, with no end to recompute it from
    ev.f.hwait = 1;
    // Brings over the stored durations as well as the fields. That is why the recalculation below,
    // which finds no end, can keep the 7 hours and ME_Save can write them back.
    ev.ME_Load();
    EXPECT_EQ(form.tb->vDateTime(), on(9, 0));
    EXPECT_DOUBLE_EQ(form.cost->vFloat(), 12.5);
    ev.ME_Recalc2();
    ev.ME_Save();
    EXPECT_DOUBLE_EQ(ev.f.hwork, 7.0);
    EXPECT_DOUBLE_EQ(ev.f.hsusp, 0.5);
    // Clears the durations together with the fields; otherwise the rule that an unset moment keeps
    // the last value would save the old 7 hours again.
    ev.ME_Reset();
    EXPECT_TRUE(form.ta->vDateTime().isNull());
    ev.ME_Save();
    EXPECT_EQ(ev.f.hwork, 0.0);
    EXPECT_EQ(ev.f.koszt, 0.0);
    // The labels FindME put beside the fields.
    EXPECT_EQ(form.findChild<QLabel*>(u"MultiEdit_TB_label"_s)->text(), u"Rozpoczęcie obsługi [ TB ]"_s);
    EXPECT_EQ(form.findChild<QLabel*>(u"MultiEdit_hsusp_label"_s)->text(), u"Czas zawieszenia [ Tsusp ]"_s);
}

TEST_F(TimeEditor, LegendNumbersTheEightTermsAndCloses)
{
    TEV_legend w;
    // Registered before exec(), which returns once the click on XiButton1 has closed the window.
    ModalDriver::whenModal<TEV_legend>([](TEV_legend* l) {
        ExpectWholeTexts(*l);
        const QString text = l->HTMLabel1->plainText();
        EXPECT_TRUE(text.contains(u"Zgłoszenie zdarzenia"_s));
        for (const char* symbol : {"TA", "TB", "TE", "Twait", "Tserv", "Twork", "Tsusp", "Ttotal"})
            EXPECT_TRUE(text.contains(QLatin1String(symbol))) << symbol;
        // Checks the numbering at one point: TE closes the third term, and the number 4 follows
        // directly.
        EXPECT_TRUE(l->HTMLabel1->miniHtml().contains(u"<b>TE</b><br><br><b>4.</b>"_s));
        QTest::mouseClick(l->XiButton1, Qt::LeftButton);
    });
    w.exec();
    // The window lives on the stack, so its Tag can still be read after it has closed.
    EXPECT_EQ(w.Tag, 10);
}
