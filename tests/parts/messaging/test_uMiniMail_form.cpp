// The inbox: whose messages it lists, the read flag that only a double click
// on its column changes, and the link of a message about an event.

#include "FbDataSet.h"
#include "MessagingFixture.h"
#include "look/grid/UKXDBGrid.h"
#include "look/grid/XDBGridDelegate.h"
#include "look/text/HtmlLabel.h"
#include "messaging/uMiniMail_form.h"
#include "uORVOS_WF.h"
#include "windows/uKVX_WF.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace test_minimail_form {

// Every test starts from the same three messages. Two have id_o 7, the column the tests filter
// through id_odb, and one has id_o 8. Of user 7's two, "stara" has mode 1 and no link, while
// "nowa" has mode 0 and points at event 31.
class Inbox : public Messaging {
protected:
    void SetUp() override
    {
        Messaging::SetUp();
        script(u"insert into mmail (czas, id_n, id_o, body, mode, link, link_mode, link_name) values "
               u"('2024-03-01 08:00', 8, 7, 'stara', 1, 0, 0, null);\n"
               u"insert into mmail (czas, id_n, id_o, body, mode, link, link_mode, link_name) values "
               u"('2024-03-02 08:00', 8, 7, 'nowa', 0, 31, 0, 'Awaria pompy');\n"
               u"insert into mmail (czas, id_n, id_o, body, mode, link, link_mode, link_name) values "
               u"('2024-03-03 08:00', 7, 8, 'do Jana', 0, 0, 0, null);"_s);
        // orvo_wf is a global, so the factory found here is kept and put back by TearDown. The
        // replacement gets its own TKVX_WF on this fixture's desktop, and dt_count can be set and
        // read without touching the kept one.
        keptFactory = std::exchange(orvo_wf, std::make_unique<TORVOS_MFactory>());
        orvo_wf->WF = std::make_unique<TKVX_WF>(&desktop);
    }

    void TearDown() override
    {
        // The assignment destroys the test's factory while desktop, which its TKVX_WF was given,
        // still exists as a member of the fixture.
        orvo_wf = std::move(keptFactory);
        Messaging::TearDown();
    }

    // The desktop whose start page counts the unread messages.
    QTabWidget desktop;
    std::unique_ptr<TORVOS_MFactory> keptFactory;

    // Reads the rows the form has fetched, not the table, so the result follows the form's own
    // filter and order.
    static QStringList bodies(const TMiniMail_form& w)
    {
        const fb::DataSet& ds = *w.DVS.DSA->FDS;
        QStringList b;
        for (int row = 0; row < ds.rowCount(); ++row)
            b << ds.value(row, ds.fieldIndex(u"body"_s)).toString();
        return b;
    }

    // The row of this text, current, and a double click on the column of field.
    static void doubleClick(TMiniMail_form& w, const QString& body, const QString& field)
    {
        TKXDBGrid& grid = *w.DVS.dbgrid;
        const int row = int(bodies(w).indexOf(body));
        // indexOf gives -1 for a text that is not listed. The assertion then leaves this helper
        // only, and the calling test goes on.
        ASSERT_GE(row, 0);
        const QRect cell = grid.visualRect(grid.model()->index(row, grid.findColumn(field)));
        // The cell's rectangle is in viewport coordinates, so both events go to the viewport. The
        // single click comes first to make the row current, and the pending events are run before
        // the caller checks anything.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    }

    static bool bold(TMiniMail_form& w, const QString& body)
    {
        TKXDBGrid& grid = *w.DVS.dbgrid;
        QStyleOptionViewItem option;
        option.initFrom(&grid);
        const QModelIndex index =
            grid.model()->index(int(bodies(w).indexOf(body)), grid.findColumn(u"body"_s));
        // Asks the delegate for the attributes it would paint the cell with, so no drawing has to
        // be compared. The text must be in the list, or there is no valid index to ask about.
        return static_cast<XDBGridDelegate*>(grid.itemDelegate())->cell(option, index).Bold;
    }

    int readFlag(const QString& body)
    {
        return value(u"select mode from mmail where body = '"_s + body + u"'"_s).toInt();
    }
};

TEST_F(Inbox, ListsOneUsersMessagesNewestFirstOrEveryonesForNoUser)
{
    const struct {
        int user;
        // User 7 gets the message of 2 March before that of 1 March. User 0 lifts the restriction,
        // and the one of 3 March to user 8 comes on top.
        QStringList listed;
    } cases[] = {{7, {u"nowa"_s, u"stara"_s}}, {0, {u"do Jana"_s, u"nowa"_s, u"stara"_s}}};
    for (const auto& c : cases) {
        TMiniMail_form w;
        w.id_odb = c.user;
        showNow(w);
        ExpectWholeTexts(w);
        EXPECT_EQ(bodies(w), c.listed) << c.user;
    }
}

TEST_F(Inbox, OnlyADoubleClickOnTheReadFlagChangesItAndTheUnreadFilterFollows)
{
    TMiniMail_form w;
    w.id_odb = 7;
    showNow(w);
    EXPECT_TRUE(bold(w, u"nowa"_s));
    EXPECT_FALSE(bold(w, u"stara"_s));

    // The desktop's refresh (the tile's unread count) follows only a change.
    orvo_wf->dt_count = 99;
    // The table holds three messages, so a refresh could not produce the 99 set above. Finding it
    // unchanged proves that no refresh ran.
    doubleClick(w, u"nowa"_s, u"body"_s);
    EXPECT_EQ(readFlag(u"nowa"_s), 0);
    EXPECT_EQ(w.AdvMemo->toPlainText(), u"nowa"_s); // reading marks nothing
    EXPECT_EQ(orvo_wf->dt_count, 99);

    click(w.CheckBox_unread);
    EXPECT_EQ(bodies(w), QStringList{u"nowa"_s});
    // Once its mode is 1 the message no longer fits the unread filter, so the list empties. The
    // refresh replaces 99 with 0, although "do Jana" for user 8 still has mode 0.
    doubleClick(w, u"nowa"_s, u"mode"_s);
    EXPECT_EQ(readFlag(u"nowa"_s), 1);
    EXPECT_TRUE(bodies(w).isEmpty());
    EXPECT_EQ(orvo_wf->dt_count, 0);

    click(w.CheckBox_unread);
    EXPECT_FALSE(bold(w, u"nowa"_s));
    // The same gesture works in both directions: mode goes from 1 back to 0 and the row turns bold
    // again.
    doubleClick(w, u"nowa"_s, u"mode"_s);
    EXPECT_EQ(readFlag(u"nowa"_s), 0);
    EXPECT_TRUE(bold(w, u"nowa"_s));
}

TEST_F(Inbox, AMessageAboutAnEventShowsItsKindAndInfoLinkItsBodyAsPlainText)
{
    script(u"update mmail set body = '<b>x</b> & y &amp;', link_name = 'Awaria &amp; <b>pompy</b>' "_s
           u"where body = 'nowa'"_s);
    TMiniMail_form w;
    w.id_odb = 7;
    showNow(w);
    // The id is given by the database, so it is looked up through the link number before the row
    // is made current.
    ASSERT_TRUE(w.DVS.DSA->LocateId(1, value(u"select id from mmail where link = 31"_s).toInt()));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.AdvMemo->toPlainText(), u"<b>x</b> & y &amp;"_s);
    const QString strip = w.HTMLabel_link->plainText();
    // The strip begins with the name evtools gives to link_mode 0 and ends with the link's name.
    // Tags and entities in that name must appear as typed.
    EXPECT_TRUE(strip.startsWith(evtools->ModeAsString(0)) &&
                strip.endsWith(u"info\nAwaria &amp; <b>pompy</b>"_s))
        << qPrintable(strip);
    // "stara" has link 0. It is visited after the linked message, so a strip left over from the
    // previous row would be noticed.
    ASSERT_TRUE(w.DVS.DSA->LocateId(1, value(u"select id from mmail where body = 'stara'"_s).toInt()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.HTMLabel_link->plainText().isEmpty());
}

} // namespace test_minimail_form
