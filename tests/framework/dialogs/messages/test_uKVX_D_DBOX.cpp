/*
 * Drives the message box TKVX_D_DBOX in two ways. Some tests call the KVX->D functions, which
 * block while the box is open, so an answer is registered first through answerWith or whenModal
 * and given from inside that call. Others fill the box's dset and call Build themselves, then
 * measure the result without a modal loop. KVX and the message presenter outlive a single test, so
 * a test that changes their settings has to put them back.
 */
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "util/uKVXL.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Gesture = std::function<void(TKVX_D_DBOX*)>;

// Needs an active window: without one focusWidget is null and there is nothing to send the key to.
// Callers therefore wait for the box to become active first.
void key(Qt::Key k)
{
    // Sent to whatever has the focus: the box sees the keys first.
    QTest::keyClick(QApplication::focusWidget(), k);
}

const Gesture Enter = [](TKVX_D_DBOX*) { key(Qt::Key_Return); };
const Gesture Esc = [](TKVX_D_DBOX*) { key(Qt::Key_Escape); };
const Gesture FirstButton = [](TKVX_D_DBOX* b) { QTest::mouseClick(b->firstButton(), Qt::LeftButton); };
const Gesture SecondButton = [](TKVX_D_DBOX* b) { QTest::mouseClick(b->secondButton(), Qt::LeftButton); };
const Gesture CloseX = [](TKVX_D_DBOX* b) { QTest::mouseClick(b->closeButton(), Qt::LeftButton); };
// Closes the window as its frame would, without pressing a button. InfoBox tells this from the X
// button: it answers with an empty string here and with ANULUJ there.
const Gesture ClosedByFrame = [](TKVX_D_DBOX* b) { b->close(); };

// Tries the label pixel by pixel, row by row, since the place of a link depends on font and
// wrapping. Returns the first hit, or (-1, -1) if the text has no link.
QPoint linkPoint(const HtmlLabel* label)
{
    for (int y = 0; y < label->height(); ++y)
        for (int x = 0; x < label->width(); ++x)
            if (!label->linkAt(QPoint(x, y)).isEmpty()) return QPoint(x, y);
    return QPoint(-1, -1);
}

// A failed assertion leaves just this lambda. The box is then still open, and answerWith closes
// it.
const Gesture LinkClick = [](TKVX_D_DBOX* b) {
    const QPoint at = linkPoint(b->HTMLabel1);
    ASSERT_NE(at, QPoint(-1, -1));
    // Through the window, as the mouse does: the box's dragging must not eat the click.
    QTest::mouseClick(b->windowHandle(), Qt::LeftButton, {}, b->HTMLabel1->mapTo(b, at));
};

// Answers the next message box with the gesture once it is the active window;
// a box that takes no answer is closed so that the test goes on.
void answerWith(const Gesture& gesture)
{
    // The gesture is captured by value, because the handler runs after answerWith has returned.
    ModalDriver::whenModal<TKVX_D_DBOX>([gesture](TKVX_D_DBOX* box) {
        ExpectWholeTexts(*box);
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        gesture(box);
        if (box->isVisible()) {
            ADD_FAILURE() << "the box did not take the answer";
            // Without this the caller would stay blocked in the open box and the remaining cases
            // would not run.
            box->done(0);
        }
    });
}

QColor windowColor(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

// Build works from dset, so the fields are filled before it. The box is laid out but not shown; a
// test that needs real geometry on the screen calls show itself.
TKVX_D_DBOX* built(TKVX_D_DBOX& box, quint8 styl, const QString& text, bool big = false)
{
    box.dset.styl = styl;
    box.dset.tbody = text;
    box.dset.big_size = big;
    box.Build();
    return &box;
}

QString wideText()
{
    return u"To jest długi komunikat, który nie mieści się w najmniejszym oknie"_s;
}

} // namespace

TEST(MessageBox, YesNoIsYesOnlyForEnterAndTheFirstButton)
{
    const struct {
        const char* how;
        Gesture gesture;
        bool yes;
    } cases[] = {
        {"Enter", Enter, true},       {"Tak", FirstButton, true}, {"Esc", Esc, false},
        {"NIE", SecondButton, false}, {"X", CloseX, false},       {"frame", ClosedByFrame, false},
    };
    // Six ways of closing in both colours make twelve boxes; the colour must not alter the answer.
    for (const auto& c : cases)
        for (const bool red : {false, true}) {
            answerWith(c.gesture);
            EXPECT_EQ(KVX->D->YesNo(u"Usunąć <b>rekord</b>?"_s, red), c.yes) << c.how << (red ? " red" : "");
        }
}

TEST(MessageBox, InfoBoxAnswersTheClickedLinkInUpperCase)
{
    const struct {
        const char* how;
        Gesture gesture;
        QString answer;
    } cases[] = {
        {"link", LinkClick, u"NEXT"_s}, {"OK", FirstButton, u"OK"_s}, {"Enter", Enter, u"OK"_s},
        {"Esc", Esc, u"ANULUJ"_s},      {"X", CloseX, u"ANULUJ"_s},   {"frame", ClosedByFrame, QString()},
    };
    for (const auto& c : cases) {
        // A leftover from an earlier call. It has to be replaced even when the frame closes the
        // box, where the expected value is empty.
        KVX->D->return_anchor = u"poprzednia"_s;
        answerWith(c.gesture);
        // The href is next and the answer NEXT: the link target comes back in upper case, not the
        // text that was clicked.
        EXPECT_EQ(KVX->D->InfoBox(u"Dalej: <a href=\"next\">następna strona</a>"_s), c.answer) << c.how;
        EXPECT_EQ(KVX->D->return_anchor, c.answer) << c.how;
    }
}

TEST(MessageBox, LookAndButtonsByStyle)
{
    // Styles 1 to 4 and 7 have the single button OK; 5 and 6 ask a question with Tak and NIE.
    // Style 7 is the one without a picture. White text goes with the body colour that styles 4 and
    // 6 share.
    const QColor white(Qt::white), black(Qt::black);
    const struct {
        quint8 styl;
        TColor body;
        QColor text;
        bool picture;
        QString first;
        bool second;
    } cases[] = {
        {1, 0xB3FFFF, black, true, u"OK"_s, false},  {2, 0xF3F3F3, black, true, u"OK"_s, false},
        {3, 0xCECEFF, black, true, u"OK"_s, false},  {4, 0x2424FF, white, true, u"OK"_s, false},
        {5, 0xFFD7AE, black, true, u"Tak"_s, true},  {6, 0x2424FF, white, true, u"Tak"_s, true},
        {7, 0xFFFFFF, black, false, u"OK"_s, false},
    };
    for (const auto& c : cases) {
        TKVX_D_DBOX box;
        built(box, c.styl, u"Tekst"_s);
        EXPECT_EQ(windowColor(box.HTMLabel1->parentWidget()), ToQColor(c.body)) << int(c.styl);
        // The button strip has no colour of its own: it is the body colour darkened by 20, so a
        // new body colour changes both.
        EXPECT_EQ(windowColor(box.firstButton()->parentWidget()), ToQColor(myGraph->Darker(c.body, 20)))
            << int(c.styl);
        EXPECT_EQ(box.HTMLabel1->palette().color(QPalette::WindowText), c.text) << int(c.styl);
        const QLabel* picture = box.findChild<QLabel*>();
        ASSERT_TRUE(picture);
        // The box is never shown here, so isVisible would be false for all its children.
        // isVisibleTo tells whether the child would appear along with the box.
        EXPECT_EQ(picture->isVisibleTo(&box), c.picture) << int(c.styl);
        if (c.picture) {
            // QPixmap has no comparison by content, so both sides are converted to images.
            EXPECT_EQ(picture->pixmap().toImage(), dialog_tool->GetGraphic(c.styl).toImage());
        }
        EXPECT_EQ(box.firstButton()->text(), c.first) << int(c.styl);
        EXPECT_EQ(box.secondButton()->isVisibleTo(&box), c.second) << int(c.styl);
        if (c.second) {
            EXPECT_EQ(box.secondButton()->text(), u"NIE"_s);
        }
    }
}

TEST(MessageBox, SizesItselfToItsText)
{
    for (quint8 styl = 1; styl <= 7; ++styl) {
        TKVX_D_DBOX shortBox;
        // The least size is 300 by 150, or 450 by 260 with big_size, whatever the style.
        EXPECT_EQ(built(shortBox, styl, u"Gotowe"_s)->size(), QSize(300, 150)) << int(styl);
        TKVX_D_DBOX touchBox;
        EXPECT_EQ(built(touchBox, styl, u"Gotowe"_s, true)->size(), QSize(450, 260)) << int(styl);

        TKVX_D_DBOX wide;
        built(wide, styl, wideText() + u"<br>druga<br>trzecia<br>czwarta<br>piąta<br>szósta<br>siódma"_s);
        const QSize label = wide.HTMLabel1->sizeHint();
        // Guards for the formula below. With a picture, 200 + 100 is just the least width of 300,
        // and 80 + 70 the least height of 150; a smaller label would be hidden by the minimum and
        // the sums would not match.
        ASSERT_GT(label.width(), 200);
        ASSERT_GT(label.height(), 150 - 40 - 30);
        // Space added beside the label: 100 where there is a picture, 12 for style 7, which has
        // none. A label of 300 by 120 gives a box of 400 by 190, or 312 by 190 in style 7.
        const int counted = styl == 7 ? 12 : 100;
        EXPECT_EQ(wide.width(), counted + label.width()) << int(styl);
        EXPECT_EQ(wide.height(), label.height() + 40 + 30) << int(styl);
        // The text is shown whole.
        EXPECT_GE(wide.HTMLabel1->width(), label.width()) << int(styl);
        EXPECT_GE(wide.HTMLabel1->height(), label.height()) << int(styl);
    }
}

TEST(MessageBox, ATextWiderThanTheScreenWrapsWithinIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TKVX_D_DBOX box;
    // One line without breaks. The box stops at the available width, and the label must then be
    // more than three font lines high, which shows that the text was wrapped and not cut.
    built(box, 1, wideText().repeated(10));
    EXPECT_EQ(box.width(), area.width());
    EXPECT_GT(box.HTMLabel1->height(), QFontMetrics(box.HTMLabel1->font()).height() * 3);
}

TEST(MessageBox, ATextTallerThanTheScreenScrollsWithinIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << u"wiersz %1"_s.arg(i);
    // The first text is merely too tall; the second also has a line too wide for the screen, so
    // wrapping and scrolling have to work together.
    for (const QString& text :
         {lines.join(u"<br>"_s), wideText().repeated(10) + u"<br>"_s + lines.join(u"<br>"_s)}) {
        TKVX_D_DBOX box;
        built(box, 1, text);
        // Shown for real, because the scroll bar's range is settled by the layout of a visible
        // window.
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        ExpectWholeTexts(box);
        EXPECT_LE(box.height(), area.height());
        EXPECT_LE(box.width(), area.width());
        // The text keeps its whole height, and scrolling reaches its end.
        const HtmlLabel* label = box.HTMLabel1;
        // Once text wraps, its height depends on the width it was given, and sizeHint no longer
        // tells it.
        const int needed =
            label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_GE(label->height(), needed);
        // A scroll area puts its content into a viewport, so the area itself is the label's
        // grandparent.
        const auto* scroll = qobject_cast<const QScrollArea*>(label->parentWidget()->parentWidget());
        ASSERT_TRUE(scroll);
        // The range is what does not fit: a label of 3000 in a viewport of 600 scrolls by 2400. A
        // smaller maximum would leave the last lines out of reach.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), label->height() - scroll->viewport()->height());
        EXPECT_LE(label->width(), scroll->viewport()->width()); // no line runs under the scroll bar
    }
}

TEST(MessageBox, QuestionsOpenAtTheCursorOthersCentred)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // So close to the corner that a box opening below and to the right of the cursor would leave
    // the screen.
    const QPoint nearCorner = screen.bottomRight() - QPoint(20, 20);
    const QPoint centre = screen.center();
    // Styles 5 and 6 open at the cursor, but the last case shows that big_size overrides this and
    // centres a question too.
    const struct {
        quint8 styl;
        bool big;
        bool atCursor;
    } cases[] = {{1, false, false}, {4, false, false}, {7, false, false},
                 {5, false, true},  {6, false, true},  {5, true, false}};
    for (const auto& c : cases) {
        QCursor::setPos(nearCorner);
        TKVX_D_DBOX box;
        built(box, c.styl, u"Gdzie?"_s, c.big);
        box.show();
        const QRect frame = box.frameGeometry();
        // QRect's bottomRight is the last pixel inside the frame. With the cursor at (1899, 1059)
        // it is (1898, 1058), so the cursor stays just outside the box. The centred branch allows
        // two pixels for rounding.
        if (c.atCursor)
            EXPECT_EQ(frame.bottomRight(), nearCorner - QPoint(1, 1)) << int(c.styl); // above and left of it
        else
            EXPECT_LE((frame.center() - centre).manhattanLength(), 2) << int(c.styl) << " " << c.big;
    }
}

TEST(MessageBox, EachActivationPutsTheCursorIntoTheBoxAndTheFirstHidesTheFocus)
{
    ModalDriver::whenModal<TKVX_D_DBOX>([](TKVX_D_DBOX* box) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        const QPoint inside = box->frameGeometry().topLeft() + QPoint(10, 10);
        EXPECT_EQ(QCursor::pos(), inside);
        // A helper edit named fakeedit holds the focus, so no visible button looks selected when
        // the box opens.
        EXPECT_EQ(QApplication::focusWidget(), box->findChild<QLineEdit*>(u"fakeedit"_s));
        EXPECT_EQ(windowColor(box), QColor(Qt::black));

        // A window over the box (as a help window would be) takes the activation away.
        QCursor::setPos(0, 0);
        QWidget help(nullptr, Qt::Tool);
        // The box is modal and blocks other windows; the helper must be modal as well to be able
        // to take the activation from it.
        help.setWindowModality(Qt::ApplicationModal);
        help.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
        EXPECT_EQ(windowColor(box), QColor(Qt::red));
        help.close();
        box->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        EXPECT_EQ(windowColor(box), QColor(Qt::black));
        EXPECT_EQ(QCursor::pos(), inside);
        // The second activation moves the cursor again but must not create another edit.
        EXPECT_EQ(box->findChildren<QLineEdit*>(u"fakeedit"_s).size(), 1);
        key(Qt::Key_Return);
    });
    KVX->D->OK_Note(u"Notatka"_s);
}

TEST(MessageBox, PresentedMessagesGoThroughTheBoxOfTheirKind)
{
    const struct {
        MessageKind kind;
        quint8 styl;
    } cases[] = {
        {MessageKind::Info, 1}, {MessageKind::Note, 2}, {MessageKind::Warning, 3}, {MessageKind::Stop, 4}};
    // The real boxes, in place of the test programs' guard against unexpected messages.
    const MessagePresenter guard = SetMessagePresenter({});
    for (const auto& c : cases) {
        ModalDriver::whenModal<TKVX_D_DBOX>([&c](TKVX_D_DBOX* box) {
            EXPECT_EQ(box->dset.styl, c.styl);
            EXPECT_EQ(box->HTMLabel1->plainText(), u"Błąd zapisu"_s);
            box->close();
        });
        ShowMessage(c.kind, u"<b>Błąd</b> zapisu"_s);
    }
    SetMessagePresenter(guard);
}

TEST(MessageBox, YesNoBIsLargeForOneCall)
{
    // YesNoB must make its box large without the setting being on, and must leave the setting off
    // afterwards for the calls that follow.
    KVX->D->dialog_touch = false;
    ModalDriver::whenModal<TKVX_D_DBOX>([](TKVX_D_DBOX* box) {
        EXPECT_TRUE(box->dset.big_size);
        EXPECT_EQ(box->size(), QSize(450, 260));
        box->close();
    });
    EXPECT_FALSE(KVX->D->YesNoB(u"Zamknąć?"_s, false));
    EXPECT_FALSE(KVX->D->dialog_touch);
}

TEST(MessageBox, LayerVeilsTheActiveWindowWhileTheBoxIsOpen)
{
    QWidget owner;
    // A position away from the screen's origin, so that a veil placed without mapping to global
    // coordinates would be noticed.
    owner.setGeometry(100, 80, 400, 300);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));

    const struct {
        quint8 layer;
        QColor color;
    } cases[] = {{1, QColor(0xC0, 0xC0, 0xC0)}, {2, QColor(Qt::red)}};
    for (const auto& c : cases) {
        KVX->D->use_Layer = c.layer;
        // A QPointer turns null when its widget is destroyed, so the check after YesNo proves that
        // the veil was deleted and not merely hidden.
        QPointer<QWidget> seen;
        ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == u"layerVeil"_s) seen = w;
            ASSERT_TRUE(seen);
            EXPECT_TRUE(seen->isVisible());
            EXPECT_EQ(seen->geometry(), QRect(owner.mapToGlobal(QPoint(0, 0)), owner.size()));
            EXPECT_EQ(windowColor(seen), c.color);
            // Half transparent, 128 of 255 or about 0.502; the tolerance allows for the rounding
            // of stored opacity.
            EXPECT_NEAR(seen->windowOpacity(), 128.0 / 255.0, 0.01);
            FirstButton(box);
        });
        EXPECT_TRUE(KVX->D->YesNo(u"Na pewno?"_s, false));
        EXPECT_FALSE(seen) << "the veil goes with the box";
        // The veil covers the active window, so the owner must be active again before the next
        // case.
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    }
    // KVX is shared, and a value left here would veil the boxes of later tests.
    KVX->D->use_Layer = 0;
}
