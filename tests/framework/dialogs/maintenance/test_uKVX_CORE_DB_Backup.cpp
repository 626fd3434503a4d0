/*
 * Tests the database maintenance windows on real Firebird databases: backup, information, and
 * copying or packing the database files into another folder. The base fixture creates and connects
 * both databases in a temporary installation; the one derived from it adds a target folder and the
 * list of files to copy. The window tests queue a handler, call a DBTool method that opens the
 * window, and then check files on disk or stored settings besides the texts shown. The last test
 * runs a backup through a server instead of local files.
 */
#include "FbSchema.h"
#include "FirebirdServer.h"
#include "GbakRestore.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "TempInstallation.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/maintenance/uKVX_CORE_DB_Backup.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "util/uKVXL.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <quazip/quazip.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kMainFile = u"ORVO_PLEXA.FDB"_s;
const QString kPhotoFile = u"foto_base.fdb"_s;

// A local installation with both databases made and connected.
class MaintenanceWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(core.Start(false));
        // The photo database is switched on before CreateLocalDatabases runs, so that this makes
        // its file too and not just the main one.
        core.DB->Use_DataBase_Foto = true;
        core.DB->SetNewFotoBase();
        core.CFG->V.S.AppName = u"Plexa"_s;
        ASSERT_TRUE(core.Start(true));
        ASSERT_TRUE(core.DBTool->CreateLocalDatabases(kMainFile));
        ASSERT_TRUE(core.DBTool->Simple_Connect_Databases(kMainFile, QString()));
        // Drops whatever was recorded during the set-up, so tests that count messages start from
        // zero.
        messages.shown.clear();
    }
    // Ends with a slash, so file names are appended to it directly.
    QString folder() const { return inst.programFolder() + u"bazy/"_s; }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // On the check box's indicator, which its left end holds.
    static void tick(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }

    // The order of these members matters. The core is made last and destroyed first, so the
    // message recorder and the installation's folder exist for as long as it does.
    TempInstallation inst;
    MessageRecorder messages;
    TKVXCore core;
};

} // namespace

TEST(BackupFileName, IsBesideTheDatabaseWithTheTimeOfTheRun)
{
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 31));
    // The seconds are left out, so 14:07:31 becomes 14_07 and two runs within one minute get the
    // same name. Only the last extension is replaced: a.b.fdb keeps a.b, and a name without an
    // extension just gets the time and .gbk added.
    EXPECT_EQ(BackupFileName(u"C:/bazy/ORVO_PLEXA.FDB"_s, at), u"C:/bazy/ORVO_PLEXA_2024_03_05_14_07.gbk"_s);
    EXPECT_EQ(BackupFileName(u"/srv/bazy/a.b.fdb"_s, at), u"/srv/bazy/a.b_2024_03_05_14_07.gbk"_s);
    EXPECT_EQ(BackupFileName(u"/srv/bazy/baza"_s, at), u"/srv/bazy/baza_2024_03_05_14_07.gbk"_s);
}

TEST_F(MaintenanceWindows, BackupWritesRestorableFilesOfBothDatabasesAndShowsTheServersOutput)
{
    QStringList summary;
    QString output;
    ModalDriver::whenModal<TKVX_CORE_DB_Backup_Form>([&](TKVX_CORE_DB_Backup_Form* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"DataBaseBackup"_s);
        EXPECT_TRUE(
            w->findChild<QLabel*>()->text().startsWith(u"Narzędzie utworzy kopie baz danych (*.gbk)"_s));
        click(ButtonCaptioned(w, u"WYKONAJ"_s));
        // The click returns only when the whole backup is done, so the texts can be read at once.
        // They are copied out because the window is gone when the checks below run.
        summary = w->summary()->toPlainText().split(u'\n');
        output = w->output()->toPlainText();
        ASSERT_TRUE(ButtonCaptioned(w, u"Zamknij"_s)->isEnabled());
        click(ButtonCaptioned(w, u"Zamknij"_s));
    });
    core.DBTool->DataBaseBackup();

    ASSERT_EQ(summary.size(), 4) << qPrintable(summary.join(u'\n'));
    EXPECT_EQ(summary[0], u"Start generating a copy of the database "_s + kMainFile);
    EXPECT_EQ(summary[2], u"Start generating a copy of the database "_s + kPhotoFile);
    // The output memo ends with the photo database's output only.
    EXPECT_TRUE(output.contains(u"FOTOG"_s)) << qPrintable(output);
    EXPECT_FALSE(output.contains(u"KP_SYS"_s)) << qPrintable(output);

    const QStringList files = QDir(folder()).entryList({u"*.gbk"_s}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2) << qPrintable(files.join(u", "_s));
    for (int i : {1, 3}) {
        const QString line = summary[i];
        EXPECT_TRUE(line.startsWith(u"Backup file: "_s + folder())) << qPrintable(line);
        EXPECT_TRUE(line.endsWith(u".gbk generated in database directory"_s)) << qPrintable(line);
    }
    // value(0) gives an empty string when the filter finds nothing, where an index would read past
    // the end of the list.
    const QString mainBackup = folder() + files.filter(u"ORVO_PLEXA_"_s).value(0);
    EXPECT_TRUE(summary[1].contains(mainBackup));
    QTemporaryDir restored;
    // An empty answer means that the restore succeeded. Reading a row from the restored database
    // then shows that the backup carries its data and is not merely a file with the right name.
    ASSERT_EQ(RestoreWithGbak(mainBackup, restored.filePath(u"r.fdb"_s)), QString());
    EXPECT_EQ(ReadOneValue(restored.filePath(u"r.fdb"_s), u"select key1 from kp_sys where id = 1"_s).toInt(),
              10);
}

TEST_F(MaintenanceWindows, BackupErrorIsShownAndEndsTheRun)
{
    // Only the main database is pointed at a file that does not exist; the photo database could
    // still be backed up. The single summary line and the lack of any .gbk file show that the run
    // stops at the first error and does not go on to the second database.
    core.DB->BaseDataBase->setDatabaseName(folder() + u"brak.fdb"_s);
    ModalDriver::whenModal<TKVX_CORE_DB_Backup_Form>([](TKVX_CORE_DB_Backup_Form* w) {
        click(ButtonCaptioned(w, u"WYKONAJ"_s));
        EXPECT_EQ(w->summary()->toPlainText(), u"Start generating a copy of the database brak.fdb"_s);
        click(ButtonCaptioned(w, u"Zamknij"_s));
    });
    core.DBTool->DataBaseBackup();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
    EXPECT_TRUE(messages.shown[0].second.contains(folder() + u"brak.fdb"_s));
    EXPECT_TRUE(QDir(folder()).entryList({u"*.gbk"_s}, QDir::Files).isEmpty());
}

TEST_F(MaintenanceWindows, InformationShowsWhereBothDatabasesAreAndTheirSize)
{
    ModalDriver::whenModal<TKVX_CORE_DB_Info>([this](TKVX_CORE_DB_Info* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Lokalizacja baz danych Plexa"_s);
        EXPECT_TRUE(w->photoPanel()->isVisible());
        const QString files[] = {folder() + kMainFile, folder() + kPhotoFile};
        // photo also serves as the index: false picks the main file at 0, true the photo file at
        // 1.
        for (const bool photo : {false, true}) {
            EXPECT_EQ(w->name(photo)->text(), files[photo]);
            // The file of a new database holds exactly its allocated pages.
            EXPECT_EQ(w->size(photo)->text(), myFile->BajtyToStr(QFileInfo(files[photo]).size()));
        }
        // Digits grouped as Polish texts group them ("2 834 432").
        EXPECT_TRUE(w->size(false)->text().contains(u' ')) << qPrintable(w->size(false)->text());
        EXPECT_FALSE(w->size(false)->text().contains(u','));
        auto* copy = w->photoPanel()->findChild<QAbstractButton*>();
        // Emptied first, so that a text left from before cannot pass for the copied path.
        QApplication::clipboard()->clear();
        click(copy);
        EXPECT_EQ(QApplication::clipboard()->text(), files[1]);
        click(ButtonCaptioned(w, u"OK"_s));
    });
    core.DBTool->DataBaseInfo();
}

// Adds a target folder to the connected databases. Its path is written to the settings before the
// window opens, so the window starts with it filled in. Slots 1 and 2 of bazy_do_kopiowania hold
// the two real files, and tests put a missing file's name into slot 3 to make an action fail.
class CopyWindow : public MaintenanceWindows {
protected:
    void SetUp() override
    {
        // Comes first, because the lines below use the core's settings and its DBTool.
        MaintenanceWindows::SetUp();
        target = QDir(out.path()).canonicalPath();
        core.CFG->A.AppIniFile->writeString(u"kopia_bazy"_s, u"pth"_s, target);
        core.DBTool->bazy_do_kopiowania[1] = kMainFile;
        core.DBTool->bazy_do_kopiowania[2] = kPhotoFile;
    }
    void run(std::function<void(TKVX_CORE_DB_Backup_CopyFile_Form*)> drive)
    {
        // The handler clicks OK after drive has returned, so drive must leave the window open.
        ModalDriver::whenModal<TKVX_CORE_DB_Backup_CopyFile_Form>(
            [drive](TKVX_CORE_DB_Backup_CopyFile_Form* w) {
                ExpectWholeTexts(*w);
                drive(w);
                click(ButtonCaptioned(w, u"OK"_s));
            });
        core.DBTool->DataBaseBackupCopyFile();
    }
    static void copy(QWidget* w) { click(ButtonCaptioned(w, u"Skopiuj plik(i) do wybranej lokalizacji"_s)); }
    static void pack(QWidget* w)
    {
        click(ButtonCaptioned(w, u"Spakuj plik(i) i zapisz archiwum w wybranej lokalizacji"_s));
    }
    QStringList zipEntries(const QString& file)
    {
        QuaZip zip(file);
        // The marker keeps an archive that cannot be opened apart from one without entries.
        return zip.open(QuaZip::mdUnzip) ? zip.getFileNameList() : QStringList{u"<no archive>"_s};
    }

    // Puts a file into the target folder in place of a copy left by an earlier run.
    void writeTarget(const QString& name, const QByteArray& bytes)
    {
        QFile f(target + u"/"_s + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray targetFile(const QString& name) const
    {
        QFile f(target + u"/"_s + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }

    QTemporaryDir out;
    QString target;
};

TEST_F(CopyWindow, CopiesTheFilesAndNamesTheOnesItCouldNot)
{
    core.DBTool->bazy_do_kopiowania[3] = u"brak.fdb"_s;
    // An older copy under the same name must give way to the new one.
    writeTarget(kMainFile, "stara kopia");
    run([this](TKVX_CORE_DB_Backup_CopyFile_Form* w) {
        EXPECT_EQ(w->status()->text(), u"--"_s);
        EXPECT_EQ(w->database_path, folder());
        EXPECT_EQ(w->target()->vString(), target);
        copy(w);
        // Only the file that failed is named; the two others are copied all the same.
        EXPECT_EQ(w->status()->text(), u"Nie skopiowano plików: brak.fdb"_s);
    });
    // The main file's place held just the 11 bytes of "stara kopia" before, so the size of the
    // database file shows that it was replaced.
    for (const QString& file : {kMainFile, kPhotoFile})
        EXPECT_EQ(QFileInfo(target + u"/"_s + file).size(), QFileInfo(folder() + file).size())
            << qPrintable(file);

    // An empty slot is passed over and not reported as a missing file, so the status now tells of
    // full success.
    core.DBTool->bazy_do_kopiowania[3].clear();
    run([](TKVX_CORE_DB_Backup_CopyFile_Form* w) {
        copy(w);
        EXPECT_EQ(w->status()->text(), u"Pliki skopiowane"_s);
    });
}

TEST_F(CopyWindow, MissingTargetFolderStopsBothActions)
{
    // Replaces the path set by SetUp with a subfolder that is not created anywhere in this test.
    core.CFG->A.AppIniFile->writeString(u"kopia_bazy"_s, u"pth"_s, target + u"/brak"_s);
    QStringList boxes;
    run([&boxes](TKVX_CORE_DB_Backup_CopyFile_Form* w) {
        for (const bool packing : {false, true}) {
            // Queued anew for each action, since both bring up a box of their own, and before the
            // action, which does not return until its box is answered.
            ModalDriver::whenModal<TKVX_D_DBOX>([&boxes](TKVX_D_DBOX* box) {
                ExpectWholeTexts(*box);
                boxes << box->HTMLabel1->plainText();
                QTest::keyClick(box, Qt::Key_Return);
            });
            packing ? pack(w) : copy(w);
        }
        EXPECT_EQ(w->status()->text(), u"--"_s);
    });
    // The two texts differ only in the three spaces at the end of the packing one, so they are
    // compared untrimmed to show that each action brought up its own box.
    EXPECT_EQ(boxes, QStringList({u"Nie znalazłem wskazanego katalogu"_s,
                                  u"Nie znalazłem wskazanego katalogu   "_s}));
}

TEST_F(CopyWindow, PacksTheFilesIntoAZipUnderBaza)
{
    // The archive's name is the base, then the time if wanted, then .zip. At 14:07 on 5 March 2024
    // the base kopia_ would give kopia_2024_03_05_14_07.zip, and without a base the time stands
    // alone. With the time switched off, kopia gives kopia.zip.
    const struct {
        QString base;
        bool withTime;
    } cases[] = {{u"kopia_"_s, true}, {u"kopia"_s, false}, {QString(), true}};
    for (const auto& c : cases) {
        core.DBTool->bazy_do_kopiowania_aFileName = c.base;
        QString status;
        run([&](TKVX_CORE_DB_Backup_CopyFile_Form* w) {
            // The time option is on whenever the window opens, even after a run that switched it
            // off, so one click turns it off.
            if (!c.withTime) tick(w->withTime());
            pack(w);
            status = w->status()->text();
            EXPECT_EQ(w->progress()->value(), w->progress()->maximum());
        });
        const QString prefix = u"Archiwum zapisane do pliku "_s;
        ASSERT_TRUE(status.startsWith(prefix)) << qPrintable(status);
        const QString name = status.mid(prefix.size());
        const QString timeText = u"\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}"_s;
        // A pattern is used because the minute of the run is not known beforehand. The base is
        // escaped to be matched literally, and the anchors rule out anything before or after the
        // name.
        const QRegularExpression expected(u"^"_s + QRegularExpression::escape(c.base) +
                                          (c.withTime ? timeText : QString()) + u"\\.zip$"_s);
        EXPECT_TRUE(expected.match(name).hasMatch()) << qPrintable(name);
        QStringList entries = zipEntries(target + u"/"_s + name);
        // The order of the entries in the archive is left open, so they are sorted before the
        // comparison.
        entries.sort();
        EXPECT_EQ(entries, QStringList({u"baza/"_s + kMainFile, u"baza/"_s + kPhotoFile}));
        QFile::remove(target + u"/"_s + name);
    }
}

TEST_F(CopyWindow, AFailedCopyKeepsTheOlderCopyWhole)
{
    // The file is gone from the database folder; its older copy is all the
    // user has left.
    core.DBTool->bazy_do_kopiowania[3] = u"brak.fdb"_s;
    const QByteArray older = "stara kopia bazy";
    writeTarget(u"brak.fdb"_s, older);
    run([](TKVX_CORE_DB_Backup_CopyFile_Form* w) {
        copy(w);
        EXPECT_EQ(w->status()->text(), u"Nie skopiowano plików: brak.fdb"_s);
    });
    EXPECT_EQ(targetFile(u"brak.fdb"_s), older);
    // Hidden files are listed too, so a partly written file left behind would show up here.
    // Sorting by name puts capitals before small letters, which is why ORVO_PLEXA.FDB comes ahead
    // of brak.fdb.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({kMainFile, u"brak.fdb"_s, kPhotoFile}));
}

TEST_F(CopyWindow, PackingFailureIsShownAndKeepsTheOlderArchive)
{
    core.DBTool->bazy_do_kopiowania_aFileName = u"kopia"_s;
    core.DBTool->bazy_do_kopiowania[3] = u"brak.fdb"_s;
    // Packing is all or nothing: one unreadable file prevents the whole archive, whereas copying
    // carries on with the remaining files.
    run([this](TKVX_CORE_DB_Backup_CopyFile_Form* w) {
        // Without the time the name is always kopia.zip, so the second run below aims at the very
        // file that is already there.
        tick(w->withTime());
        pack(w);
        EXPECT_EQ(w->status()->text(),
                  u"Nie zapisano archiwum kopia.zip: nie można odczytać pliku "_s + folder() + u"brak.fdb"_s);
    });
    // The failed run must not leave a partial archive under the final name.
    EXPECT_FALSE(QFile::exists(target + u"/kopia.zip"_s));

    const QByteArray older = "starsze archiwum";
    // The same failure again, this time with an older archive in place, which must keep its bytes.
    writeTarget(u"kopia.zip"_s, older);
    run([](TKVX_CORE_DB_Backup_CopyFile_Form* w) {
        tick(w->withTime());
        pack(w);
    });
    EXPECT_EQ(targetFile(u"kopia.zip"_s), older);
    // The listing takes in hidden files, so it also shows that no temporary file stays behind.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList{u"kopia.zip"_s});
}

TEST_F(CopyWindow, RemembersTheChosenFolder)
{
    // The dialog chooses among existing folders, so this one is made first.
    ASSERT_TRUE(QDir(target).mkdir(u"nowe"_s));
    run([this](TKVX_CORE_DB_Backup_CopyFile_Form* w) {
        // Queued inside the copy window's handler, because the dialog opens on top of that window
        // and the button click below waits until it is answered.
        ModalDriver::whenModal<QFileDialog>([](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
            ASSERT_TRUE(name);
            QTest::keyClicks(name, u"nowe"_s);
            QTest::keyClick(name, Qt::Key_Return);
        });
        click(w->target()->button());
        EXPECT_EQ(w->target()->vString(), target + u"/nowe"_s);
    });
    EXPECT_EQ(core.CFG->A.AppIniFile->readString(u"kopia_bazy"_s, u"pth"_s), target + u"/nowe"_s);
    // A second window shows that the folder is read back from the settings and was not merely kept
    // by the first one.
    run([this](TKVX_CORE_DB_Backup_CopyFile_Form* w) {
        EXPECT_EQ(w->target()->vString(), target + u"/nowe"_s);
    });
}

// A network installation whose log-on is the server's own administrator
// password, set in the installation settings: the backup must log on with it.
TEST(NetworkBackup, RunsOnTheServerWithTheInstallationsLogOn)
{
    FirebirdServer server;
    ASSERT_TRUE(server.start()) << qPrintable(server.errorText());
    TempInstallation inst;
    // Has to be in place before the core starts, because it names the server folder that makes
    // this a network installation.
    inst.writeFile(u"program/serwer.ini"_s, "[sql]\nbaza=" + server.serverFolder().toUtf8() + "\n");
    MessageRecorder messages;
    TKVXCore core;
    ASSERT_TRUE(core.Start(false));
    // The log-on is stored before the second start, and DataBaseBackup gets none as an argument,
    // so these settings are its only source for it.
    core.CFG->A.AppIniFile->writeString(u"sql_key"_s, u"login"_s, FirebirdServer::user());
    core.CFG->A.AppIniFile->writeString(u"sql_key"_s, u"password"_s, server.password());
    core.CFG->V.SetAppEnv(QString(), true);
    ASSERT_TRUE(core.Start(true));
    {
        // Creates just the main database on the server, through its remote name. The inner scope
        // ends db before the database is connected for the test itself.
        const auto db = core.DBTool->createDB();
        db->setDatabaseName(server.remoteName(kMainFile));
        fb::CreateDatabaseFromScripts(*db, fb::MainSchemaScripts());
    }
    ASSERT_TRUE(core.DBTool->Simple_Connect_Databases(kMainFile, QString()));

    QStringList summary;
    ModalDriver::whenModal<TKVX_CORE_DB_Backup_Form>([&summary](TKVX_CORE_DB_Backup_Form* w) {
        QTest::mouseClick(ButtonCaptioned(w, u"WYKONAJ"_s), Qt::LeftButton);
        summary = w->summary()->toPlainText().split(u'\n');
        EXPECT_FALSE(w->output()->toPlainText().isEmpty());
        QTest::mouseClick(ButtonCaptioned(w, u"Zamknij"_s), Qt::LeftButton);
    });
    core.DBTool->DataBaseBackup();
    EXPECT_TRUE(messages.shown.empty());
    // Two lines and not four, since this installation has no photo database.
    ASSERT_EQ(summary.size(), 2) << qPrintable(summary.join(u'\n'));
    // The file is looked for in the server's own database folder, and the summary names it by that
    // path and not by the remote name used to connect.
    const QStringList files = QDir(server.databaseFolder()).entryList({u"ORVO_PLEXA_*.gbk"_s}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(summary[1], u"Backup file: "_s + server.databaseFolder() + files[0] +
                              u" generated in database directory"_s);
    QTemporaryDir restored;
    // As with the local backup, the proof is that the file can be restored.
    ASSERT_EQ(RestoreWithGbak(server.databaseFolder() + files[0], restored.filePath(u"r.fdb"_s)), QString());
}
