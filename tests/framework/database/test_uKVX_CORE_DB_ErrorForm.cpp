/*
 * Drives the window shown when a database connection fails, and checks its texts, its settings
 * editor and its report. Some tests fill the window by hand, call Build and read the result
 * without showing it. The others go through the database tool, which runs the window modally, so a
 * callback registered with ModalDriver beforehand clicks and types while the call is blocked. What
 * must outlive the window is copied out in that callback and compared afterwards, partly against
 * the files left on disk. A read-only database file gives the window a real cause to report.
 */
#include "FbDatabase.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "database/uKVX_CORE_DB_ErrorForm.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "look/text/HtmlLabel.h"
#include "util/FormatSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kIni = "[sql]\nbaza=serwer1:C:/bazy/\n";

QByteArray onDisk(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// The window as ErrorForm fills it, not shown.
std::unique_ptr<TKVX_CORE_DB_ErrorForm> built(const QString& database, const QString& error,
                                              const QString& ini)
{
    // The database name, the error text and the ini name go in before Build, which composes the
    // explanation and the report from them.
    auto w = std::make_unique<TKVX_CORE_DB_ErrorForm>();
    w->db_filename = database;
    w->Label4->setText(error);
    w->ini_filename = ini;
    w->Build();
    return w;
}

class ErrorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ini = dir.filePath(u"serwer.ini"_s);
        // The local QFile closes at the end of SetUp, so the text is flushed before a test opens
        // the window on it.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kIni);
    }

    // Opens the window as a failed connection does and drives it.
    void show(const QString& iniFile, std::function<void(TKVX_CORE_DB_ErrorForm*)> drive)
    {
        // The driver has to be armed first: ErrorForm returns only once the window is closed, so a
        // callback registered after it would come too late. For the same reason callbacks may
        // capture the test's locals by reference.
        ModalDriver::whenModal<TKVX_CORE_DB_ErrorForm>(std::move(drive));
        KVX->DBTool->ErrorForm(u"serwer1:C:/bazy/ORVO_PLEXA.FDB"_s, u"I/O error\nplik nie istnieje"_s,
                               iniFile);
    }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // On the check box's indicator, which its left end holds.
    static void tick(QCheckBox* box)
    {
        // A plain mouseClick hits the centre of the widget, which on a wide check box can lie
        // beyond the indicator and its caption and toggle nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    QTemporaryDir dir;
    QString ini;
};

} // namespace

TEST(ErrorWindowExplanation, SetsOffTheServerAndJoinsALocalFolderAndFile)
{
    // The colon decides the split. In "serwer1:C:/bazy/..." the first one ends the server and the
    // second belongs to the drive, while in "C:/bazy/..." the single colon is the drive's and
    // there is no server.
    const struct {
        QString name, server, path, file;
    } cases[] = {
        {u"serwer1:C:/bazy/ORVO_PLEXA.FDB"_s, u"serwer1"_s, u"C:/bazy/"_s, u"ORVO_PLEXA.FDB"_s},
        {u"127.0.0.1/3051:/srv/bazy/x.fdb"_s, u"127.0.0.1/3051"_s, u"/srv/bazy/"_s, u"x.fdb"_s},
        // Local paths: nothing stands between the folder and the file.
        {u"C:/bazy/ORVO_PLEXA.FDB"_s, QString(), u"C:/bazy/"_s, u"ORVO_PLEXA.FDB"_s},
        {u"/home/jan/bazy/x.fdb"_s, QString(), u"/home/jan/bazy/"_s, u"x.fdb"_s},
    };
    for (const auto& c : cases) {
        const auto w = built(c.name, u"błąd"_s, u"/opt/serwer.ini"_s);
        const QString expected =
            (c.server.isEmpty() ? QString() : u"<font color=\"clMaroon\">%1:</font>"_s.arg(c.server)) +
            u"<font color=\"clBlue\">%1</font><font color=\"clRed\">%2</font><br>"_s.arg(c.path, c.file);
        EXPECT_TRUE(w->explanation()->miniHtml().contains(expected))
            << qPrintable(w->explanation()->miniHtml());
        // Without the markup the coloured parts must join up to the very name that was passed in.
        const QString shown = w->explanation()->plainText();
        EXPECT_TRUE(shown.contains(c.name)) << qPrintable(shown);
        EXPECT_TRUE(shown.contains(u"w pliku ini [ /opt/serwer.ini ]"_s)) << qPrintable(shown);
        EXPECT_TRUE(shown.contains(u"podana ścieżka do katalogu z bazami danych"_s)) << qPrintable(shown);
    }
}

namespace {

// Marks a file immutable (or not): then even root may not write it.
bool setImmutable(const QString& path, bool on)
{
    // Reading access is enough, since the flags are changed through ioctl and not by writing to
    // the file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // The flags are read first and a single bit is changed, so other attributes of the file
        // survive. File systems without such flags fail in the ioctl, and the function returns
        // false.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// A file nobody may write while this lives: read-only for everyone and, since
// root writes whatever the mode says, immutable too when run as root.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : m_path(path)
    {
        // The mode is changed before the file becomes immutable, because an immutable file refuses
        // a change of mode. The destructor undoes the two steps in reverse for the same reason.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (::geteuid() == 0) m_immutable = setImmutable(path, true);
    }
    ~ReadOnlyFile()
    {
        // The flag is cleared only if this object managed to set it.
        if (m_immutable) setImmutable(m_path, false);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    // A copy would lift the protection in its own destructor while the first object still counts
    // on it.
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    // Asks the system about the actual result, since setting the mode or the flag can fail without
    // an exception. Callers check this before relying on the protection.
    bool holds() const { return !QFileInfo(m_path).isWritable(); }

private:
    QString m_path;
    bool m_immutable = false;
};

} // namespace

TEST(ErrorWindowReadOnlyDatabase, NamesTheLocalFileAndSaysItIsReadOnly)
{
    TempDatabase t;
    t.db().disconnect();
    // Declared after the database, so it is destroyed first and the file is no longer immutable
    // when TempDatabase goes.
    const ReadOnlyFile readOnly(t.path());
    if (!readOnly.holds()) GTEST_SKIP() << "this file system cannot make a file read-only for root";

    QString shown, editor;
    QStringList report;
    // The texts are copied out here because the window is gone once DB_Link returns. The reject
    // call closes it and lets DB_Link go on.
    ModalDriver::whenModal<TKVX_CORE_DB_ErrorForm>([&](TKVX_CORE_DB_ErrorForm* w) {
        shown = w->explanation()->plainText();
        editor = w->iniEditor()->toPlainText();
        report = w->raport;
        w->reject();
    });
    fb::Database db(TempDatabase::params());
    // A local installation: the database's place comes from no settings file.
    EXPECT_FALSE(KVX->DBTool->DB_Link(db, t.path(), QString()));
    EXPECT_TRUE(shown.contains(t.path())) << qPrintable(shown);
    // "/:" would appear if the colon that follows a server name were put after the folder of a
    // local path.
    EXPECT_FALSE(shown.contains(u"/:"_s)) << qPrintable(shown);
    EXPECT_FALSE(shown.contains(u"w pliku ini"_s)) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(u"ścieżka lokalnej bazy danych tej kopii programu"_s)) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(u"Przyczyna: Plik bazy danych jest tylko do odczytu."_s)) << qPrintable(shown);
    // The editor's message for a file that is not found puts the name between "[ " and " ]". With
    // no ini name that would read "[  ]", which must not be shown.
    EXPECT_FALSE(editor.contains(u"[  ]"_s)) << qPrintable(editor);
    EXPECT_TRUE(report.contains(u"Przyczyna: Plik bazy danych jest tylko do odczytu. Program musi mieć prawo "
                                u"zapisu do pliku bazy danych i do jego folderu."_s))
        << qPrintable(report.join(u'\n'));
}

TEST(ErrorWindowReport, NamesProgramDatabaseErrorAndSettingsFile)
{
    for (const QString& iniFile : {u"/opt/serwer.ini"_s, QString()}) {
        const auto w = built(u"serwer1:/srv/x.fdb"_s, u"linia 1\nlinia 2"_s, iniFile);
        const QString rule(43, u'-');
        // The whole list is compared, so the order counts as well. The error's line break splits
        // it into two entries, and with no settings file the last entry stays, as "plik ini: "
        // with nothing after it.
        const QStringList expected{
            u"Raport o błędnym połączeniu wygenerowany "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s),
            u"Aplikacja: "_s + QCoreApplication::applicationFilePath(),
            u"Aplikacja usiłowała podłączyć się do bazy serwer1:/srv/x.fdb"_s,
            rule,
            u"Kod błędu:"_s,
            rule,
            u"linia 1"_s,
            u"linia 2"_s,
            rule,
            u"plik ini: "_s + iniFile,
        };
        EXPECT_EQ(w->raport, expected);
    }
}

TEST_F(ErrorWindow, LanguageLabelsSwitchTheTextsButNotTheReport)
{
    show(ini, [](TKVX_CORE_DB_ErrorForm* w) {
        // The texts as first shown differ slightly from those set by switching back to Polish:
        // here the heading ends in a blank and the button says "txt", later the blank is gone and
        // the button says "TXT".
        EXPECT_EQ(w->heading()->text(), u"Brak połączenia z bazą danych "_s);
        EXPECT_TRUE(ButtonCaptioned(w, u"Opis do pliku txt"_s));
        const QStringList report = w->raport;

        click(w->languageLabel(true));
        EXPECT_TRUE(w->langEN);
        EXPECT_EQ(w->heading()->text(), u"No database connection"_s);
        for (const QString& caption :
             {u"Descript to clipboard"_s, u"Descript to TXT file"_s, u"Edit enable"_s})
            EXPECT_TRUE(ButtonCaptioned(w, caption)) << qPrintable(caption);
        EXPECT_TRUE(w->explanation()->plainText().contains(u"The program tried to connect"_s));
        EXPECT_TRUE(w->explanation()->plainText().contains(u"the file name is added by the application"_s));
        EXPECT_EQ(w->raport, report);

        click(w->languageLabel(false));
        EXPECT_FALSE(w->langEN);
        EXPECT_EQ(w->heading()->text(), u"Brak połączenia z bazą danych"_s);
        for (const QString& caption : {u"Opis do schowka"_s, u"Opis do pliku TXT"_s, u"Odblokuj edycję"_s})
            EXPECT_TRUE(ButtonCaptioned(w, caption)) << qPrintable(caption);
        EXPECT_TRUE(w->explanation()->plainText().contains(u"Program próbował"_s));
        EXPECT_EQ(w->raport, report);
        click(ButtonCaptioned(w, u"OK"_s));
    });
}

TEST_F(ErrorWindow, UnlockedSettingsAreSavedAfterYes)
{
    // Return accepts the question and Escape declines it. The typed text has no line break at its
    // end, yet the saved file ends in one, so "port=3050" becomes "port=3050\n".
    const struct {
        const char* how;
        Qt::Key answer;
        QByteArray expected;
    } cases[] = {
        {"yes", Qt::Key_Return, kIni + "port=3050\n"},
        {"no", Qt::Key_Escape, kIni},
    };
    for (const auto& c : cases) {
        // Counted outside the callback: if no question came up, the expectations inside it would
        // never run and the case would pass unnoticed.
        int questions = 0;
        show(ini, [&](TKVX_CORE_DB_ErrorForm* w) {
            EXPECT_EQ(w->iniEditor()->toPlainText(), QString::fromUtf8(kIni));
            EXPECT_TRUE(w->iniEditor()->isReadOnly());
            ASSERT_TRUE(w->unlock()->isVisible());
            tick(w->unlock());
            EXPECT_FALSE(w->iniEditor()->isReadOnly());
            // The text ends in a line break, so the end of the document is an empty line and the
            // typed setting does not run into the one before.
            w->iniEditor()->moveCursor(QTextCursor::End);
            QTest::keyClicks(w->iniEditor(), u"port=3050"_s);
            EXPECT_TRUE(w->zmiana);
            // Armed before the click on OK, which does not return until this second modal window
            // has been answered.
            ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
                ExpectWholeTexts(*box);
                ++questions;
                EXPECT_TRUE(box->HTMLabel1->plainText().contains(u"Zmieniono plik ini. Zapisać zmiany ?"_s));
                QTest::keyClick(box, c.answer);
            });
            click(ButtonCaptioned(w, u"OK"_s));
        });
        EXPECT_EQ(questions, 1) << c.how;
        EXPECT_EQ(onDisk(ini), c.expected) << c.how;
        // Puts the starting text back, since the "yes" case has changed the file and the next case
        // expects to read kIni.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kIni);
    }
}

TEST_F(ErrorWindow, CloseButtonDiscardsEditsWithoutAsking)
{
    show(ini, [](TKVX_CORE_DB_ErrorForm* w) {
        tick(w->unlock());
        w->iniEditor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(w->iniEditor(), u"port=3050"_s);
        // No answer is prepared for a question here, because closing with X must not bring one up.
        click(ButtonCaptioned(w, u"X"_s));
    });
    EXPECT_EQ(onDisk(ini), kIni);
}

TEST_F(ErrorWindow, MissingSettingsFileCannotBeEdited)
{
    // The name lies in the test's own folder but is never created, so the last check shows that
    // closing the window does not create it either.
    const QString missing = dir.filePath(u"brak.ini"_s);
    show(missing, [&missing](TKVX_CORE_DB_ErrorForm* w) {
        EXPECT_EQ(w->iniEditor()->toPlainText(), u"Nie znaleziono pliku INI [ "_s + missing + u" ]"_s);
        EXPECT_FALSE(w->unlock()->isVisible());
        EXPECT_TRUE(w->iniEditor()->isReadOnly());
        click(ButtonCaptioned(w, u"OK"_s)); // nothing to ask
    });
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(ErrorWindow, ReportGoesToTheClipboardAndToATextFile)
{
    const QString txt = dir.filePath(u"raport.txt"_s);
    QString expected;
    show(ini, [&](TKVX_CORE_DB_ErrorForm* w) {
        expected = w->raport.join(u'\n') + u'\n';
        // Cleared so that text left from earlier cannot pass for the copied report.
        QApplication::clipboard()->clear();
        click(ButtonCaptioned(w, u"Opis do schowka"_s));
        EXPECT_EQ(QApplication::clipboard()->text(), expected);

        ModalDriver::whenModal<QFileDialog>([&txt](QFileDialog* d) {
            EXPECT_TRUE(d->nameFilters().join(u";"_s).contains(u"*.txt"_s));
            // "fileNameEdit" is the object name of the name field in Qt's own file dialog. A
            // native dialog of the platform would have no such child.
            auto* name = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_TRUE(name);
            QTest::keyClicks(name, txt);
            QTest::keyClick(name, Qt::Key_Return);
        });
        click(ButtonCaptioned(w, u"Opis do pliku txt"_s));
        // The second round cancels the dialog. The window must stay usable for the OK click, and
        // the file from the first round must keep its content.
        ModalDriver::whenModal<QFileDialog>([](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        click(ButtonCaptioned(w, u"Opis do pliku txt"_s));
        click(ButtonCaptioned(w, u"OK"_s));
    });
    EXPECT_EQ(QString::fromUtf8(onDisk(txt)), expected);
}
