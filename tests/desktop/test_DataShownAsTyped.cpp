// Names, symbols, titles and notes typed with tags and entities show as typed
// on every desktop panel that shows them.

#include "ShownTexts.h"
#include "StartPageFixture.h"
#include "forum/uORVOS_D_Forum.h"
#include "table/uORVOS_D_Table.h"
#include "terminal/uORVOS_D_Terminal.h"

using namespace Qt::Literals::StringLiterals;

namespace test_desktop_shown {

// All four texts are spliced unescaped between single quotes in the SQL of SetUp(), so none of
// them may contain an apostrophe.
const QString kName = u"Prasa "_s + TypedTags;
const QString kSymbol = u"P"_s + TypedEntity + u"1"_s;
const QString kTitle = u"Wymiana "_s + TypedTags + u" "_s + TypedEntity;
// Ends in a typed $$3 and </b>, the same marks the stored forum text uses for its own layout, so
// the panel has to tell typed marks from real ones.
const QString kNote = TypedTags + u" "_s + TypedEntity + u" $$3 </b>"_s;

class DesktopShownAsTyped : public StartPage {
protected:
    void SetUp() override
    {
        StartPage::SetUp();
        script(u"insert into maszyny (id, nazwa, symbol) values (1, '"_s + kName + u"', '"_s + kSymbol +
               u"')"_s);
        // Dated two hours back on the database's own clock. The forum row below refers to this
        // event by its id, 31.
        script(u"insert into ev (id, mode, ok, id_m, timea, name) values (31, 0, 0, 1, "_s
               u"dateadd(-2 hour to localtimestamp), '"_s +
               kTitle + u"')"_s);
        // One row carries a whole thread: the opening entry with kNote, then a comment with kNote
        // again.
        script(
            u"insert into mforum (ico, id_u, czas, z, note, ev_id, evmode) values (0, 8, localtimestamp, 0, "_s
            u"'dodał $$1Lis Jan$$2<br>"_s +
            kNote + u"<br><br>$$5$$3 2024-01-02 10:00:00$$4 Skomentował $$1Nowak Anna$$2<br>$$5 "_s + kNote +
            u"<br></b>', 31, 0)"_s);
    }

    template <class Panel> void expectPanel(int slot, const QStringList& typed)
    {
        const Panel& p = shownPanel<Panel>(slot);
        ExpectShownAsTyped(p, typed);
    }
};

TEST_F(DesktopShownAsTyped, OfficePanelsShowDataAsTyped)
{
    dock();
    CheckEachWindow({
        {"work table",
         [&] {
             expectPanel<TORVOS_D_Table>(4, {kName, kSymbol});
         }},
        {"forum",
         [&] {
             const auto& forum = shownPanel<TORVOS_D_Forum>(6);
             ExpectShownAsTyped(forum, {kNote, kTitle, kName + u" [ "_s + kSymbol + u" ]"_s});
             // A note shown only once would satisfy the check above, so the count proves that both
             // entries are shown as typed.
             EXPECT_EQ(ShownTexts(forum).count(kNote), 2) << "the topic's line and the comment's";
         }},
    });
}

TEST_F(DesktopShownAsTyped, TheTerminalShowsDataAsTyped)
{
    // Both settings are made before dockDesk(), so they are in place when the desktop comes up.
    orvo_set->tm_use = true;
    orvo_set->tm_day = 4;
    dockDesk();
    expectPanel<TORVOS_D_Terminal>(5, {kName, kSymbol, kTitle});
}

} // namespace test_desktop_shown
