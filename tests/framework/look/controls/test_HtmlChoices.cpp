// The mini-HTML choice controls: the radio group chosen through its captions
// and the drop-down list that draws its items as rich text.

#include "WholeTexts.h"
#include "look/controls/HtmlComboBox.h"
#include "look/controls/HtmlRadioGroup.h"
#include "look/text/HtmlLabel.h"

#include <QAbstractItemView>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(HtmlRadioGroup, CaptionsShowTheirTextAndChooseTheirItem)
{
    QWidget window;
    auto* group = new HtmlRadioGroup(&window);
    group->setItems({u"<FONT color=\"clred\" size=\"11\"><b>Zgłoszono</b>"_s,
                     u"<FONT color=\"clBlue\">Testy"_s, u"<FONT color=\"clGreen\"><b>Zakończono</b>"_s});
    group->setGeometry(0, 0, 240, 120);
    window.resize(260, 140);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ExpectWholeTexts(window);
    EXPECT_EQ(group->itemIndex(), -1);
    EXPECT_EQ(group->caption(0)->plainText(), u"Zgłoszono"_s);

    QSignalSpy chosen(group, &HtmlRadioGroup::chosen);
    QTest::mouseClick(group->caption(2), Qt::LeftButton);
    EXPECT_EQ(group->itemIndex(), 2);
    QTest::mouseClick(group->button(1), Qt::LeftButton);
    EXPECT_EQ(group->itemIndex(), 1);
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen[0][0].toInt(), 2);

    // Set by the program: no signal; -1 chooses none.
    group->setItemIndex(0);
    EXPECT_EQ(group->itemIndex(), 0);
    group->setItemIndex(-1);
    EXPECT_EQ(group->itemIndex(), -1);
    EXPECT_EQ(chosen.count(), 2);

    // A disabled item's caption chooses nothing; new items start unchosen.
    group->button(0)->setEnabled(false);
    QTest::mouseClick(group->caption(0), Qt::LeftButton);
    EXPECT_EQ(group->itemIndex(), -1);
    group->setItemIndex(1);
    group->setItems({u"A"_s, u"B"_s});
    EXPECT_EQ(group->count(), 2);
    EXPECT_EQ(group->itemIndex(), -1);
}

TEST(HtmlComboBox, ItemsTakeTheRoomOfTheirTextNotOfTheirTags)
{
    HtmlComboBox combo;
    const QString item =
        u"<FONT color=\"#FFFF00\" bgcolor=\"#FF0000\"><b>Waga 4 </b><IND x=\"60\"></FONT> KRYTYCZNA"_s;
    combo.addItem(item);
    combo.addItem(u"<FONT bgcolor=\"#C0C0C0\"><b>Waga 1 </b><IND x=\"60\"></FONT> Niska"_s);
    EXPECT_LT(combo.sizeHint().width(), combo.fontMetrics().horizontalAdvance(item));
    EXPECT_GT(combo.sizeHint().width(), combo.fontMetrics().horizontalAdvance(u"KRYTYCZNA"_s) + 60);
    EXPECT_NE(qobject_cast<const QStyledItemDelegate*>(combo.view()->itemDelegate()), nullptr);
    combo.resize(combo.sizeHint());
    // Drawing the chosen item as rich text must not fail.
    EXPECT_FALSE(combo.grab().isNull());
}
