/*
 * Drives the rich text editor with simulated keys and clicks and checks that its tool bar, status
 * bar and document stay in step. The fixture gives the editor a panel, lets it build its controls
 * there and shows the panel before each test. Documents are loaded with ReadRtf and compared as
 * the bytes WriteRtf makes of them, so a change of look counts as much as a change of text. A test
 * that loads a document straight into the editor calls Activate before it looks at the tool bar.
 */
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "look/controls/Panel.h"
#include "look/text/HtmlLabel.h"
#include "richtext/RichTextFormat.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/uKVXC_RTFEdit.h"

#include <QColorDialog>
#include <QFontComboBox>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// A pattern as the system stores it: plain, bold centred, italic red on the
// right, a bullet.
const QByteArray kPattern =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 DejaVu Sans;}"
    "{\\f1\\fnil\\fcharset238 DejaVu Serif;}}{\\colortbl ;\\red255\\green0\\blue0;}\n"
    "\\pard\\f0\\fs20 zwyk\\'b3y\\par\n"
    "\\pard\\qc\\f1\\fs28\\b gruby \\'9crodek\\b0\\par\n"
    "\\pard\\qr\\f0\\fs20\\cf1\\i kursywa\\i0\\cf0\\par\n"
    "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\ul punkt\\ulnone\\par\n}";

// Which of bold, italic, underline, left, right, centre and list are down.
QString buttonsDown(const TKVXC_RTFEdit& e)
{
    // One digit per button in the order of the list, so bold and centred reads 1000010.
    QString s;
    for (QPushButton* b : {e.fbutton_tbold, e.fbutton_titalic, e.fbutton_tunderline, e.fbutton_talleft,
                           e.fbutton_talright, e.fbutton_talcenter, e.fbutton_tlist})
        s += b->isChecked() ? u'1' : u'0';
    return s;
}

// A window whose panel carries the editor.
class RtfEditWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel = std::make_unique<Panel>();
        panel->resize(700, 400);
        edit = std::make_unique<TKVXC_RTFEdit>();
        // makeEditor takes no argument, so the panel it builds on has to be set before the call.
        edit->base_panel = panel.get();
        edit->makeEditor();
        panel->show();
        // Waits until the window is on screen, since the tests send it keys and clicks. A failed
        // assertion here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        ExpectWholeTexts(*panel);
    }

    void TearDown() override
    {
        // The editor goes first, while the panel it was built on still exists.
        edit.reset();
        panel.reset();
    }

    // Finds the label by its object name: 0 is the line, 1 the column, 2 the length.
    QString status(int i) const
    {
        return edit->sb1->findChild<HtmlLabel*>(u"sb1_panel%1"_s.arg(i))->plainText();
    }

    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) const
    {
        QTest::keyClick(edit->Editor, Qt::Key(k), m);
    }

    void click(QWidget* w) const { QTest::mouseClick(w, Qt::LeftButton); }

    QString down() const { return buttonsDown(*edit); }

    ShownFormat shownAt(int position) const
    {
        // The cursor ends one past the position because charFormat describes the character before
        // it: for position 0 it stands at 1.
        QTextCursor c(edit->Editor->document());
        c.setPosition(position);
        c.setPosition(position + 1, QTextCursor::KeepAnchor);
        return ShownFormatOf(c.charFormat(), edit->Editor->document()->defaultFont());
    }

    std::unique_ptr<Panel> panel;
    std::unique_ptr<TKVXC_RTFEdit> edit;
};

TEST_F(RtfEditWindow, ToolBarFollowsTheCaretWithoutChangingTheText)
{
    ReadRtf(kPattern, edit->Editor->document());
    edit->Activate();
    // Taken before the caret moves. Showing a format in the tool bar must not write it back into
    // the text.
    const QByteArray before = WriteRtf(edit->Editor->document());

    // Up and down keep the caret's x: each step ends where its line starts or ends.
    const struct {
        std::vector<QKeyCombination> keys;
        QString down; // bold italic underline left right centre list
        QString family;
        int size;
        QColor color;
        // Both count from 1: at the end of the 12 characters of the second paragraph the column is
        // 13.
        QString line, column;
    } steps[] = {
        {{Qt::ControlModifier | Qt::Key_Home},
         u"0001000"_s,
         u"DejaVu Sans"_s,
         10,
         Qt::black,
         u"W:1"_s,
         u"K:1"_s},
        {{Qt::Key_Down, Qt::Key_Home}, u"1000010"_s, u"DejaVu Serif"_s, 14, Qt::black, u"W:2"_s, u"K:1"_s},
        {{Qt::Key_End}, u"1000010"_s, u"DejaVu Serif"_s, 14, Qt::black, u"W:2"_s, u"K:13"_s},
        {{Qt::Key_Down, Qt::Key_End}, u"0100100"_s, u"DejaVu Sans"_s, 10, Qt::red, u"W:3"_s, u"K:8"_s},
        {{Qt::Key_Down, Qt::Key_Home}, u"0011001"_s, u"DejaVu Sans"_s, 10, Qt::black, u"W:4"_s, u"K:1"_s},
    };
    // Each step goes on from where the last one left the caret, so the steps cannot be reordered.
    for (const auto& s : steps) {
        SCOPED_TRACE((s.line + u' ' + s.column).toStdString());
        for (const QKeyCombination k : s.keys)
            key(k.key(), k.keyboardModifiers());
        EXPECT_EQ(down(), s.down);
        EXPECT_EQ(edit->AdvFontSelector1->currentFont().family(), s.family);
        EXPECT_EQ(edit->SpinEdit1->value(), s.size);
        // Text without a colour of its own is shown as black.
        EXPECT_EQ(edit->AdvOfficeColorSelector1->color(), s.color);
        EXPECT_EQ(status(0), s.line);
        EXPECT_EQ(status(1), s.column);
        // FUpdating must be down again after each move of the caret.
        EXPECT_FALSE(edit->FUpdating);
    }
    EXPECT_EQ(WriteRtf(edit->Editor->document()), before);
    // An undo entry would betray a change even if the text had come out the same.
    EXPECT_FALSE(edit->Editor->document()->isUndoAvailable());
}

TEST_F(RtfEditWindow, ToolBarFormatsTheSelectionAndTheTextReadsBackAlike)
{
    // 14 characters, at positions 0 to 13, so the checks of 0 and 13 below cover both ends of the
    // selection.
    QTest::keyClicks(edit->Editor, u"Raport dzienny"_s);
    key(Qt::Key_A, Qt::ControlModifier);

    click(edit->fbutton_tbold);
    click(edit->fbutton_talcenter);
    EXPECT_EQ(down(), u"1000010"_s);
    // Selecting the old number first makes the typed 18 replace it.
    QTest::keyClick(edit->SpinEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit->SpinEdit1, u"18"_s);
    // Set up before the click, as the click opens the dialog and the handler has to close it.
    ModalDriver::whenModal<QColorDialog>([](QColorDialog* d) {
        d->setCurrentColor(QColor(0, 128, 0));
        d->accept();
    });
    click(edit->AdvOfficeColorSelector1);
    // The families on offer depend on the machine, so the test remembers whichever one the Down
    // key picks instead of naming it.
    const QString family = edit->AdvFontSelector1->currentFont().family();
    QTest::keyClick(edit->AdvFontSelector1, Qt::Key_Down);
    const QString chosen = edit->AdvFontSelector1->currentFont().family();
    ASSERT_NE(chosen, family) << "the offscreen platform offers more than one font";

    const ShownFormat expected{chosen, 18, true, false, false, false, QColor(0, 128, 0)};
    EXPECT_EQ(shownAt(0), expected);
    EXPECT_EQ(shownAt(13), expected);
    EXPECT_EQ(edit->Editor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Typed on at the end, the text keeps the look; a new paragraph becomes a bullet.
    key(Qt::Key_End);
    // End has dropped the selection; were it still there, Return would replace the whole text.
    key(Qt::Key_Return);
    QTest::keyClicks(edit->Editor, u"pozycja"_s);
    click(edit->fbutton_tlist);
    click(edit->fbutton_titalic); // from here on
    QTest::keyClicks(edit->Editor, u" pilna"_s);
    // Bold and centring were carried over from the first paragraph; italic and the bullet were
    // switched on in this one.
    EXPECT_EQ(down(), u"1100011"_s);
    EXPECT_TRUE(edit->Editor->textCursor().currentList());
    // The first paragraph and its break take positions 0 to 14, so pozycja starts at 15 and the
    // italic part at 22. Position 24 lies inside it.
    EXPECT_FALSE(shownAt(15).italic);
    EXPECT_TRUE(shownAt(24).italic);
    click(edit->fbutton_tlist);
    EXPECT_FALSE(edit->Editor->textCursor().currentList());
    EXPECT_FALSE(edit->fbutton_tlist->isChecked());
    // The bullet is put back so that the text written below contains a list.
    click(edit->fbutton_tlist);
    EXPECT_TRUE(edit->Editor->textCursor().currentList());

    // Read into another panel, the caret finds the same looks.
    const QByteArray rtf = WriteRtf(edit->Editor->document());
    // Declared before the second editor and so destroyed after it, the same order as in TearDown.
    Panel otherPanel;
    otherPanel.resize(700, 400);
    TKVXC_RTFEdit other;
    other.base_panel = &otherPanel;
    other.makeEditor();
    ReadRtf(rtf, other.Editor->document());
    other.Activate();
    EXPECT_EQ(WriteRtf(other.Editor->document()), rtf);
    // Two places in the heading, two in the upright part of the bullet and one in its italic part.
    for (const int position : {0, 5, 15, 20, 27}) {
        SCOPED_TRACE(position);
        for (TKVXC_RTFEdit* e : {edit.get(), &other}) {
            QTextCursor c = e->Editor->textCursor();
            c.setPosition(position);
            e->Editor->setTextCursor(c);
        }
        // Joins buttons, family, size and colour into one string, so a single comparison covers
        // the whole tool bar.
        const auto states = [](const TKVXC_RTFEdit& e) {
            return buttonsDown(e) + e.AdvFontSelector1->currentFont().family() +
                   QString::number(e.SpinEdit1->value()) + e.AdvOfficeColorSelector1->color().name();
        };
        EXPECT_EQ(states(other), states(*edit));
    }
}

TEST_F(RtfEditWindow, EmptiedSizeBoxChangesNothing)
{
    ReadRtf(kPattern, edit->Editor->document());
    edit->Activate();
    // The selected text mixes 10 and 14 points, so a size applied from the emptied box would show
    // in the RTF.
    key(Qt::Key_A, Qt::ControlModifier);
    const QByteArray before = WriteRtf(edit->Editor->document());
    EXPECT_EQ(edit->SpinEdit1->minimum(), 7);
    EXPECT_EQ(edit->SpinEdit1->maximum(), 100);

    QTest::keyClick(edit->SpinEdit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit->SpinEdit1, Qt::Key_Backspace);
    EXPECT_EQ(edit->SpinEdit1->text(), QString());
    EXPECT_EQ(WriteRtf(edit->Editor->document()).toStdString(), before.toStdString());
}

TEST_F(RtfEditWindow, UndoRedoAndClipboardButtons)
{
    QTest::keyClicks(edit->Editor, u"abc"_s);
    key(Qt::Key_A, Qt::ControlModifier);
    click(edit->fbutton_tbold);
    EXPECT_TRUE(shownAt(0).bold);
    click(edit->fbutton_tundo);
    EXPECT_FALSE(shownAt(0).bold);
    click(edit->fbutton_tredo);
    EXPECT_TRUE(shownAt(0).bold);

    key(Qt::Key_A, Qt::ControlModifier);
    click(edit->fbutton_tcopy);
    // Drops the selection, so the paste adds a second abc instead of replacing the first.
    key(Qt::Key_End);
    click(edit->fbutton_tpaste);
    EXPECT_EQ(edit->Editor->toPlainText(), u"abcabc"_s);
    key(Qt::Key_A, Qt::ControlModifier);
    click(edit->fbutton_tcut);
    EXPECT_EQ(edit->Editor->toPlainText(), QString());
    // The cut has put abcabc on the clipboard in place of the abc copied before.
    click(edit->fbutton_tpaste);
    EXPECT_EQ(edit->Editor->toPlainText(), u"abcabc"_s);
}

TEST_F(RtfEditWindow, StatusBarShowsLineColumnAndLength)
{
    EXPECT_EQ(status(0), u"W:1"_s);
    EXPECT_EQ(status(1), u"K:1"_s);
    EXPECT_EQ(status(2), u"0 znaków"_s);

    QTest::keyClicks(edit->Editor, u"ab"_s);
    key(Qt::Key_Return);
    QTest::keyClicks(edit->Editor, u"cde"_s);
    EXPECT_EQ(status(0), u"W:2"_s);
    EXPECT_EQ(status(1), u"K:4"_s);
    // 2 letters, 2 for the break and 3 letters make 7; deleting the a below leaves 6.
    EXPECT_EQ(status(2), u"7 znaków"_s) << "a paragraph break counts two";

    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(status(0), u"W:1"_s);
    EXPECT_EQ(status(1), u"K:1"_s);
    EXPECT_EQ(status(2), u"6 znaków"_s);
}

TEST_F(RtfEditWindow, LinesAreTheLinesOfTheEditBox)
{
    // Narrow enough to wrap a single paragraph, since the status bar counts the lines as shown,
    // not the paragraphs.
    edit->SetWidth(120);
    // Lets the new width reach the editor before it is checked and typed into.
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->Editor->width(), 120);
    QTest::keyClicks(edit->Editor, u"jeden dwa trzy cztery piec szesc siedem osiem"_s);
    QCoreApplication::processEvents();
    const int lines = edit->Editor->document()->firstBlock().layout()->lineCount();
    // With one line only, the checks below could not tell lines from paragraphs.
    ASSERT_GT(lines, 1);
    const QTextLine last = edit->Editor->document()->firstBlock().layout()->lineAt(lines - 1);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(status(0), u"W:%1"_s.arg(lines));
    // The caret stands behind the last character of the last line, hence one more than its length.
    EXPECT_EQ(status(1), u"K:%1"_s.arg(last.textLength() + 1));
}

TEST_F(RtfEditWindow, CopiesRichTextFromAndToAnotherEditBox)
{
    QTextEdit source;
    ReadRtf(kPattern, source.document());
    edit->FromRich(&source);
    EXPECT_EQ(WriteRtf(edit->Editor->document()), WriteRtf(source.document()));

    QTextEdit target;
    // Old text shows that ToRich replaces the content of the target.
    target.setPlainText(u"stare"_s);
    edit->ToRich(&target);
    EXPECT_EQ(WriteRtf(target.document()), WriteRtf(source.document()));

    // Only the tool panel goes; the editor below it must stay in view.
    edit->panel_tool_hide();
    EXPECT_FALSE(edit->fpanel_tool->isVisible());
    EXPECT_TRUE(edit->Editor->isVisible());
}

} // namespace
