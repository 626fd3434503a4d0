// The MTTR and MTBF report over a department: which objects it lists, the
// summary over the whole scope, the base-time texts, the criteria put back,
// and the printed page.

#include "FbDataSet.h"
#include "KpiObjectsFixture.h"
#include "ModalDriver.h"
#include "PrintoutCheck.h"
#include "WholeTexts.h"
#include "phrases/uKVX_Lang.h"
#include "reports/ReportFaces.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uKVXC_VDS.h"
#include "reports/uREPORTS_D_MTBF.h"
#include "util/IniFile.h"

#include <QCheckBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window needs FormBuild() after its constructor before a report can run, and it goes before
// the base fixture's data does. A run leaves its results in three places the tests read: a line
// per object in the dataset, reached by listed() and listedValue(); the summary figures in the
// window's own fields; and the formatted texts among the report's variables, reached by
// variable().
class MtbfReport : public KpiObjects {
protected:
    void SetUp() override
    {
        KpiObjects::SetUp();
        w = std::make_unique<TREPORTS_D_MTBF>();
        w->FormBuild();
    }
    void TearDown() override
    {
        w.reset();
        KpiObjects::TearDown();
    }

    // Takes the names from the dataset and not from the page, in line order, so it shows both
    // which objects were listed and their sequence.
    QStringList listed() const
    {
        const fb::DataSet& v = *w->tools().vds->VDS;
        QStringList names;
        for (int r = 0; r < v.rowCount(); ++r)
            names << v.value(r, v.fieldIndex(u"maszyna"_s)).toString();
        return names;
    }
    QVariant listedValue(int row, const QString& field) const
    {
        const fb::DataSet& v = *w->tools().vds->VDS;
        return v.value(row, v.fieldIndex(field));
    }
    QString variable(const QString& name) const { return w->frxReport1->Variable(name); }

    std::unique_ptr<TREPORTS_D_MTBF> w;
};

} // namespace

TEST_F(MtbfReport, ListsObjectsAndSumsTheWholeScopeAsOneUnit)
{
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "objects without failures left out" : "every object");
        w->CheckBox2->setChecked(skip);
        w->FormCommand(u"refresh"_s, 0, 0);
        const QStringList all = {kTricky, u"Tokarka"_s, u"Frezarka"_s};
        // With the box ticked only the third object drops out. Tokarka stays although it has no
        // failure of its own, because it has a defect.
        EXPECT_EQ(listed(), skip ? all.mid(0, 2) : all);
        EXPECT_EQ(w->c_maszyn, skip ? 2 : 3);
        // Object 1 on its own: two failures over the month's base.
        EXPECT_EQ(listedValue(0, u"a_c"_s).toInt(), 2);
        EXPECT_NEAR(listedValue(0, u"a_rg7"_s).toDouble(), 6.0, 1e-9);
        EXPECT_NEAR(listedValue(0, u"a_mtbf"_s).toDouble(), 744.0 / 2, 1e-9);
        // The summary takes in the unlisted object of another status and the
        // operations-only one alike: the scope's events over one base time.
        EXPECT_EQ(w->a_c, 3);
        EXPECT_EQ(w->u_c, 1);
        EXPECT_EQ(w->au_c, 4);
        EXPECT_NEAR(w->a_mttr1, 7.0 / 3, 1e-5);
        // The base is taken once for the whole scope and not once per object: 744 hours over three
        // failures are 248 hours, which the text shows as 10 days and 8 hours.
        EXPECT_NEAR(w->a_mtbf, 744.0 / 3, 1e-4);
        EXPECT_NEAR(w->au_mtbf, 744.0 / 4, 1e-4);
        EXPECT_EQ(variable(u"a_mtbf_d"_s), u"10D 08:00:00"_s);
        // The shared criteria are the department's again.
        EXPECT_EQ(r_kryteria->sqlwhere, Tr_kryteria::ScopeCondition(2));
        EXPECT_EQ(r_kryteria->select_id, kDepartment);
    }
}

TEST_F(MtbfReport, NothingListedGivesZeroFiguresEvenWithFailuresInTheScope)
{
    // The third record is copied before the next line blanks it; the other way round there would
    // be no object left.
    r_kryteria->maszyny[0] = r_kryteria->maszyny[2]; // the operations-only object alone
    r_kryteria->maszyny[1] = r_kryteria->maszyny[2] = tMaszyny_rec{};
    // The one remaining object has no failures, so this box takes it out as well and the list ends
    // up empty.
    w->CheckBox2->setChecked(true);
    w->raport();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(w->c_maszyn, 0);
    for (double f : {w->a_mttr1, w->a_mttr2, w->a_mtbf, w->u_mttr1, w->u_mtbf, w->au_mttr2, w->au_mtbf})
        EXPECT_EQ(f, 0.0);
    // The scope condition still matches events, but without a listed object they are not counted,
    // and the texts show zero instead of staying blank.
    EXPECT_EQ(w->au_c, 0);
    EXPECT_EQ(variable(u"au_mtbf"_s), u"0.00h"_s);
}

TEST_F(MtbfReport, WeightZeroLeftOutWhenAskedAndSaid)
{
    script(
        u"INSERT INTO EV (ID, MODE, OK, A_WAGA, ID_M, TIMEA, HDOWN) VALUES (900, 0, 1, 0, 1, '2024-01-20', 9);"_s);
    w->raport();
    // The inserted event is a third failure of object 1, counted as long as CheckBox1 is off.
    EXPECT_EQ(listedValue(0, u"a_c"_s).toInt(), 3);
    EXPECT_TRUE(variable(u"pvz"_s).isEmpty());
    QTest::mouseClick(w->CheckBox1, Qt::LeftButton); // recomputes at once
    EXPECT_EQ(listedValue(0, u"a_c"_s).toInt(), 2);
    // The summary leaves the event out too: with it the scope would have four failures.
    EXPECT_EQ(w->a_c, 3);
    EXPECT_EQ(variable(u"pvz"_s), u"Pominięto awarie / usterki o wadze \"0\""_s);
}

TEST_F(MtbfReport, ListsEveryObjectOfALargeScope)
{
    // More records than the 1101 used in other tests, so a list bound to that size would lose its
    // end. The count in maszyn has to be set along with the records.
    r_kryteria->maszyny.assign(1500, tMaszyny_rec{});
    for (int i = 0; i < 1500; ++i)
        r_kryteria->maszyny[size_t(i)] = {i + 1, u"M%1"_s.arg(i + 1), QString()};
    r_kryteria->maszyn = 1500;
    w->raport();
    EXPECT_EQ(w->c_maszyn, 1500);
    ASSERT_EQ(listed().size(), 1500);
    EXPECT_EQ(listed().constLast(), u"M1500"_s);
}

// A long run shows its progress; "Przerwij", or the host's "stop" as it
// closes, ends it after the object at hand with the scope put back.
TEST_F(MtbfReport, ALongRunStopsWhenAskedAndPutsTheScopeBack)
{
    // Enough objects for the run to last until the progress dialog appears; the check of shown
    // below fails if it does not.
    constexpr int objects = 4000;
    r_kryteria->maszyny.assign(objects, tMaszyny_rec{});
    for (int i = 0; i < objects; ++i)
        r_kryteria->maszyny[size_t(i)] = {i + 1, u"M%1"_s.arg(i + 1), QString()};
    r_kryteria->maszyn = objects;
    // A copy taken before the run, since the run itself works on the shared criteria.
    const QString scope = r_kryteria->sqlwhere;
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "Przerwij" : "stop");
        bool shown = false;
        // The handler runs while raport() is still at work, so the stop reaches the window in the
        // middle of its own loop. It may hold locals by reference because raport() returns before
        // they go.
        ModalDriver::whenModal<QProgressDialog>([&](QProgressDialog* progress) {
            shown = true;
            if (byButton)
                QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
            else
                w->FormCommand(u"stop"_s, 0, 0);
        });
        w->raport();
        ASSERT_TRUE(shown) << "no progress over " << objects << " objects";
        // At least one object was finished and not all of them, so the run ended part way and
        // neither at once nor at its natural end.
        EXPECT_GT(w->c_maszyn, 0);
        EXPECT_LT(w->c_maszyn, objects);
        EXPECT_EQ(r_kryteria->sqlwhere, scope);
        EXPECT_EQ(w->a_c, 0) << "no summary for a stopped run";
    }
}

TEST_F(MtbfReport, BaseTextsFollowTheCorrection)
{
    // Three days and two seconds: a third is 86400.67 s.
    const qint64 base = 3 * 86400 + 2;
    // The base is held both as seconds and as text, so the two are set together and must agree.
    r_kryteria->time_as_sec = base;
    r_kryteria->time_as_sec_str = u"3D 00:00:02"_s;
    r_kryteria->target = 0;
    r_kryteria->sqlwhere = Tr_kryteria::ScopeCondition(0);
    r_kryteria->select_id = 4;
    r_kryteria->maszyny.assign(1101, tMaszyny_rec{});
    r_kryteria->maszyny[0] = {4, u"Wiertarka"_s, u"W-4"_s};
    r_kryteria->maszyn = 1;
    // A third of 259202 s rounds to 86401 s, shown as 1D 00:00:01. Doubled for the text it is
    // 172802 s, while two thirds rounded once are 172801 s. The check at the end allows 0.1 s, so
    // it tells the two apart.
    const struct {
        int mode;
        QString korekta, cbasek, cbasehk;
        qint64 engineBase;
    } cases[] = {
        {0, slang(1012), QString(), QString(), base},
        {1, u"1/3 "_s + slang(1013), u"1D 00:00:01"_s, u"24.00h"_s, 86401},
        // The text doubles the rounded third; the engine rounds two thirds.
        {2, u"2/3 "_s + slang(1013), u"2D 00:00:02"_s, u"48.00h"_s, 172801},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        r_kryteria->podstawa_mtbf_mode = c.mode;
        w->raport();
        EXPECT_EQ(variable(u"cbase"_s), u"3D 00:00:02"_s);
        EXPECT_EQ(variable(u"cbaseh"_s), u"72.00h"_s);
        EXPECT_EQ(variable(u"korekta_mtbf"_s), c.korekta);
        EXPECT_EQ(variable(u"cbasek"_s), c.cbasek);
        EXPECT_EQ(variable(u"cbasehk"_s), c.cbasehk);
        // One failure: MTBF is the corrected base itself.
        EXPECT_NEAR(double(w->a_mtbf) * 3600, double(c.engineBase), 0.1);
    }
}

TEST_F(MtbfReport, PageShowsTheScopeAndTheObjectsAsTyped)
{
    w->raport();
    ASSERT_TRUE(w->frxReport1->Prepared());
    const QString page = w->frxReport1->Document()->toPlainText();
    EXPECT_TRUE(page.contains(u"MTTR / MTBF dla Wydział Dział 100"_s)) << page.toStdString();
    // Plain text has lost whatever was taken for markup, so finding the whole name here means it
    // was put in as text.
    EXPECT_TRUE(page.contains(kTricky));
    EXPECT_TRUE(page.contains(u"T-2"_s));
    EXPECT_TRUE(page.contains(u"372.00"_s)); // object 1's MTBF in hours
    ExpectPhrasesLookedUp(*w->frxReport1);
    w->resize(1000, 700);
    w->show();
    QCoreApplication::processEvents();
    ExpectWholeTexts(*w);
}

TEST_F(MtbfReport, BeforeAScopeIsChosenThePageIsEmptyAndNothingPrints)
{
    w->resize(1000, 700);
    w->show();
    QCoreApplication::processEvents();
    // The button is known only by its tooltip, so it is searched for by the phrase in the current
    // language; null means not found and is ruled out before the first use.
    const auto printButton = [&]() -> QPushButton* {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->toolTip() == KVX->LANG->fraza(100)) return b;
        return nullptr;
    };
    ASSERT_TRUE(printButton());
    EXPECT_FALSE(printButton()->isEnabled());
    EXPECT_FALSE(w->frxReport1->Prepared());
    EXPECT_EQ(w->frxPreview1->Report(), nullptr);

    w->raport();
    EXPECT_TRUE(printButton()->isEnabled());
    const QString page = w->frxReport1->Document()->toPlainText();
    // A name still in brackets would be a variable the report did not fill in.
    EXPECT_FALSE(page.contains(u"[v_header]"_s)) << page.toStdString();
    EXPECT_FALSE(page.contains(u"[u_mttr1]"_s)) << page.toStdString();
}

TEST_F(MtbfReport, FiguresStayWholeBesideALongObjectName)
{
    // Four repeats give a name of 167 characters, which presses hard on the columns of figures
    // beside it.
    script(u"UPDATE MASZYNY SET NAZWA = '%1' WHERE ID = 2;"_s.arg(
        u"Tokarka karuzelowa dwustojakowa z napędem "_s.repeated(4).trimmed()));
    w->raport();
    ASSERT_TRUE(w->frxReport1->Prepared());
    // Comparing with an empty list makes a failure print the figures that were cut.
    EXPECT_EQ(CutNumbers(*w->frxReport1), QStringList());
}

TEST_F(MtbfReport, ObjectsChoiceKeptPerUser)
{
    w->CheckBox2->setChecked(true);
    w->FormCommand(u"stop"_s, 0, 0);
    // Being a local, the second window is gone before TearDown() removes what it works on.
    TREPORTS_D_MTBF again;
    again.FormBuild();
    EXPECT_TRUE(again.CheckBox2->isChecked());
}
