/*
 * Checks the numbered text lists of TKVX_LDICT: filling them, reading single items, and handing
 * them to controls. Items go in through Add, AddL or AddC and come back through FN, GetComboText,
 * GetColor or the To... methods, which write into a string list, combo box, multi-edit or label.
 * Most tests build their own dictionary from the shared language object, so lists filled by one do
 * not show up in the next. Much of the checking concerns the edges: list numbers outside 1..20,
 * indexes past the end, and more coloured items than there are colour slots.
 */
#include "core/uKVX_CORE.h"
#include "core/uKVX_LDICT.h"
#include "look/controls/UMultiEdit.h"

#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// GoogleTest creates a new fixture object for each test, so ld starts empty every time and tests
// may reuse list numbers freely.
class FixedLists : public ::testing::Test {
protected:
    TKVX_LDICT ld{*KVX->LANG};

    // Appends to list nr without clearing it first, so a second call with the same number
    // continues the list instead of replacing it.
    void fill(int nr, const QStringList& texts)
    {
        for (const QString& t : texts)
            ld.Add(nr, t);
    }
};

QStringList comboItems(const QComboBox& cb)
{
    QStringList items;
    for (int i = 0; i < cb.count(); ++i)
        items << cb.itemText(i);
    return items;
}

} // namespace

TEST(FixedListsService, IsARootServiceWithEmptyLists)
{
    // This is the dictionary shared by the whole test program, not the fixture's. The next check
    // therefore relies on list 20 of the shared one staying unfilled.
    ASSERT_NE(KVX->LD, nullptr);
    EXPECT_EQ(KVX->LD->FN(20, 0), u"????"_s);
}

TEST_F(FixedLists, FnGivesQuestionMarksOutsideTheItems)
{
    // Two items make 0 and 1 the valid indexes. List 3 is a valid number with nothing in it, while
    // 0, 21 and -5 are not list numbers; these cases must give the same placeholder.
    fill(2, {u"A"_s, u"B"_s});
    const struct {
        int nr, idx;
        QString expected;
    } cases[] = {
        {2, 0, u"A"_s},     {2, 1, u"B"_s},    {2, 2, u"????"_s},  {2, -1, u"????"_s}, {3, 0, u"????"_s},
        {3, -1, u"????"_s}, {0, 0, u"????"_s}, {21, 0, u"????"_s}, {-5, 0, u"????"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ld.FN(c.nr, c.idx), c.expected) << c.nr << " " << c.idx;
}

TEST_F(FixedLists, OnlyAddAndAddLResolvePhrases)
{
    // The same marked text goes in twice by different routes. Add turns "Cancel^L4" into "Anuluj",
    // whereas AddC stores it with the marker still visible. AddL takes a phrase number instead of
    // a text, here 3, which reads "OK".
    ld.Add(1, u"Cancel^L4"_s);
    ld.AddL(1, 3);
    ld.AddC(1, u"Cancel^L4"_s, clBlack, clWhite);
    ld.Add(1, u"bez znacznika"_s);
    EXPECT_EQ(ld.FN(1, 0), u"Anuluj"_s);
    EXPECT_EQ(ld.FN(1, 1), u"OK"_s);
    EXPECT_EQ(ld.FN(1, 2), u"Cancel^L4"_s);
    EXPECT_EQ(ld.FN(1, 3), u"bez znacznika"_s);
    // Numbers outside 1..20 hold nothing and break nothing.
    ld.Add(0, u"x"_s);
    ld.AddC(21, u"x"_s, clBlack, clWhite);
    EXPECT_EQ(ld.FN(0, 0), u"????"_s);
    EXPECT_EQ(ld.FN(21, 0), u"????"_s);
}

TEST_F(FixedLists, ComboTextQuotesWhatAListWouldSplitOn)
{
    // An item is quoted when it holds a blank, comma, tab or quote, and inner quotes are doubled:
    // cal "12" becomes "cal ""12""". An empty item among others stays bare (a,,b), but a list made
    // of one empty item gives "" so that it differs from an empty list, which gives an empty
    // string. The extra entry firstf follows the same quoting and is left out when empty.
    const struct {
        QStringList items;
        QString firstf;
        bool last;
        QString expected;
    } cases[] = {
        {{u"A"_s, u"B c"_s}, u"(all)"_s, false, uR"((all),A,"B c")"_s},
        {{u"A"_s, u"B c"_s}, u"(all)"_s, true, uR"(A,"B c",(all))"_s},
        {{u"A"_s, u"B c"_s}, QString(), true, uR"(A,"B c")"_s},
        {{u"x,y"_s, u"cal \"12\""_s, u"tab\there"_s, u"ąść"_s},
         QString(),
         false,
         u"\"x,y\",\"cal \"\"12\"\"\",\"tab\there\",ąść"_s},
        {{u"a"_s, QString(), u"b"_s}, QString(), false, u"a,,b"_s},
        {{u"\""_s}, QString(), false, uR"("""")"_s},
        {{QString()}, QString(), false, uR"("")"_s},
        {{}, QString(), false, QString()},
        {{}, u"(wszystkie)"_s, false, u"(wszystkie)"_s},
        {{}, u"(all x)"_s, true, u"\"(all x)\""_s},
    };
    // Each case gets its own list because fill appends. The ten cases use lists 1 to 10, and the
    // table can grow to twenty before the numbers leave the valid range.
    int nr = 1;
    for (const auto& c : cases) {
        fill(nr, c.items);
        EXPECT_EQ(ld.GetComboText(nr, c.firstf, c.last), c.expected) << c.items.join(u'|').toStdString();
        ++nr;
    }
}

TEST_F(FixedLists, ControlsGetACopyAndTheListNeverGrows)
{
    fill(4, {u"niski"_s, u"średni"_s, u"wysoki"_s});
    QStringList items{u"stare"_s};
    ld.ToItems(4, items, u"(wszystkie)"_s);
    // The repeated call shows that ToItems replaces the target's content: neither "stare" nor a
    // second copy of the list may remain.
    ld.ToItems(4, items, u"(wszystkie)"_s);
    EXPECT_EQ(items, (QStringList{u"(wszystkie)"_s, u"niski"_s, u"średni"_s, u"wysoki"_s}));
    ld.ToItems(4, items, QString());
    EXPECT_EQ(items, (QStringList{u"niski"_s, u"średni"_s, u"wysoki"_s}));
    // Changing the filled copy must not reach the dictionary, so index 3 is still outside the list
    // of three.
    items << u"dopisane"_s;
    EXPECT_EQ(ld.FN(4, 3), u"????"_s);

    QComboBox cb;
    cb.addItem(u"stare"_s);
    ld.ToComboBox(4, &cb, u"(brak)"_s, false);
    EXPECT_EQ(comboItems(cb), (QStringList{u"(brak)"_s, u"niski"_s, u"średni"_s, u"wysoki"_s}));
    // The last argument moves the extra entry from the front to the end. With an empty extra text,
    // as in the call after this, the flag has no effect.
    ld.ToComboBox(4, &cb, u"(brak)"_s, true);
    EXPECT_EQ(comboItems(cb), (QStringList{u"niski"_s, u"średni"_s, u"wysoki"_s, u"(brak)"_s}));
    ld.ToComboBox(4, &cb, QString(), true);
    EXPECT_EQ(comboItems(cb), (QStringList{u"niski"_s, u"średni"_s, u"wysoki"_s}));
    cb.setItemText(0, u"zmienione"_s);
    EXPECT_EQ(ld.FN(4, 0), u"niski"_s);

    TMultiEdit e;
    // Starting in another mode proves that ToMultiedit itself switches the control to a string
    // list.
    e.changemode(meInteger);
    ld.ToMultiedit(4, &e, u"(brak)"_s);
    EXPECT_EQ(e.MeMode(), meStringList);
    EXPECT_EQ(e.VList(), (QStringList{u"(brak)"_s, u"niski"_s, u"średni"_s, u"wysoki"_s}));
    // Positions count the extra entry too: "(brak)" is 0 and "niski" is 1, so 2 selects "średni",
    // which is item 1 in the dictionary.
    e.SetIDSList(2);
    EXPECT_EQ(e.Fedit->text(), u"średni"_s);
    ld.ToMultiedit(4, &e, QString());
    EXPECT_EQ(e.VList(), (QStringList{u"niski"_s, u"średni"_s, u"wysoki"_s}));
    EXPECT_EQ(ld.FN(4, 3), u"????"_s);
}

TEST_F(FixedLists, ColoursFillTheSlotsInTheOrderTheyWereAdded)
{
    const TColor red = RGBToColor(0xFF, 0, 0);
    const TColor yellow = RGBToColor(0xFF, 0xFF, 0);
    const TColor green = RGBToColor(0, 0x80, 0);
    ld.AddC(5, u"otwarte"_s, red, yellow);
    ld.AddC(5, u"w toku"_s, clWhite, green);
    ld.AddC(5, u"zamknięte"_s, green, clWhite);
    // Added without colours, this item is index 3, whose slot was not filled, so it reads as black
    // on white.
    ld.Add(5, u"anulowane"_s);
    const struct {
        int idx;
        TColor font, background;
    } expected[] = {{0, red, yellow}, {1, clWhite, green}, {2, green, clWhite}, {3, clBlack, clWhite}};
    for (const auto& e : expected) {
        EXPECT_EQ(ld.GetColor(5, e.idx, false), e.font) << e.idx;
        EXPECT_EQ(ld.GetColor(5, e.idx, true), e.background) << e.idx;
    }

    // A plain item first: the coloured one still takes slot 0.
    ld.Add(6, u"zwykły"_s);
    // Slots are handed out per AddC call, while GetColor looks them up by item index. The coloured
    // item is index 1 but its colours land in slot 0, so the plain item reads red and the coloured
    // one reads the default white background.
    ld.AddC(6, u"kolorowy"_s, red, yellow);
    EXPECT_EQ(ld.GetColor(6, 0, false), red);
    EXPECT_EQ(ld.GetColor(6, 1, true), clWhite);
}

TEST_F(FixedLists, ColourOutsideTheItemsIsSlotZeroOfListOne)
{
    const TColor navy = RGBToColor(0, 0, 0x80);
    const TColor silver = RGBToColor(0xC0, 0xC0, 0xC0);
    // List 1 gets unusual colours so that the fallback can be told from the black and white
    // defaults. List 7 gets different ones, so index 1 and -1 there show that its own slot 0 is
    // not used.
    ld.AddC(1, u"pierwszy"_s, navy, silver);
    ld.AddC(7, u"a"_s, clWhite, clBlack);
    for (const auto& [nr, idx] : {std::pair{7, 1}, {7, -1}, {8, 0}, {0, 0}, {21, 3}}) {
        EXPECT_EQ(ld.GetColor(nr, idx, false), navy) << nr << " " << idx;
        EXPECT_EQ(ld.GetColor(nr, idx, true), silver) << nr << " " << idx;
    }
}

TEST_F(FixedLists, ColoursBeyondTheLastSlotAreDropped)
{
    const TColor red = RGBToColor(0xFF, 0, 0);
    // One item more than there are slots: the text of the last one is kept, but its colours have
    // nowhere to go and it reads as the defaults.
    for (int i = 0; i < TKVX_LDICT::ColorSlots + 1; ++i)
        ld.AddC(9, QString::number(i), red, red);
    EXPECT_EQ(ld.FN(9, TKVX_LDICT::ColorSlots), QString::number(TKVX_LDICT::ColorSlots));
    EXPECT_EQ(ld.GetColor(9, TKVX_LDICT::ColorSlots - 1, true), red);
    EXPECT_EQ(ld.GetColor(9, TKVX_LDICT::ColorSlots, false), clBlack);
    EXPECT_EQ(ld.GetColor(9, TKVX_LDICT::ColorSlots, true), clWhite);
    // The list next to it keeps its own colours.
    ld.Add(10, u"x"_s);
    EXPECT_EQ(ld.GetColor(10, 0, true), clWhite);
}

TEST_F(FixedLists, LabelShowsTheItemInItsColoursOpaque)
{
    const TColor maroon = RGBToColor(0x80, 0, 0);
    const TColor cream = RGBToColor(0xFF, 0xFF, 0xAA);
    // The tags must appear literally, which is why the label has to be in plain text format. The
    // background colour shows only with autoFillBackground on, hence that check below.
    ld.AddC(11, u"<b>pilne</b>"_s, maroon, cream);
    QLabel label;
    ld.ToLabel(&label, 11, 0);
    EXPECT_EQ(label.text(), u"<b>pilne</b>"_s);
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xAA));
    EXPECT_TRUE(label.autoFillBackground());

    ld.ToLabel(&label, 11, 1);
    EXPECT_EQ(label.text(), u"????"_s);
}
