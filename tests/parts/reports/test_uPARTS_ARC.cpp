// The monthly analysis of one part on a real database: month boundaries to
// the last moment of the last day, empty months, project issues in the first
// two columns only, quantities rounded to whole ones, a change of year, a
// refused select, and its opening from the part editor.

#include "ModalDriver.h"
#include "PartsFixture.h"
#include "ShownRowEditor.h"
#include "WholeTexts.h"
#include "editor/uPARTS_Form_Edit.h"
#include "look/grid/StringGrid.h"
#include "reports/uPARTS_ARC.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QLabel>
#include <QSpinBox>

namespace test_parts_arc {

using C = TPARTS_ARC;

class ConsumptionAnalysis : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        part = addPart(QVariantMap{{u"nazwa"_s, u"Pasek klinowy"_s}, {u"symbol"_s, u"PK-1"_s}});
        other = addPart(u"Inna"_s);
    }

    void issue(int typ, double ile, const QDateTime& when, int ofPart = 0)
    {
        insert(u"insert into czesci_r (id_c, typ, ile, cena, data) values (:c, :t, :i, 1, :d)"_s,
               {ofPart ? ofPart : part, typ, ile, when});
    }

    std::unique_ptr<TPARTS_ARC> open(int year)
    {
        auto w = std::make_unique<TPARTS_ARC>();
        w->idc = part;
        w->c_name = u"Pasek klinowy [PK-1]"_s;
        w->SpinEdit_rok->setValue(year);
        w->show();
        QApplication::processEvents();
        return w;
    }

    // Columns 1 to 6 of a month's row.
    static QStringList figures(const TPARTS_ARC& w, int month)
    {
        QStringList r;
        for (int c = C::ColCount; c < C::Columns; ++c)
            r << w.sg->Cell(c, month);
        return r;
    }

    int part = 0, other = 0;
};

TEST_F(ConsumptionAnalysis, EachIssueCountsInItsMonthAndKind)
{
    const auto at = [](int m, int d, QTime t) { return QDateTime(QDate(2023, m, d), t); };
    issue(0, 2, at(1, 1, QTime(0, 0)));             // the first moment of January
    issue(1, 1, at(1, 31, QTime(23, 59)));          // the last minute of January
    issue(2, 1, at(1, 31, QTime(23, 59, 59, 500))); // and its last half second
    issue(3, 4, at(2, 1, QTime(0, 0)));             // February from its first moment
    issue(4, 5, at(2, 28, QTime(12, 0)));           // a project issue: no kind column
    issue(0, 2.6, at(3, 10, QTime(8, 0)));          // 2.6 twice is 5.2, shown 5
    issue(0, 2.6, at(3, 11, QTime(8, 0)));
    issue(0, 2.6, at(4, 10, QTime(8, 0)));     // 2.6 once shows 3
    issue(0, 9, at(5, 1, QTime(8, 0)), other); // another part's issue
    issue(0, 9, QDateTime(QDate(2022, 12, 31), QTime(23, 59, 59, 500)));

    auto w = open(2023);
    ExpectWholeTexts(*w);
    EXPECT_EQ(w->Label_head->text(), slangf(u"części^L387"_s) + u" Pasek klinowy [PK-1]"_s);
    EXPECT_EQ(w->sg->Cell(C::ColQuantity, 0), slang(388));
    struct Row {
        int month;
        QStringList cells; // transactions, quantity, internal, event, schedule, stocktaking
    };
    const Row rows[] = {
        {1, {u"3"_s, u"4"_s, u"2"_s, u"1"_s, u"1"_s, u""_s}},
        {2, {u"2"_s, u"9"_s, u""_s, u""_s, u""_s, u"4"_s}},
        {3, {u"2"_s, u"5"_s, u"5"_s, u""_s, u""_s, u""_s}},
        {4, {u"1"_s, u"3"_s, u"3"_s, u""_s, u""_s, u""_s}},
        {5, {u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        {12, {u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(w->sg->Cell(C::ColMonth, r.month), myTime->MonthAsStr(quint8(r.month))) << r.month;
        EXPECT_EQ(figures(*w, r.month), r.cells) << r.month;
    }

    // The year before holds only the issue of its last half second, in December.
    w->SpinEdit_rok->setValue(2022);
    EXPECT_EQ(figures(*w, 12), (QStringList{u"1"_s, u"9"_s, u"9"_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(figures(*w, 1), (QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
}

TEST_F(ConsumptionAnalysis, MonthlySumsPastTwoToThe31AreShownWhole)
{
    issue(0, 3000000000, QDateTime(QDate(2023, 6, 1), QTime(8, 0)));
    issue(3, 3000000000, QDateTime(QDate(2023, 6, 2), QTime(8, 0)));
    auto w = open(2023);
    EXPECT_EQ(figures(*w, 6), (QStringList{u"2"_s, u"6000000000"_s, u"3000000000"_s, QString(), QString(),
                                           u"3000000000"_s}));
}

TEST_F(ConsumptionAnalysis, ARefusedSelectIsToldInTheWindow)
{
    issue(0, 1.5e308, QDateTime(QDate(2023, 6, 1), QTime(8, 0)));
    issue(0, 1.5e308, QDateTime(QDate(2023, 6, 2), QTime(8, 0)));
    auto w = open(2023);
    ExpectWholeTexts(*w);
    ASSERT_TRUE(w->Label_failure->isVisible());
    EXPECT_TRUE(w->Label_failure->text().contains(u"Powód: "_s)) << qPrintable(w->Label_failure->text());
}

TEST_F(ConsumptionAnalysis, ThePartEditorsButtonOpensItOnThePart)
{
    ShownRowEditor<TPARTS_Form_Edit> e(1, part);
    int shownPart = 0;
    QString shownName;
    ModalDriver::whenModal<TPARTS_ARC>([&](TPARTS_ARC* w) {
        shownPart = w->idc;
        shownName = w->c_name;
        click(w->XiButton_ok);
    });
    click(e.w.XiButton_arc);
    EXPECT_EQ(shownPart, part);
    EXPECT_EQ(shownName, u"Pasek klinowy [PK-1]"_s);
}

} // namespace test_parts_arc
