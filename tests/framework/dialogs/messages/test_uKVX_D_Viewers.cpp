/*
 * Runs the modal text viewers and the list-to-HTML helper on fixed inputs. Opening a viewer blocks
 * until its window closes, so each viewer test first hands ModalDriver a handler and only then
 * makes the opening call. The handler checks the window and closes it, and the call returns with
 * its answer. Between them the tests cover what an edit gives back, the optional styler, the
 * buttons of each mode, and files that are in two encodings or missing.
 */
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_Viewers.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/HouseFont.h"
#include "look/text/MemoStyler.h"

#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kvx_windows;

namespace {

class TextViewer : public ::testing::Test {
protected:
    // False means either that no button has the caption or that it is hidden, so the negative
    // checks accept both. Qt counts a widget as visible only while its window is shown, so ask
    // this from inside a handler.
    static bool visible(QWidget* w, const QString& caption)
    {
        QAbstractButton* b = ButtonCaptioned(w, caption);
        return b && b->isVisible();
    }

    static bool styled(TKVX_D_MEMO* w) { return w->memo()->document()->findChild<MemoStyler*>() != nullptr; }

    // What a viewer shows, closed with its first button.
    static QString shown(const std::function<void()>& open)
    {
        // Filled by reference while open() is still blocked, so it is complete when open()
        // returns. Without a driven window it would stay empty and the caller's comparison would
        // fail.
        QString text;
        ModalDriver::whenModal<TKVX_D_MEMO>([&text](TKVX_D_MEMO* w) {
            ExpectWholeTexts(*w);
            text = w->memo()->toPlainText();
            QTest::mouseClick(ButtonCaptioned(w, u"OK"_s), Qt::LeftButton);
        });
        open();
        return text;
    }
};

} // namespace

TEST(SListToHtml, JoinsTheLinesAfterTheFirst)
{
    // The first line is dropped and each later one is followed by a break tag, the last included.
    // A lone first line therefore gives nothing, while an empty later line still leaves its bare
    // tag.
    const struct {
        QStringList lines;
        QString html;
    } cases[] = {
        {{u"A"_s, u"B"_s, u"C"_s}, u"B<br>C<br>"_s},
        {{u"A"_s}, QString()},
        {{}, QString()},
        {{u"nagłówek"_s, QString(), u"x"_s}, u"<br>x<br>"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SListToHtml(c.lines), c.html) << qPrintable(c.lines.join(u'|'));
}

TEST_F(TextViewer, EditAnswersTheTextOnlyWhenConfirmed)
{
    // Refusing and closing the frame both give an empty string, not the text the editor started
    // with, so a caller must not store the answer unchecked.
    const struct {
        const char* how;
        std::function<void(TKVX_D_MEMO*)> close;
        QString expected;
    } cases[] = {
        {"Tak", [](TKVX_D_MEMO* w) { QTest::mouseClick(ButtonCaptioned(w, u"Tak"_s), Qt::LeftButton); },
         u"linia 1\nlinia 2 dopisek"_s},
        {"NIE", [](TKVX_D_MEMO* w) { QTest::mouseClick(ButtonCaptioned(w, u"NIE"_s), Qt::LeftButton); },
         QString()},
        {"frame", [](TKVX_D_MEMO* w) { w->close(); }, QString()},
    };
    for (const auto& c : cases) {
        ModalDriver::whenModal<TKVX_D_MEMO>([&c](TKVX_D_MEMO* w) {
            EXPECT_EQ(w->windowTitle(), u"Uwagi"_s);
            EXPECT_EQ(w->size(), QSize(500, 320));
            EXPECT_FALSE(visible(w, u"do schowka"_s));
            EXPECT_FALSE(w->memo()->isReadOnly());
            EXPECT_EQ(QApplication::focusWidget(), w->memo());
            // Typed keys go in at the caret, so it is moved behind "linia 2" first; the expected
            // text relies on that.
            w->memo()->moveCursor(QTextCursor::End);
            QTest::keyClicks(w->memo(), u" dopisek"_s);
            c.close(w);
        });
        EXPECT_EQ(StringListEdit(u"Uwagi"_s, u"linia 1\nlinia 2"_s, false, 500, 320), c.expected) << c.how;
    }
}

TEST_F(TextViewer, StylerOnlyWhenAskedAndEitherWayTheHouseFixedPitchFont)
{
    for (const bool styler : {false, true}) {
        const auto check = [styler](TKVX_D_MEMO* w) {
            EXPECT_EQ(styled(w), styler);
            EXPECT_EQ(w->memo()->font().family(), HouseMonoFontFamily());
            w->reject();
        };
        ModalDriver::whenModal<TKVX_D_MEMO>(check);
        StringListEdit(u"x"_s, u"a"_s, styler, 300, 200);
        ModalDriver::whenModal<TKVX_D_MEMO>(check);
        BigStringView(u"x"_s, u"a"_s, styler);
    }
}

TEST_F(TextViewer, ViewModeShowsOnlyOkAndCopiesTheWholeText)
{
    ModalDriver::whenModal<TKVX_D_MEMO>([](TKVX_D_MEMO* w) {
        EXPECT_EQ(w->size(), QSize(759, 487));
        EXPECT_TRUE(visible(w, u"OK"_s));
        EXPECT_FALSE(visible(w, u"NIE"_s));
        EXPECT_TRUE(w->memo()->isReadOnly());
        // Emptied first, so that text left by an earlier copy cannot satisfy the check below.
        // Copying leaves the window open, and OK still has to close it.
        QApplication::clipboard()->clear();
        QTest::mouseClick(ButtonCaptioned(w, u"do schowka"_s), Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text(), u"pierwsza\ndruga"_s);
        QTest::mouseClick(ButtonCaptioned(w, u"OK"_s), Qt::LeftButton);
    });
    BigStringView(u"Log"_s, u"pierwsza\ndruga"_s, false);

    // A string list shows its lines, with the buttons of the edit mode.
    ModalDriver::whenModal<TKVX_D_MEMO>([](TKVX_D_MEMO* w) {
        EXPECT_EQ(w->memo()->toPlainText(), u"a\nb\nc"_s);
        EXPECT_TRUE(visible(w, u"Tak"_s));
        EXPECT_TRUE(visible(w, u"NIE"_s));
        EXPECT_TRUE(visible(w, u"do schowka"_s));
        QTest::mouseClick(ButtonCaptioned(w, u"NIE"_s), Qt::LeftButton);
    });
    StringListView(u"Lista"_s, {u"a"_s, u"b"_s, u"c"_s});
}

TEST_F(TextViewer, FileViewShowsTheFileOrSaysItIsMissing)
{
    QTemporaryDir dir;
    const QString utf8 = dir.filePath(u"crash.log"_s);
    const QString cp1250 = dir.filePath(u"stary.log"_s);
    QFile f(utf8);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(u"Błąd zapisu\nlinia 2"_s.toUtf8());
    f.close();
    QFile g(cp1250);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // B3 and B9 are continuation bytes with no lead byte, so this is not valid UTF-8 and must be
    // read as Windows-1250. The literal is split because "d" is a hex digit and would join the
    // escape.
    g.write("B\xB3\xB9"
            "d"); // "Błąd" in Windows-1250
    g.close();

    EXPECT_EQ(shown([&] { TextFileView(u"Log"_s, utf8); }), u"Błąd zapisu\nlinia 2"_s);
    EXPECT_EQ(shown([&] { TextFileView(u"Log"_s, cp1250); }), u"Błąd"_s);
    const QString missing = dir.filePath(u"brak.log"_s);
    EXPECT_EQ(shown([&] { TextFileView(u"Log"_s, missing); }), u"Brak pliku: "_s + missing);
}
