/*
 * Exercises the shared dialog_tool helpers on real widgets: placing windows at the cursor, in the
 * centre or below a control, filling labels, buttons and lists, dragging a window by its surface,
 * and running a modal form. Expected positions are computed from the primary screen or the widgets
 * themselves, so they hold for different resolutions. Several tests move the real mouse cursor,
 * and the order of their calls matters, since the helpers read its position when called.
 */
#include "ModalDriver.h"
#include "MouseGesture.h"
#include "WholeTexts.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/text/HtmlLabel.h"
#include "look/text/RichTextDelegate.h"
#include "look/uKVX_RES_DM.h"

#include <QCursor>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QRect screen()
{
    return QGuiApplication::primaryScreen()->geometry();
}

} // namespace

TEST(DialogTool, FormAtCursorTurnsOverToStayOnTheScreen)
{
    const QRect s = screen();
    // The top-left corner goes to the cursor. Where the window would pass an edge it turns over in
    // that direction, so that its far side meets the cursor: at x = width - 50, a window 300 wide
    // starts at width - 350. If turning over would give a negative start, 0 is used: at y 60, a
    // height of screen - 20 would start at 80 - screen height.
    const struct {
        const char* where;
        QPoint cursor;
        QSize size;
        QPoint topLeft;
    } cases[] = {
        {"open space", {100, 80}, {300, 150}, {100, 80}},
        {"near the bottom-right corner",
         s.bottomRight() - QPoint(10, 10),
         {300, 150},
         s.bottomRight() - QPoint(10, 10) - QPoint(300, 150)},
        {"near the right edge", {s.width() - 50, 80}, {300, 150}, {s.width() - 350, 80}},
        {"taller than the room above", {100, 60}, {300, s.height() - 20}, {100, 0}},
        // Turned over, it would start left of the screen: it stays on it.
        {"wider than the room on either side", {s.width() - 200, 80}, {s.width() - 100, 150}, {0, 80}},
    };
    for (const auto& c : cases) {
        QWidget f(nullptr, Qt::FramelessWindowHint);
        f.resize(c.size);
        QCursor::setPos(c.cursor);
        dialog_tool->FormAtCursor(&f);
        EXPECT_EQ(f.pos(), c.topLeft) << c.where;
    }
}

TEST(DialogTool, FullAndMaximalHeightLeaveTheTaskBarFree)
{
    QWidget f(nullptr, Qt::FramelessWindowHint);
    f.setGeometry(40, 300, 200, 100);
    const int free = screen().height() - dialog_tool->GetTaskBarHeight();
    // Both calls keep x and width and change only the top and the height. With 1040 free pixels
    // the first gives top 5 and height 1000, the second top 1 and height 1030, whatever the
    // window's height was before.
    dialog_tool->VFullScreen(&f);
    EXPECT_EQ(f.geometry(), QRect(40, 5, 200, free - 40));
    dialog_tool->SetMaxHeight(&f);
    EXPECT_EQ(f.geometry(), QRect(40, 1, 200, free - 10));
}

TEST(DialogTool, PositionZeroCentresWhenShownAndAHandPlacementWins)
{
    QWidget centred(nullptr, Qt::FramelessWindowHint);
    dialog_tool->FormPosition(0, &centred);
    centred.resize(320, 200); // sized after the call: centred as it shows
    centred.show();
    // The centre is compared with a tolerance of two pixels, because halving odd sizes rounds.
    EXPECT_LE((centred.frameGeometry().center() - screen().center()).manhattanLength(), 2);

    QWidget atCursor(nullptr, Qt::FramelessWindowHint);
    atCursor.resize(320, 200);
    dialog_tool->FormPosition(0, &atCursor);
    QCursor::setPos(30, 40);
    // Position 1 must also cancel the centring that position 0 left waiting for the show;
    // otherwise show() would move the window away from the cursor.
    dialog_tool->FormPosition(1, &atCursor);
    atCursor.show();
    EXPECT_EQ(atCursor.pos(), QPoint(30, 40));
}

TEST(DialogTool, PopupPosPutsTheWindowBelowTheControl)
{
    QWidget owner;
    owner.setGeometry(200, 150, 300, 200);
    QPushButton c(&owner);
    c.setGeometry(20, 30, 80, 24);
    owner.show();
    QWidget f(nullptr, Qt::FramelessWindowHint);
    dialog_tool->PopupPos(&f, &c, true);
    // Taken from the control after the owner is shown, so it follows wherever the owner really
    // stands. The cursor ends 20 pixels right of the control's right edge and 20 below its bottom.
    const QPoint below = c.mapToGlobal(QPoint(0, c.height()));
    EXPECT_EQ(f.pos(), below);
    EXPECT_EQ(QCursor::pos(), below + QPoint(80 + 20, 20));
    // One pixel left of the owner counts as outside; mouse_goto then takes coordinates relative to
    // the owner and lands inside.
    QCursor::setPos(owner.mapToGlobal(QPoint(-1, 5)));
    EXPECT_FALSE(dialog_tool->MouseInForm(&owner));
    dialog_tool->mouse_goto(&owner, 10, 10);
    EXPECT_TRUE(dialog_tool->MouseInForm(&owner));
}

TEST(DialogTool, SetHlabelShowsInfoBoxPicturesForImageTokens)
{
    HtmlLabel hl;
    dialog_tool->SetHlabel(&hl, u"a IMGX3 b imgx0"_s, 12);
    // The token is matched in either case and its number becomes the picture index. Each picture
    // stands in the plain text as one object replacement character, which the next check counts.
    EXPECT_EQ(hl.miniHtml(), u"a <img \"idx:3\"> b <img \"idx:0\">"_s);
    EXPECT_EQ(hl.plainText().count(QChar(0xFFFC)), 2);
    EXPECT_EQ(hl.font().pointSize(), 12);
    // SetHlabel leaves the label's wanted size in these two fields of the shared tool, so they
    // describe the last label set.
    EXPECT_EQ(QSize(dialog_tool->HLabelW, dialog_tool->HlabelH), hl.sizeHint());
    EXPECT_GE(dialog_tool->HlabelH, ResDM()->ImageList_info_box.size().height());
}

TEST(DialogTool, CaptionsAndMonthsComeFromThePhraseTable)
{
    QPushButton yes, no;
    dialog_tool->SetYesNoButton(&yes, &no, false);
    EXPECT_EQ(std::pair(yes.text(), no.text()), std::pair(u"Tak"_s, u"NIE"_s));
    dialog_tool->SetYesNoButton(&yes, &no, true);
    EXPECT_EQ(std::pair(yes.text(), no.text()), std::pair(u"OK"_s, u"Anuluj"_s));

    QListWidget months;
    // An old entry, to prove that the list is emptied before the twelve months go in.
    months.addItem(u"stara"_s);
    dialog_tool->SetMounthList(&months);
    ASSERT_EQ(months.count(), 12);
    EXPECT_EQ(months.item(0)->text(), u"<b>01</b><IND x=\"25\">Styczeń<br>"_s);
    EXPECT_EQ(months.item(11)->text(), u"<b>12</b><IND x=\"25\">Grudzień<br>"_s);
    // The list draws its lines as formatted text, not as their tags.
    EXPECT_NE(dynamic_cast<RichTextDelegate*>(months.itemDelegate()), nullptr);
}

TEST(DialogTool, DialogPicturesByNumber)
{
    // Only 1 to 7 have a picture; 0 and 8 test the null answer just outside both ends.
    for (int nr = 0; nr <= 8; ++nr) {
        const QPixmap picture = dialog_tool->GetGraphic(quint8(nr));
        if (nr >= 1 && nr <= 7)
            EXPECT_EQ(picture.size(), QSize(48, 48)) << nr;
        else
            EXPECT_TRUE(picture.isNull()) << nr;
    }
    EXPECT_NE(dialog_tool->GetGraphic(1).toImage(), dialog_tool->GetGraphic(2).toImage());
}

TEST(DialogTool, SpiTimeSetsTheThreeParts)
{
    QSpinBox h, m, s;
    for (QSpinBox* box : {&h, &m, &s})
        box->setRange(0, 59);
    dialog_tool->SpiTime(&h, &m, &s, TDateTime::fromDateAndTime(QDate(2024, 3, 5), QTime(13, 45, 7)));
    EXPECT_EQ(std::tuple(h.value(), m.value(), s.value()), std::tuple(13, 45, 7));
    EXPECT_FALSE(h.hasFrame());
}

TEST(DialogTool, DraggingMovesTheWindowThatWasPressed)
{
    QWidget first(nullptr, Qt::FramelessWindowHint);
    first.setGeometry(100, 100, 200, 80);
    dialog_tool->SetMouseDrag(&first);
    first.show();
    {
        // A second window registers and goes before the first is dragged.
        QWidget gone(nullptr, Qt::FramelessWindowHint);
        dialog_tool->SetMouseDrag(&gone);
        // fx holds the window registered last and must turn null when that window is destroyed.
        // The inner block forces this before the first window is dragged, so the drag has to work
        // from the pressed window and not from fx.
        EXPECT_EQ(dialog_tool->fx, &gone);
    }
    EXPECT_EQ(dialog_tool->fx, nullptr);

    DragWithMouse(&first, QPoint(20, 20), QPoint(40, 30));
    // The drag distance is added to the start: 100 + 40 and 100 + 30.
    EXPECT_EQ(first.pos(), QPoint(140, 130));

    // A click without moving, or another button, does not drag.
    QTest::mouseClick(first.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    DragWithMouse(&first, QPoint(20, 20), QPoint(70, 70), Qt::RightButton);
    EXPECT_EQ(first.pos(), QPoint(140, 130));
}

TEST(DialogTool, WithoutAnActiveWindowTheLayerShowsPlainly)
{
    // Windows left active by earlier tests are hidden and the change is awaited, because the case
    // under test needs that no window is active.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isActiveWindow()) w->hide();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeWindow(); }));
    QDialog form;
    ModalDriver::whenModal<QDialog>([](QDialog* f) {
        ExpectWholeTexts(*f);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_NE(w->objectName(), u"layerVeil"_s);
        f->done(7);
    });
    // The form's own result code must come through unchanged, and 7 cannot be confused with
    // accepted or rejected.
    EXPECT_EQ(dialog_tool->ShowLayerModal(&form, 0xC0C0C0, nullptr), 7);
}
