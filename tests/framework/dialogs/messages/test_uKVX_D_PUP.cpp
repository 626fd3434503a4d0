/*
 * Checks popup menus built from a TTagPUPTable or from a plain list of names. A menu runs until it
 * is closed and the call then answers with the slot of the chosen item, or -1 without a choice.
 * Because the call blocks, each test registers its clicks or keys with ModalDriver, or starts a
 * timer, before opening the menu.
 */
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/ImageList.h"
#include "phrases/uKVX_Lang.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kvx_windows;

namespace {

class PopUpMenu : public ::testing::Test {
protected:
    // Items in slots 0, 1, a separator in 2, items in 3 and 4.
    static TTagPUPTable fiveLines(bool secondEnabled = true)
    {
        // Each call fills the next slot with a caption, an image index (-1 for none here) and the
        // enabled flag. A caption of "-" becomes a separator and takes a slot too.
        TTagPUPTable t;
        TagPUAdd(t, u"Otwórz"_s, 0, true);
        TagPUAdd(t, u"Kopiuj"_s, -1, secondEnabled);
        TagPUAdd(t, u"-"_s, -1, true);
        TagPUAdd(t, u"Drukuj"_s, 1, true);
        TagPUAdd(t, u"Usuń"_s, -1, true);
        return t;
    }

    static QAction* item(QMenu* menu, const QString& caption)
    {
        // Compares the text as stored, so a caption with "&" has to be given with it.
        for (QAction* a : menu->actions())
            if (a->text() == caption) return a;
        ADD_FAILURE() << "no item " << qPrintable(caption);
        return nullptr;
    }

    static void click(QMenu* menu, const QString& caption)
    {
        // actionGeometry is in the menu's own coordinates, the same ones mouseClick expects.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item(menu, caption)).center());
    }
};

} // namespace

TEST_F(PopUpMenu, AnswerIsTheSlotSeparatorsIncluded)
{
    ModalDriver::whenModal<QMenu>([](QMenu* menu) { click(menu, u"Drukuj"_s); });
    // "Drukuj" is the third item that can be chosen, yet the answer is 3 and not 2, since the
    // separator holds slot 2.
    EXPECT_EQ(TagPopUpEx(fiveLines(), nullptr), 3);

    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        ExpectWholeTexts(*menu);
        EXPECT_EQ(menu->actions().size(), 5);
        EXPECT_TRUE(menu->actions()[2]->isSeparator());
        // Down moves over the items, skipping the separator: the fourth line shown.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The four Down presses go through slots 0, 1, 3 and 4, so Return answers 4.
    EXPECT_EQ(TagPopUpEx(fiveLines(), nullptr), 4);
}

TEST_F(PopUpMenu, DisabledItemKeepsTheMenuOpen)
{
    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        EXPECT_FALSE(item(menu, u"Kopiuj"_s)->isEnabled());
        // A click on a disabled item must neither close the menu nor count as an answer; the 0
        // comes from the second click, on "Otwórz".
        click(menu, u"Kopiuj"_s);
        EXPECT_TRUE(menu->isVisible());
        click(menu, u"Otwórz"_s);
    });
    EXPECT_EQ(TagPopUpEx(fiveLines(false), nullptr), 0);
}

TEST_F(PopUpMenu, ClosingWithoutChoiceAnswersMinusOne)
{
    ModalDriver::whenModal<QMenu>([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    EXPECT_EQ(TagPopUpEx(fiveLines(), nullptr), -1);

    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        // The point lies 30 pixels beyond the lower right corner, so it is a click outside the
        // menu, though the menu receives it.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->rect().bottomRight() + QPoint(30, 30));
    });
    EXPECT_EQ(TagPopUpEx(fiveLines(), nullptr), -1);
}

TEST_F(PopUpMenu, EmptyTableAnswersMinusOne)
{
    // Whether an empty menu shows at all is the platform's business; if it
    // does, it is closed.
    QTimer closer;
    // The timer repeats every 10 ms, so it catches a menu whenever it appears and does no harm if
    // none does.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    closer.start(10);
    EXPECT_EQ(TagPopUpEx(TTagPUPTable{}, nullptr), -1);
}

TEST_F(PopUpMenu, CaptionsImagesAndFlagsComeFromTheTable)
{
    const QString saved = nlang->Phrase(0, 893);
    // The phrase is changed only while the table is filled and is put back before the menu opens.
    // The new caption can therefore come only from TagPUAdd, which translates at once and replaces
    // the whole text, including the "Otwórz" before the mark.
    nlang->SetPhrase(0, 893, u"Otwórz kartę"_s);
    TTagPUPTable t;
    TagPUAdd(t, u"Otwórz^L893"_s, 1, true);
    TagPUAdd(t, u"&Zapisz"_s, 0, false);
    nlang->SetPhrase(0, 893, saved);
    EXPECT_EQ(t.idx, 2);
    EXPECT_EQ(t.ItemNames[0], u"Otwórz kartę"_s);

    ImageList images;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // The list has one image, at index 0. The second item asks for it, while the first asks for
    // index 1 and is shown without an icon.
    images.add(QIcon(red));
    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0]->text(), u"Otwórz kartę"_s);
        EXPECT_TRUE(items[0]->icon().isNull()); // index 1 is beyond the list
        EXPECT_FALSE(items[1]->icon().isNull());
        EXPECT_EQ(items[1]->text(), u"&Zapisz"_s); // the "&" marks the hot key
        EXPECT_FALSE(items[1]->isEnabled());
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    EXPECT_EQ(TagPopUpEx(t, &images), -1);
}

TEST_F(PopUpMenu, TableDropsItemsBeyondItsLastSlot)
{
    TTagPUPTable t;
    for (int i = 0; i < 105; ++i)
        TagPUAdd(t, QString::number(i), -1, true);
    // The index stops at Slots and later items are dropped, leaving the stored ones in place: item
    // 7 still answers 7.
    EXPECT_EQ(t.idx, TTagPUPTable::Slots);
    EXPECT_EQ(t.ItemNames[100], u"100"_s);

    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        EXPECT_EQ(menu->actions().size(), TTagPUPTable::Slots);
        click(menu, u"7"_s);
    });
    EXPECT_EQ(TagPopUpEx(t, nullptr), 7);
}

TEST_F(PopUpMenu, PlainMenuShowsTheFirst32Names)
{
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << u"Pozycja %1"_s.arg(i);
    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        // Of the 40 names those numbered 0 to 31 are shown, so a click on the last one answers 31.
        EXPECT_EQ(menu->actions().size(), 32);
        click(menu, u"Pozycja 31"_s);
    });
    EXPECT_EQ(TagPopUp(names), 31);

    ModalDriver::whenModal<QMenu>([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    EXPECT_EQ(TagPopUp({u"Tak"_s, u"Nie"_s}), -1);
}
