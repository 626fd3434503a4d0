/*
 * Tests the ini file editor on a real file in a temporary folder. SetUp writes the file anew for
 * each test, a queued handler edits and closes the window that IniEditor opens, and the file is
 * read back from disk afterwards. The return value tells whether the window was closed with OK,
 * not whether anything was saved: answering no to the save question still gives true.
 */
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/entry/uKVX_D_IniEdit.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/text/HtmlLabel.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kvx_windows;

namespace {

// The closing line end matters: text the tests append lands on a line of its own and does not run
// into the last entry.
const QByteArray Original = "[baza]\nplik=/dane/kp.fdb\n; uwaga\n[lang]\nuse=0\n";

class IniEditorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(u"serwer.ini"_s);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Original);
    }

    QByteArray onDisk() const
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    static void append(TKVX_D_INIEdit* w, const QString& text)
    {
        w->memo()->moveCursor(QTextCursor::End);
        QTest::keyClicks(w->memo(), text);
    }

    // Answers the save question with a key (Enter: yes, Esc: no), counting it.
    void answerQuestion(Qt::Key key)
    {
        // Has to be called before the click that brings up the question, since that click does not
        // return until the box is closed. The tests call it inside the editor's own handler, so
        // two modal windows are then open, one over the other.
        ModalDriver::whenModal<TKVX_D_DBOX>([this, key](TKVX_D_DBOX* box) {
            ExpectWholeTexts(*box);
            ++questions;
            EXPECT_TRUE(box->HTMLabel1->plainText().contains(u"Zapisać zmiany w pliku ini ?"_s));
            QTest::keyClick(box, key);
        });
    }

    QTemporaryDir dir;
    QString path;
    int questions = 0;
};

} // namespace

TEST_F(IniEditorWindow, ShowsTheFileAndClosesUnchangedWithoutAsking)
{
    ModalDriver::whenModal<TKVX_D_INIEdit>([this](TKVX_D_INIEdit* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Ini Editor"_s);
        EXPECT_EQ(w->size(), QSize(755, 536));
        // The title is passed in as HTML, and the label's plain text is what remains without the
        // tags.
        EXPECT_EQ(w->findChild<HtmlLabel*>()->plainText(), u"Ustawienia serwera"_s);
        EXPECT_EQ(w->findChild<QLineEdit*>()->text(), path);
        EXPECT_EQ(w->memo()->toPlainText(), QString::fromUtf8(Original));
        QTest::mouseClick(ButtonCaptioned(w, u"OK"_s), Qt::LeftButton);
    });
    EXPECT_TRUE(IniEditor(u"Ustawienia <b>serwera</b>"_s, path));
    EXPECT_EQ(onDisk(), Original);
}

TEST_F(IniEditorWindow, OkOnAChangedTextAsksBeforeSaving)
{
    // The typed text has no line end, yet the saved file is expected to have one after nowy=1.
    const struct {
        const char* how;
        Qt::Key answer;
        QByteArray expected;
    } cases[] = {
        {"yes", Qt::Key_Return, Original + "nowy=1\n"},
        {"no", Qt::Key_Escape, Original},
    };
    for (const auto& c : cases) {
        // Both cases share one fixture object, so the count starts again for each.
        questions = 0;
        ModalDriver::whenModal<TKVX_D_INIEdit>([this, &c](TKVX_D_INIEdit* w) {
            append(w, u"nowy=1"_s);
            answerQuestion(c.answer);
            QTest::mouseClick(ButtonCaptioned(w, u"OK"_s), Qt::LeftButton);
        });
        EXPECT_TRUE(IniEditor(u"Ini"_s, path)) << c.how;
        EXPECT_EQ(questions, 1) << c.how;
        EXPECT_EQ(onDisk(), c.expected) << c.how;
        // The yes case has just changed the file. Without this rewrite the next case would open
        // with nowy=1 already in it and could not match Original.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Original);
    }
}

TEST_F(IniEditorWindow, CancelNeverSaves)
{
    for (const bool byFrame : {false, true}) {
        // No answer to the save question is queued here, because cancelling is expected to drop
        // the edits without asking.
        ModalDriver::whenModal<TKVX_D_INIEdit>([byFrame](TKVX_D_INIEdit* w) {
            append(w, u"nowy=1"_s);
            if (byFrame)
                w->close();
            else
                QTest::mouseClick(ButtonCaptioned(w, u"Anuluj"_s), Qt::LeftButton);
        });
        EXPECT_FALSE(IniEditor(u"Ini"_s, path));
        EXPECT_EQ(onDisk(), Original);
    }
}

TEST_F(IniEditorWindow, MissingFileCannotBeSaved)
{
    const QString missing = dir.filePath(u"brak.ini"_s);
    ModalDriver::whenModal<TKVX_D_INIEdit>([](TKVX_D_INIEdit* w) {
        EXPECT_EQ(w->findChild<QLineEdit*>()->text(), u"Brak pliku"_s);
        EXPECT_FALSE(ButtonCaptioned(w, u"OK"_s)->isEnabled());
        EXPECT_TRUE(w->memo()->isReadOnly());
        // A click on a disabled button does nothing, so the window must still be there and needs
        // the Anuluj click to let IniEditor return.
        QTest::mouseClick(ButtonCaptioned(w, u"OK"_s), Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(ButtonCaptioned(w, u"Anuluj"_s), Qt::LeftButton);
    });
    EXPECT_FALSE(IniEditor(u"Ini"_s, missing));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(IniEditorWindow, FailedSaveWarnsAndKeepsTheEditsOpen)
{
    QTemporaryDir gone;
    const QString lost = gone.filePath(u"lokalny.ini"_s);
    QFile f(lost);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Original);
    // Closing flushes the text to disk before the editor reads the file.
    f.close();

    MessageRecorder messages;
    ModalDriver::whenModal<TKVX_D_INIEdit>([&](TKVX_D_INIEdit* w) {
        // The folder goes only after the editor has loaded the file, so opening succeeds and the
        // save alone fails.
        ASSERT_TRUE(QDir(gone.path()).removeRecursively());
        append(w, u"nowy=1"_s);
        answerQuestion(Qt::Key_Return);
        QTest::mouseClick(ButtonCaptioned(w, u"OK"_s), Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->memo()->toPlainText().endsWith(u"nowy=1"_s));
        QTest::mouseClick(ButtonCaptioned(w, u"Anuluj"_s), Qt::LeftButton);
    });
    EXPECT_FALSE(IniEditor(u"Ini"_s, lost));
}
