// The technical assessment over seeded events on a real database: the month
// and year tables of five years (month 0 in the totals only, weights 0 to 3
// only, hours per event), and the drawn image checked at the coordinates its
// bars, lines and texts are drawn at; the object's head, and the way on to
// the PdM examinations.

#include "AssetCompanionFixture.h"
#include "analysis/uASSET_AT.h"
#include "inspections/uEV_PdM.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QLabel>

namespace {

const int kYear = QDate::currentDate().year();
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kLightBlue(0x54, 0xA8, 0xFC);
const QColor kMaroon(128, 0, 0);
const QColor kBlue(0, 0, 255);

// The assessment shown as its launcher shows it, filled at its first activation.
struct ShownAssessment {
    explicit ShownAssessment(int object)
    {
        w.id_m = object;
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        image = w.Image1->pixmap().toImage();
    }

    QColor pixel(int x, int y) const { return image.pixelColor(x, y); }
    // The left edge of year slot n's column.
    static int column(int n) { return TASSET_AT::FirstColumnX + TASSET_AT::ColumnStep * (n - 1); }
    // The height of month m's bar in the chart whose bars stand on row `base`
    // of year slot n's column: the coloured pixels up from the base.
    int barHeight(int n, int m, int base, const QColor& colour) const
    {
        const int x = column(n) + 16 * (m - 1) + 6;
        int h = 0;
        while (pixel(x, base - 1 - h) == colour)
            ++h;
        return h;
    }
    int failureBar(int n, int m) const { return barHeight(n, m, TASSET_AT::ColumnY + 130, kRed); }
    int defectBar(int n, int m) const { return barHeight(n, m, TASSET_AT::ColumnY + 350, kLightBlue); }
    // Month m's base line under the failure and the defect chart.
    bool baseLines(int n, int m) const
    {
        const int x = column(n) + 16 * (m - 1);
        for (const int base : {TASSET_AT::ColumnY + 130, TASSET_AT::ColumnY + 350})
            for (int dx = 0; dx < 12; ++dx)
                if (pixel(x + dx, base) != kBlack || pixel(x + dx, base - 1) != kWhite) return false;
        return true;
    }
    // Whether any pixel of the rectangle has the colour.
    bool shows(const QRect& r, const QColor& colour) const
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (pixel(x, y) == colour) return true;
        return false;
    }
    bool blank(const QRect& r) const
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (pixel(x, y) != kWhite) return false;
        return true;
    }

    TASSET_AT w;
    QImage image;
};

} // namespace

class TechnicalAssessment : public AssetCompanion {
protected:
    // An event of `kind` on the object on day 10 of the month.
    void event(int object, int kind, int year, int month, const QVariant& weight = {}, double wait = 0,
               double work = 0, double down = 0, int ok = 0)
    {
        insert(u"insert into EV (MODE, NAME, ID_M, TIMEA, A_WAGA, HWAIT, HWORK, HDOWN, OK) "
               u"values (:m, 'Zdarzenie', :o, :t, :w, :hw, :hk, :hd, :ok)"_s,
               {kind, object, QDateTime(QDate(year, month, 10), QTime(9, 0)), weight, wait, work, down, ok});
    }
    // A row whose calendar columns were written without its date.
    void undatedEvent(int object, int kind, int year, int month)
    {
        script(u"ALTER TRIGGER EV_BIU_DZIEN INACTIVE;"_s);
        insert(
            u"insert into EV (MODE, NAME, ID_M, ROK, MC, A_WAGA) values (:m, 'Bez daty', :o, :r, :mc, 1)"_s,
            {kind, object, year, month});
        script(u"ALTER TRIGGER EV_BIU_DZIEN ACTIVE;"_s);
    }
};

TEST_F(TechnicalAssessment, FailureAndDefectBarsAndYearTotalsOfTheFiveYears)
{
    const int press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"PR-1"_s}});
    // This year: three failures in December (weights 2, 3 and 4), one in
    // March without a weight, one without a month, one in month 13.
    event(press, 0, kYear, 12, 2, 1.0, 2.0, 4.0);
    event(press, 0, kYear, 12, 3, 0.5, 1.0, 2.0);
    event(press, 0, kYear, 12, 4, 0.5, 1.0, 1.0);
    event(press, 0, kYear, 3, {}, 1.0, 4.0, 5.0);
    undatedEvent(press, 0, kYear, 0);
    undatedEvent(press, 0, kYear, 13);
    // Two years ago: two June defects (weights 0 and 1), one in May; planned
    // orders, done and not.
    event(press, 4, kYear - 2, 6, 0, 2.0, 3.0);
    event(press, 4, kYear - 2, 6, 1, 0.0, 1.0);
    event(press, 4, kYear - 2, 5, 3);
    event(press, 7, kYear - 2, 5, {}, 0, 0, 0, 1);
    event(press, 7, kYear - 2, 5, {}, 0, 0, 0, 0);
    // Other kinds, and a year outside the five.
    event(press, 1, kYear, 12, 3);
    event(press, 0, kYear - 5, 12, 3);

    ShownAssessment a(press);
    ExpectWholeTexts(a.w);
    const TASSET_AT& w = a.w;
    EXPECT_EQ(w.aRok, kYear);
    EXPECT_EQ(w.mname, u"Prasa [PR-1]"_s);

    // The tables: month 0 counts in the year, month 13 nowhere; weight 4
    // only in the count.
    EXPECT_EQ(w.AT[5][12].cawarii, 3);
    EXPECT_EQ(w.AT[5][0].cawarii, 1);
    EXPECT_EQ(w.AT[5][12].wa, (std::array<int, 4>{0, 0, 1, 1}));
    EXPECT_EQ(w.SR[5].cawarii, 5);
    EXPECT_EQ(w.SR[5].wa, (std::array<int, 4>{0, 1, 1, 1})) << "month 0's weight 1, none for no weight";
    EXPECT_DOUBLE_EQ(w.SR[5].a_hwork, 8.0);
    EXPECT_DOUBLE_EQ(w.SR[5].a_hdown, 12.0);
    EXPECT_DOUBLE_EQ(w.SR[5].a_mttr1, 8.0 / 5);
    EXPECT_DOUBLE_EQ(w.SR[5].a_mttr2, 12.0 / 5);
    EXPECT_EQ(w.SR[3].custerek, 3);
    EXPECT_EQ(w.SR[3].wu, (std::array<int, 4>{1, 1, 0, 1}));
    EXPECT_DOUBLE_EQ(w.SR[3].u_mttr1, 4.0 / 3);
    EXPECT_EQ(w.SR[3].pm, 1);
    EXPECT_EQ(w.SR[1].cawarii, 0);
    EXPECT_EQ(w.aw_max, 3) << "December's, not the year's";
    EXPECT_EQ(w.u_max, 2);

    // The bars: December full height, March a third; month 0 is not drawn.
    EXPECT_EQ(a.failureBar(5, 12), 100);
    EXPECT_EQ(a.pixel(ShownAssessment::column(5) + 182, TASSET_AT::ColumnY + 29), kWhite) << "no higher";
    EXPECT_EQ(a.failureBar(5, 3), 33);
    EXPECT_TRUE(a.baseLines(5, 1));
    EXPECT_EQ(a.defectBar(3, 6), 100);
    EXPECT_EQ(a.defectBar(3, 5), 50);
    EXPECT_TRUE(a.baseLines(3, 1));
    for (int m = 1; m <= 12; ++m)
        EXPECT_TRUE(a.baseLines(1, m)) << m;

    // The texts of the year: weights 2 and 3 beside the count, in maroon and
    // red; the hour lines in blue.
    const int x = ShownAssessment::column(5);
    const int yy = TASSET_AT::ColumnY + 150;
    EXPECT_TRUE(a.shows(QRect(x + 123, yy, 16, 14), kMaroon));
    EXPECT_TRUE(a.shows(QRect(x + 163, yy, 16, 14), kRed));
    EXPECT_TRUE(a.shows(QRect(x + 45, yy + 20, 50, 44), kBlue));
    EXPECT_TRUE(a.shows(QRect(x + 140, yy + 35, 50, 29), kBlue));
    // The event-kind pictures at the left.
    for (const int top : {40, 260, 450})
        EXPECT_FALSE(a.blank(QRect(10, top, 32, 32))) << top;
}

TEST_F(TechnicalAssessment, AnObjectWithoutEventsShowsBaseLinesAndNoHourLines)
{
    const int lathe = addMachine({{u"nazwa"_s, u"Tokarka"_s}, {u"symbol"_s, u"T1"_s}});
    // Events of no object carry object 0; an id that names no object shows none of them.
    event(0, 0, kYear, 4, 2, 1.0, 1.0, 1.0);
    orvo_wf->W.windows.Register<TEV_PdM>(ModuleWindow::TEV_PdM, WindowContract::Window);
    for (const int object : {lathe, 999}) {
        SCOPED_TRACE(object);
        ShownAssessment a(object);
        ExpectWholeTexts(a.w);
        EXPECT_EQ(a.w.aw_max, 0);
        EXPECT_EQ(a.w.XiButton_pdm->isEnabled(), object == lathe);
        for (int n = 1; n <= 5; ++n) {
            const Tr_data& sr = a.w.SR[size_t(n)];
            EXPECT_EQ(sr.cawarii + sr.custerek + sr.pm, 0);
            for (int m = 1; m <= 12; ++m)
                EXPECT_TRUE(a.baseLines(n, m)) << n << " " << m;
            const int x = ShownAssessment::column(n);
            // Beside and below each count: nothing where the weights and hours would stand.
            for (const int yy : {TASSET_AT::ColumnY + 150, TASSET_AT::ColumnY + 370}) {
                EXPECT_TRUE(a.blank(QRect(x + 100, yy, 90, 14))) << n;
                EXPECT_TRUE(a.blank(QRect(x, yy + 20, 190, 44))) << n;
            }
            EXPECT_TRUE(a.shows(QRect(x + 45, TASSET_AT::ColumnY + 150, 20, 14), kBlue)) << "the count 0";
        }
    }
}

TEST_F(TechnicalAssessment, OpensFromItsLauncherOnTheObjectAndGoesOnToItsPdmExaminations)
{
    const int press = addMachine({{u"nazwa"_s, u"Prasa"_s},
                                  {u"symbol"_s, u"PR-1"_s},
                                  {u"opis"_s, u"Linia <b>"_s},
                                  {u"rok"_s, 2011},
                                  {u"stant"_s, u"dobry"_s}});
    orvo_wf->W.windows.Register<TEV_PdM>(ModuleWindow::TEV_PdM, WindowContract::Window);
    QStringList seen;
    ModalDriver::whenModal<TASSET_AT>([&](TASSET_AT* w) {
        seen << w->HTMLabel1->plainText().simplified() << w->HTMLabel2->plainText().simplified();
        ModalDriver::whenModal<TEV_PdM>([&](TEV_PdM* pdm) {
            seen << QString::number(pdm->mid) + u' ' + pdm->mname;
            pdm->close();
        });
        ASSERT_TRUE(w->XiButton_pdm->isEnabled());
        QTest::mouseClick(w->XiButton_pdm, Qt::LeftButton);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    orvo_wf->W.Asset.AnalizaTechniczna(press);
    EXPECT_EQ(seen, (QStringList{u"PR-1 Prasa Linia <b>"_s, u"Rok produkcji 2011 Stan techniczny dobry"_s,
                                 QString::number(press) + u" Prasa [PR-1]"_s}));
}
