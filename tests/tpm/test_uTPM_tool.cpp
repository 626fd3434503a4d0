// The TPM toolkit: its comment table, the counts, the Red Label and the
// reply with a login on demand, the names and pictures, the legend.

#include "AnswerBox.h"
#include "ModalDriver.h"
#include "SignInOnDemand.h"
#include "TpmFixture.h"
#include "WallClock.h"
#include "WholeTexts.h"
#include "dialogs/entry/uKVX_D_GetText.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "look/ImageList.h"
#include "look/controls/UMultiEdit.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace test_uTPM_tool {

// Checks the TPM toolkit against a test database: storing and counting comments, switching the Red
// Label, replying to a comment, and the fixed names, pictures and legend. Comments to work on are
// inserted directly by addComment, so a test can choose their month and flags, and results are
// read back with plain SQL. Actions that ask something open modal dialogs, so the sign-in and the
// answer have to be prepared before the toolkit is called. The tests of names and of the legend
// need no rows.
class TpmComments : public TpmDatabase {
protected:
    int addComment(int machine, int rok, int mc, bool k, bool ck, const QString& note = u"uwaga"_s)
    {
        // Writes straight to the table, because ToCMT would date the comment today. The user, the
        // day and the card id are fixed, as the tests here do not depend on them; the new id is
        // returned.
        return myFib->InsertReturningID(
            q,
            u"insert into tpm_pm_cmt (mode, m2, m_id, pm_id, u_id, rok, mc, dz, k, ck, note) "
            u"values (0, 0, :m, 0, 7, :r, :mc, 1, :k, :ck, :n)"_s,
            {machine, rok, mc, k ? 1 : 0, ck ? 1 : 0, note});
    }
    // Call it before the action that asks. The string behind asked is filled when the box appears,
    // so it must live until then.
    static void answer(bool yes, QString* asked = nullptr) { AnswerBox(yes, asked); }
};

TEST_F(TpmComments, InsertIsDatedTodayAndStoresTheNoteWhole)
{
    const QDate today = WallClockNow().date();
    // Going back a month may also change the year: from January it gives December of the year
    // before, so year and month are both taken from this date.
    const QDate lastMonth = today.addMonths(-1);
    const struct {
        const char* name;
        QString note;
        // The length in characters as the database counts it; the long note shows that nothing is
        // cut off.
        int stored;
    } cases[] = {{"short", u"Wyciek oleju"_s, 12}, {"5000 characters", QString(5000, u'x'), 5000}};
    for (const auto& c : cases) {
        TTPM_cmt_set cs;
        cs.mode = 1;
        cs.m_id = 3;
        cs.pm_id = 44;
        cs.rok = lastMonth.year(); // a card of last month
        cs.mc = lastMonth.month();
        cs.k = true;
        cs.note = c.note;
        cs.card = u"KK-1"_s;
        EXPECT_TRUE(TPMtool->ToCMT(q, cs)) << c.name;
        // The highest id is the row just inserted. Its date must be today's, although the set
        // carried last month's year and month.
        EXPECT_EQ(rows(u"select rok, mc, dz, u_id, k, ck, card, char_length(note) from tpm_pm_cmt "
                       u"where id = (select max(id) from tpm_pm_cmt)"_s),
                  QStringList{QStringLiteral("%1|%2|%3|7|1|0|KK-1|%4")
                                  .arg(today.year())
                                  .arg(today.month())
                                  .arg(today.day())
                                  .arg(c.stored)})
            << c.name;
    }
}

TEST_F(TpmComments, RefusedInsertIsReported)
{
    // The condition 1 = 1 is true for every row, so the trigger refuses every insert.
    refuse(u"NO_CMT"_s, u"TPM_PM_CMT before insert"_s, u"1 = 1"_s, u"zablokowane"_s);
    TTPM_cmt_set cs;
    cs.m_id = 3;
    cs.note = u"x"_s;
    EXPECT_FALSE(TPMtool->ToCMT(q, cs));
    // The caller gets only false from ToCMT; the reason is kept in LastFailure.
    ASSERT_TRUE(TPMtool->LastFailure());
    EXPECT_EQ(count(u"select count(*) from tpm_pm_cmt"_s), 0);
}

TEST_F(TpmComments, CountsOfMachineAndListAndAccidents)
{
    addComment(3, 2024, 5, true, false);
    addComment(3, 2024, 5, false, true);
    addComment(3, 2024, 6, true, true); // another month
    addComment(4, 2024, 5, true, true);
    addComment(5, 2024, 5, true, true); // not on the list
    // Neither accident is in May, the month asked for: accidents are counted for the machines on
    // the list without regard to the month. The later date belongs to the first machine of the
    // list.
    script(u"insert into wypadki (id_m, data) values (4, timestamp '2024-03-02 10:00:00');\n"
           u"insert into wypadki (id_m, data) values (3, timestamp '2024-04-07 08:00:00');"_s);

    EXPECT_TRUE(TPMtool->get_cmt_count(3, 2024, {3, 4}, 5));
    const TTPM_cmt_counts& c = TPMtool->cmtc;
    // Machine 3 has two comments in May, one with k and one with ck, giving 2, 1, 1. The list adds
    // machine 4's comment, which has both flags, giving 3, 2, 2, and the two accidents come last.
    EXPECT_EQ((std::array{c.mc, c.mck, c.mcck, c.gc, c.gck, c.gcck, c.gw_count}),
              (std::array{2, 1, 1, 3, 2, 2, 2}));
    EXPECT_EQ(c.gw_last, QDate(2024, 4, 7));

    // A list without accidents; an empty list runs no group select.
    EXPECT_TRUE(TPMtool->get_cmt_count(5, 2024, {5}, 5));
    // The previous call left 2 accidents and a date in cmtc; both have to be reset when the list
    // has none.
    EXPECT_EQ(TPMtool->cmtc.gw_count, 0);
    EXPECT_FALSE(TPMtool->cmtc.gw_last.isValid());
    EXPECT_TRUE(TPMtool->get_cmt_count(3, 2024, {}, 5));
    EXPECT_EQ(TPMtool->cmtc.gc, 0);

    // Machine 0 leaves every count as it was.
    TPMtool->cmtc = {1, 2, 3, 4, 5, 6, QDate(2020, 1, 1), 8};
    EXPECT_TRUE(TPMtool->get_cmt_count(0, 2024, {3}, 5));
    const TTPM_cmt_counts& k = TPMtool->cmtc;
    EXPECT_EQ((std::array{k.mc, k.mck, k.mcck, k.gc, k.gck, k.gcck, k.gw_count}),
              (std::array{1, 2, 3, 4, 5, 6, 8}));
    // Commas and semicolons both separate, spaces around a number are ignored, and pieces that are
    // empty or not a number are left out.
    EXPECT_EQ(TTPMtool::IdsFromText(u"3, 4,x,;drop,5"_s), (QList<int>{3, 4, 5}));
}

TEST_F(TpmComments, RedLabelAfterLoginOnDemandLogsOutWhateverTheAnswer)
{
    sign_in_on_demand::AddAdministrator(t.db());
    const int id = addComment(3, 2024, 5, false, false);
    // A refusal returns 0 and leaves ck at 0; agreeing returns the comment's id and sets ck to 1.
    // The refusal comes first, so the second pass still starts from an unset label.
    const struct {
        bool yes;
        int result;
        int ck;
    } cases[] = {{false, 0, 0}, {true, id, 1}};
    for (const auto& c : cases) {
        // Needed in each pass, because the login on demand ends with the action.
        sign_in_on_demand::SignIn();
        QString asked;
        answer(c.yes, &asked);
        EXPECT_EQ(TPMtool->InverseRedLabel(q, id, false), c.result);
        EXPECT_TRUE(asked.contains(u"RedLabel"_s));
        EXPECT_FALSE(KVX->USR->CU.zalogowany) << "yes " << c.yes;
        EXPECT_EQ(count(u"select ck from tpm_pm_cmt where id = "_s + QString::number(id)), c.ck);
    }
    // No sign-in and no answer are prepared here: for id 0 the call has to return before it asks
    // for either.
    EXPECT_EQ(TPMtool->InverseRedLabel(q, 0, false), 0);
}

TEST_F(TpmComments, ReplyAppendsHeaderAndLineAsTypedAndLogsOut)
{
    sign_in_on_demand::AddAdministrator(t.db());
    const int id = addComment(3, 2024, 5, false, false, u"Pierwsza"_s);
    sign_in_on_demand::SignIn();
    // Runs when the input dialog appears, inside the CMT_CMT call below.
    ModalDriver::whenModal<TKVX_D_GetText>([](TKVX_D_GetText* w) {
        ExpectWholeTexts(*w);
        // Tags, a bare ampersand and an entity are typed together, so any escaping or unescaping
        // on the way to the table would change the line.
        QTest::keyClicks(w->findChild<QLineEdit*>(), u"<b>y</b> a<c & d &amp;"_s);
        QTest::keyClick(w->findChild<QLineEdit*>(), Qt::Key_Return);
    });
    // Another workstation replied since this one read the comment: both stay.
    script(u"update tpm_pm_cmt set note = 'Pierwsza' || ascii_char(10) || 'Druga' where id = "_s +
           QString::number(id) + u";"_s);
    EXPECT_EQ(TPMtool->CMT_CMT(q, id), id);
    EXPECT_FALSE(KVX->USR->CU.zalogowany);
    const QStringList lines =
        value(u"select note from tpm_pm_cmt where id = "_s + QString::number(id)).toString().split(u'\n');
    // Two lines that were there, the header of the reply and the typed line.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"Pierwsza"_s);
    EXPECT_EQ(lines[1], u"Druga"_s);
    // The header must end with the name of the user who signed in for this reply; the part between
    // the two ends is not compared.
    EXPECT_TRUE(lines[2].startsWith(u"--[ "_s) && lines[2].endsWith(u"  Kowal Ewa ]--"_s))
        << lines[2].toStdString();
    EXPECT_EQ(lines[3], u"<b>y</b> a<c & d &amp;"_s);

    // An empty answer stores nothing.
    sign_in_on_demand::SignIn();
    ModalDriver::whenModal<TKVX_D_GetText>(
        [](TKVX_D_GetText* w) { QTest::keyClick(w->findChild<QLineEdit*>(), Qt::Key_Return); });
    // The header must not be stored alone either: the note keeps its three line breaks, the four
    // lines from before.
    EXPECT_EQ(TPMtool->CMT_CMT(q, id), 0);
    EXPECT_EQ(
        value(u"select note from tpm_pm_cmt where id = "_s + QString::number(id)).toString().count(u'\n'), 3);
}

TEST_F(TpmComments, NamesPicturesAndPeriodList)
{
    EXPECT_EQ(TTPMtool::GetZadanieName(3), u"Czyszczenie"_s);
    EXPECT_EQ(TTPMtool::GetKiedyName(6), u"Po pracy maszyny"_s);
    // A kind out of its range is none, not the phrase that follows the list.
    for (int kind : {-1, 9, 20})
        EXPECT_EQ(TTPMtool::GetZadanieName(kind), u"Nieokreślone"_s) << kind;
    // -1 and 7 lie just outside the list, whose last valid index, 6, is checked above.
    for (int kind : {-1, 7, 20})
        EXPECT_EQ(TTPMtool::GetKiedyName(kind), u"Nieokreślono"_s) << kind;
    EXPECT_EQ(TTPMtool::CMTTypeName(2), u"Zmiana stanu"_s);
    EXPECT_EQ(TTPMtool::period_str(1), u"co tydzień"_s);
    EXPECT_EQ(TTPMtool::icoTostr(11), u"<b></b><img src=\"idx:11\">"_s);
    EXPECT_EQ(TPMtool->Images().count(), 16);
    // Timing pictures follow at an offset of 8, so 3 gives 11; 0 means no timing and stays 0
    // instead of becoming 8.
    EXPECT_EQ(TTPMtool::KiedyImage(3), 11);
    EXPECT_EQ(TTPMtool::KiedyImage(0), 0);
    EXPECT_EQ(ToQColor(TPMtool->state_color(TpmState::P)), QColor(255, 198, 198));
    EXPECT_EQ(ToQColor(TPMtool->state_color(TpmState::Off)), QColor(248, 248, 248));

    TMultiEdit me;
    TPMtool->period_to_me(&me, true);
    EXPECT_EQ(me.VList(),
              (QStringList{u"wszytskie"_s, u"co dzień / zmianę"_s, u"co tydzień"_s, u"co miesiąc"_s}));
    // The same control is filled again, and 3 entries instead of 7 show that the list is replaced
    // and not added to. Without the flag the entry for all periods is missing.
    TPMtool->period_to_me(&me, false);
    EXPECT_EQ(me.VList().size(), 3);
}

TEST_F(TpmComments, LegendBoxesAtTheirPlaces)
{
    QImage img;
    TPMtool->legenda(img);
    // Stops the test on a wrong size, since the pixel positions below hold only for this one.
    ASSERT_EQ(img.size(), TTPMtool::kLegendSize);
    // ORVO_SHOTS names a folder that keeps the picture for a look.
    img.save(qEnvironmentVariable("ORVO_SHOTS", QDir::tempPath()) + u"/tpm_legend.png"_s);
    const QRgb grey = qRgb(128, 128, 128);
    // Box outlines: the first row at top 1, the second at 55, the attention box at 771.
    EXPECT_EQ(img.pixel(1 + 60, 1), grey);
    EXPECT_EQ(img.pixel(221 + 60, 1 + 43), grey);
    EXPECT_EQ(img.pixel(551 + 60, 55), grey);
    EXPECT_EQ(img.pixel(771 + 60, 55 + 43), grey);
    EXPECT_EQ(img.pixel(500, 50), qRgb(255, 255, 255)); // between the rows
    // Every name ends inside its box: the last column of each box's inside stays white.
    for (int left = 1; left < 771; left += 110)
        for (int y = 1 + 28; y < 1 + 43; ++y)
            EXPECT_EQ(img.pixel(left + 108, y), qRgb(255, 255, 255)) << left << "," << y;
    // The same strip for the attention box, which stands in the second row, from y 83 to 97.
    for (int y = 55 + 28; y < 55 + 43; ++y)
        EXPECT_EQ(img.pixel(771 + 108, y), qRgb(255, 255, 255)) << y;
}

} // namespace test_uTPM_tool
