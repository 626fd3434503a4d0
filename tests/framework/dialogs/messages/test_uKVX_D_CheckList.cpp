/*
 * Opens the check list window through CheckList and works it by mouse and keyboard as a user
 * would. A Tcheck_list_set carries the captions and ticks in, and the new ticks and the accept
 * flag back out. Ticks changed in the window stay in its list model until OK writes them to the
 * set; the other ways of closing drop them. The whenModal handler has to be registered before
 * CheckList is called, as that call blocks while the window is open.
 */
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_CheckList.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace kvx_windows;

namespace {

class CheckListWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        set = std::make_unique<Tcheck_list_set>();
        // The highest index in use, not the number of items: 2 gives the three rows 0, 1 and 2.
        set->count = 2;
        set->windowname = u"Wybierz urządzenia"_s;
        set->names[0] = u"<b>Pompa</b> P-1"_s;
        set->names[1] = u"Silnik <font color=clRed>M-2</font>"_s;
        set->names[2] = u"Zawór<br><i>wlot</i>"_s;
        set->ch = {};
        set->ch[0] = true;
        set->ch[2] = true;
        set->ch[3] = true; // beyond count: never touched
        // Distinct values, so that a tag lost or moved while the ticks are written back would be
        // noticed.
        set->tags[0] = 11;
        set->tags[1] = 22;
        set->tags[2] = 33;
    }

    // Asks the style where it draws the tick of this row and clicks its centre, as a click on the
    // caption need not toggle it. Without HasCheckIndicator the style would reserve no room for a
    // tick. The row must be scrolled into view, since its rectangle is in viewport coordinates.
    static void clickTick(QListView* list, int row)
    {
        const QModelIndex index = list->model()->index(row, 0);
        QStyleOptionViewItem opt;
        opt.initFrom(list->viewport());
        opt.rect = list->visualRect(index);
        opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    }

    static std::vector<bool> ticks(QListView* list)
    {
        std::vector<bool> t;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            t.push_back(list->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
        return t;
    }

    std::unique_ptr<Tcheck_list_set> set;
};

} // namespace

TEST_F(CheckListWindow, OkWritesTheNewTicksOfItemsZeroToCount)
{
    set->htmltxt = u"Zaznacz <b>urządzenia</b> do przeglądu"_s;
    ModalDriver::whenModal<TKVX_D_CheckList>([](TKVX_D_CheckList* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Wybierz urządzenia"_s);
        EXPECT_EQ(w->size(), QSize(420, 300));
        EXPECT_TRUE(w->findChild<HtmlLabel*>()->isVisible());
        QListView* list = w->list();
        // Fatal mode aborts the program when the model breaks a rule of Qt's item models. The
        // tester stays alive through the clicks below, so it also watches the changes.
        QAbstractItemModelTester tester(list->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(ticks(list), (std::vector<bool>{true, false, true}));
        EXPECT_EQ(list->model()->index(0, 0).data().toString(), u"Pompa P-1"_s);

        clickTick(list, 1);
        // Space acts on the current row, so row 0 is made current first. The ticks go from 1,0,1
        // to 1,1,1 by the click and to 0,1,1 by the key.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(ticks(list), (std::vector<bool>{false, true, true}));
        QTest::mouseClick(ButtonCaptioned(w, u"OK"_s), Qt::LeftButton);
    });
    EXPECT_TRUE(CheckList(*set, 420, 300));
    EXPECT_TRUE(set->accept);
    EXPECT_EQ((std::vector<bool>{set->ch[0], set->ch[1], set->ch[2], set->ch[3]}),
              (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ((std::vector<int>{set->tags[0], set->tags[1], set->tags[2]}), (std::vector<int>{11, 22, 33}));
}

TEST_F(CheckListWindow, CancelOrCloseLeavesTheTicks)
{
    const struct {
        const char* how;
        std::function<void(TKVX_D_CheckList*)> close;
    } cases[] = {
        {"Anuluj",
         [](TKVX_D_CheckList* w) { QTest::mouseClick(ButtonCaptioned(w, u"Anuluj"_s), Qt::LeftButton); }},
        {"Esc", [](TKVX_D_CheckList* w) { QTest::keyClick(w->list(), Qt::Key_Escape); }},
        {"frame", [](TKVX_D_CheckList* w) { w->close(); }},
    };
    for (const auto& c : cases) {
        // Set to true so that the false expected below must come from CheckList and not from an
        // earlier state.
        set->accept = true;
        ModalDriver::whenModal<TKVX_D_CheckList>([&c](TKVX_D_CheckList* w) {
            EXPECT_FALSE(w->findChild<HtmlLabel*>()->isVisible()); // no htmltxt
            // Changes row 1 in the window before it closes; ch[1] staying false shows that the
            // change never reached the set.
            clickTick(w->list(), 1);
            c.close(w);
        });
        EXPECT_FALSE(CheckList(*set, 400, 300)) << c.how;
        EXPECT_FALSE(set->accept) << c.how;
        EXPECT_FALSE(set->ch[1]) << c.how;
        EXPECT_TRUE(set->ch[0]) << c.how;
    }
}

TEST_F(CheckListWindow, HoldsUpTo1501ItemsAndRefusesMore)
{
    set->count = Tcheck_list_set::MaxIndex;
    // Inclusive, because count is the last index: MaxIndex is 1500 and makes 1501 rows.
    for (int i = 0; i <= set->count; ++i)
        set->names[i] = u"Pozycja <b>%1</b>"_s.arg(i);
    set->ch.fill(false);
    ModalDriver::whenModal<TKVX_D_CheckList>([](TKVX_D_CheckList* w) {
        QListView* list = w->list();
        ASSERT_EQ(list->model()->rowCount(), 1501);
        // Rows 1499 and 1500 are compared afterwards to catch a write that is off by one at the
        // end of the array.
        list->scrollToBottom();
        list->setCurrentIndex(list->model()->index(1500, 0));
        QTest::keyClick(list, Qt::Key_Space);
        QTest::mouseClick(ButtonCaptioned(w, u"OK"_s), Qt::LeftButton);
    });
    EXPECT_TRUE(CheckList(*set, 400, 600));
    EXPECT_TRUE(set->ch[1500]);
    EXPECT_FALSE(set->ch[1499]);

    MessageRecorder messages;
    set->count = Tcheck_list_set::MaxIndex + 1;
    set->accept = true;
    bool opened = false;
    // No window is expected, so a handler waiting for one would prove nothing. The timer runs only
    // while some event loop does, such as that of a modal window; it then notes the window and
    // closes it, and the test fails instead of hanging.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&opened] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    watch.start(10);
    EXPECT_FALSE(CheckList(*set, 400, 300));
    EXPECT_FALSE(opened);
    EXPECT_FALSE(set->accept);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
}

TEST_F(CheckListWindow, ThirdButtonStretchesToTheScreenHeight)
{
    ModalDriver::whenModal<TKVX_D_CheckList>([](TKVX_D_CheckList* w) {
        const int before = w->frameGeometry().height();
        QTest::mouseClick(w->findChild<TXiButton*>(u"fullHeight"_s), Qt::LeftButton);
        // The window moves up to 5 pixels below the top and grows; reject then ends the blocking
        // call, whose result does not matter here.
        EXPECT_EQ(w->frameGeometry().top(), 5);
        EXPECT_GT(w->frameGeometry().height(), before);
        w->reject();
    });
    CheckList(*set, 400, 200);
}
