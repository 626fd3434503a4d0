/*
 * Backs up the program's databases through the server, copies or packs their files into a chosen
 * folder, and shows their names and sizes. The three TKVX_DBTool methods each run one modal window
 * on the shared core object. The backup window works on the open databases' connection settings,
 * while the copy window works on plain files listed in DBTool. Long work runs in the window's own
 * thread and lets events through between steps, so the display keeps up.
 */
#include "dialogs/maintenance/uKVX_CORE_DB_Backup.h"

#include "FbDatabase.h"
#include "FbService.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"
#include "phrases/uKVX_Lang.h"
#include "util/IniFile.h"
#include "util/uKVXL.h"
#include "util/uKVXL_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

// Section and key under which the chosen target folder is remembered; the copy window reads and
// writes it by the same pair.
const QString kCopySection = QStringLiteral("kopia_bazy");
const QString kCopyKey = QStringLiteral("pth");
const QString kLocalServerPrefix = QStringLiteral("localhost:");

// The folder part of a name, up to and including its last '/' (or '\').
QString folderOf(const QString& name)
{
    // A missing separator gives -1, so the larger index is the last separator of either kind. In
    // "C:\db\main.fdb" that is 5 and the folder is "C:\db\"; with no separator the cut is -1 and
    // the folder is empty.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.left(cut + 1);
}

// The rest after folderOf, so the two parts joined give the name again; a name without a folder
// comes back whole.
QString fileOf(const QString& name)
{
    return name.mid(folderOf(name).size());
}

// The stretch pushes the buttons to the right. The bar has no parent until the caller adds it to a
// layout.
QHBoxLayout* buttonBar(std::initializer_list<QWidget*> buttons)
{
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    for (QWidget* b : buttons)
        bar->addWidget(b);
    return bar;
}

TXiButton* makeButton(const QString& caption, QWidget* parent)
{
    auto* b = new TXiButton(parent);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

// Handles all waiting events, not just painting, so other handlers of the program may run before
// this returns.
void letWindowsRepaint()
{
    QCoreApplication::processEvents();
}

} // namespace

// Every field has a fixed width and the hour runs to 24, so names ending in it sort by time. It
// goes down to the minute only: two calls within one minute give the same text.
QString BackupTimeText(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyy_MM_dd_hh_mm"));
}

// Keeps the folder and replaces the extension: "/data/shop.fdb" becomes "/data/shop_", the time
// and ".gbk". The dot is looked for in the file part alone, so a dot in a folder's name does no
// harm, and a file without one keeps its full name.
QString BackupFileName(const QString& databasePath, const QDateTime& at)
{
    const QString file = fileOf(databasePath);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return folderOf(databasePath) + (dot < 0 ? file : file.left(dot)) + QLatin1Char('_') +
           BackupTimeText(at) + QStringLiteral(".gbk");
}

void TKVX_DBTool::DataBaseBackup() const
{
    TKVX_CORE_DB_Backup_Form window(m_core);
    window.exec();
}

void TKVX_DBTool::DataBaseBackupCopyFile() const
{
    TKVX_CORE_DB_Backup_CopyFile_Form window(m_core);
    window.exec();
}

void TKVX_DBTool::DataBaseInfo() const
{
    TKVX_CORE_DB_Info window(m_core);
    window.exec();
}

// --- backup ------------------------------------------------------------------

TKVX_CORE_DB_Backup_Form::TKVX_CORE_DB_Backup_Form(TKVXCore& core, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_core(core)
{
    setWindowTitle(QStringLiteral("DataBaseBackup"));
    resize(640, 480);
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Narzędzie utworzy kopie baz^L179"), this);
    heading->setWordWrap(true);
    column->addWidget(heading);
    m_output = new QPlainTextEdit(this);
    m_output->setReadOnly(true);
    m_output->setFixedHeight(200);
    column->addWidget(m_output);
    m_summary = new QPlainTextEdit(this);
    m_summary->setReadOnly(true);
    column->addWidget(m_summary, 1);
    m_execute = makeButton(QStringLiteral("Wykonaj^L173"), this);
    m_close = makeButton(QStringLiteral("Zamknij^L9"), this);
    column->addLayout(buttonBar({m_execute, m_close}));
    connect(m_execute, &TXiButton::clicked, this, &TKVX_CORE_DB_Backup_Form::Execute);
    connect(m_close, &TXiButton::clicked, this, &QDialog::accept);
    // Comes last because it works on the captions of widgets that must already exist, such as
    // those ending in ^L and a number.
    nlang->FormCaptions(this);
}

void TKVX_CORE_DB_Backup_Form::Execute()
{
    // The server's output lets other handlers run: a second start must wait.
    m_execute->setEnabled(false);
    m_close->setEnabled(false);
    m_output->clear();
    m_summary->clear();
    letWindowsRepaint();
    // Taken once, so the backups of both databases carry the same time in their names however long
    // the first one takes.
    const QDateTime at = QDateTime::currentDateTime();
    const TKVX_DBDB& DB = *m_core.DB;
    // The photo database follows only when the main one succeeded, its use is switched on and it
    // is there. The server output is cleared between the two, while the summary keeps the lines of
    // both.
    if (backUp(*DB.BaseDataBase, at) && DB.Use_DataBase_Foto && DB.FOTODataBase) {
        m_output->clear();
        backUp(*DB.FOTODataBase, at);
    }
    m_execute->setEnabled(true);
    m_close->setEnabled(true);
}

// Reports its own failure to the user and the log; the false it returns just tells Execute not to
// go on.
bool TKVX_CORE_DB_Backup_Form::backUp(fb::Database& db, const QDateTime& at)
{
    const QString name = db.databaseName();
    const QString server = DatabaseServer(name);
    // The service gets the server and the path separately. With a server,
    // "localhost:/data/shop.fdb" gives "/data/shop.fdb"; without one the name is used whole, so
    // that the colon of a drive letter is not taken for the end of a server name.
    const QString path = server.isEmpty() ? name : name.mid(name.indexOf(QLatin1Char(':')) + 1);
    m_summary->appendPlainText(QStringLiteral("Start generating a copy of the database ") + fileOf(path));
    const QString backupFile = BackupFileName(path, at);
    // The log-on the program connects with, so that the installation's own
    // settings decide who may back up.
    fb::Service service(db.params());
    try {
        service.attach(server);
        // Called with each line of output; letting events through here is what makes the lines
        // appear while the backup is still running.
        service.backup(path, backupFile, [this](const QString& line) {
            m_output->appendPlainText(line);
            letWindowsRepaint();
        });
    } catch (const fb::DbError& e) {
        // The connection to the service is given up before the failure is reported. The summary
        // then holds just the start line for this database, without the line naming a backup file.
        service.detach();
        qCWarning(lcDb).noquote() << "Kopia bazy" << name << "nie powiodła się:" << e.message();
        // Both the name and the server's message are foreign text inside markup, so they are
        // escaped.
        ShowMessage(MessageKind::Stop, QStringLiteral("<b>Nie można wykonać kopii bazy danych</b><br><br>"
                                                      "Baza danych: <b>%1</b><br>Przyczyna: %2")
                                           .arg(MiniHtml::Escape(name), MiniHtml::Escape(e.message())));
        return false;
    }
    m_summary->appendPlainText(QStringLiteral("Backup file: ") + backupFile +
                               QStringLiteral(" generated in database directory"));
    return true;
}

// --- copy --------------------------------------------------------------------

TKVX_CORE_DB_Backup_CopyFile_Form::TKVX_CORE_DB_Backup_CopyFile_Form(TKVXCore& core, QWidget* parent)
    : QDialog(parent), m_core(core)
{
    setWindowTitle(QStringLiteral("Kopiowani plików baz danych"));
    resize(520, 260);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Katalog do którego zostaną skopiowane bazy"), this));
    m_target = new TMultiEdit(this);
    column->addWidget(m_target);
    m_withTime = new QCheckBox(QStringLiteral("Nazwę archiwum uzupełnij datą i godziną"), this);
    m_withTime->setChecked(true);
    column->addWidget(m_withTime);
    auto* copy = makeButton(QStringLiteral("Skopiuj plik(i) do wybranej lokalizacji"), this);
    auto* pack = makeButton(QStringLiteral("Spakuj plik(i) i zapisz archiwum w wybranej lokalizacji"), this);
    column->addWidget(copy);
    column->addWidget(pack);
    m_status = new QLabel(QStringLiteral("--"), this);
    m_status->setFrameShape(QFrame::Panel);
    m_status->setWordWrap(true);
    column->addWidget(m_status);
    m_progress = new QProgressBar(this);
    m_progress->setValue(0);
    column->addWidget(m_progress);
    auto* ok = makeButton(QStringLiteral("OK"), this);
    column->addLayout(buttonBar({ok}));
    connect(m_target, &TMultiEdit::OnButtonClick, this, &TKVX_CORE_DB_Backup_CopyFile_Form::chooseFolder);
    connect(copy, &TXiButton::clicked, this, &TKVX_CORE_DB_Backup_CopyFile_Form::CopyFiles);
    connect(pack, &TXiButton::clicked, this, &TKVX_CORE_DB_Backup_CopyFile_Form::PackFiles);
    connect(ok, &TXiButton::clicked, this, &QDialog::accept);
}

// Loads the database folder and the remembered target on the first activation only; first turns
// true once that is done. Without the check, coming back from another window would overwrite a
// folder the user has just entered.
bool TKVX_CORE_DB_Backup_CopyFile_Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !first) {
        first = true;
        // Still carries the server prefix when the database name has one, for instance
        // "localhost:/data/"; sources takes it off.
        database_path = folderOf(m_core.DB->BaseDataBase->databaseName());
        m_target->writevstring(m_core.CFG->A.AppIniFile->readString(kCopySection, kCopyKey));
    }
    return QDialog::event(event);
}

// The picker starts in the folder now in the field. A cancel changes neither the field nor the
// setting, while a choice is written to the settings at once, whether or not anything is copied
// afterwards.
void TKVX_CORE_DB_Backup_CopyFile_Form::chooseFolder()
{
    const QString folder = m_core.D->GetFolder(m_target->vString(), windowTitle(),
                                               QStringLiteral("Katalog do którego zostaną skopiowane bazy"));
    if (folder.isEmpty()) return;
    m_target->writevstring(folder);
    m_core.CFG->A.AppIniFile->writeString(kCopySection, kCopyKey, folder);
}

// Pairs each listed file's name, used for the copy or the archive entry, with the path to read it
// from. It relies on database_path, so the window must have been activated before. An entry
// "shop.fdb" with the folder "localhost:/data/" gives the path "/data/shop.fdb".
QList<std::pair<QString, QString>> TKVX_CORE_DB_Backup_CopyFile_Form::sources() const
{
    QList<std::pair<QString, QString>> files;
    const auto& entries = m_core.DBTool->bazy_do_kopiowania;
    // The entries are counted from 1 to 10; element 0 is not looked at, and empty ones are left
    // out.
    for (int i = 1; i <= 10; ++i)
        if (!entries[i].isEmpty())
            files.append(
                {entries[i],
                 QString(database_path + entries[i]).remove(kLocalServerPrefix, Qt::CaseInsensitive)});
    return files;
}

void TKVX_CORE_DB_Backup_CopyFile_Form::CopyFiles()
{
    const QString target = m_target->vString();
    // An empty name is tested by itself, before the file system is asked, so it gets the same
    // message as a folder that is not there.
    if (target.isEmpty() || !QFileInfo(target).isDir()) {
        m_core.D->OK_Stop(QStringLiteral("Nie znalazłem wskazanego katalogu"));
        return;
    }
    m_status->setText(QStringLiteral("Rozpoczynam kopiowanie plików"));
    letWindowsRepaint();
    QStringList failed;
    // A file that fails does not stop the others: its name is collected and the copying goes on.
    // Packing differs, as one failure there gives up the whole archive.
    for (const auto& [entry, source] : sources()) {
        if (!CopyFileOver(source, QDir(target).filePath(entry))) failed << entry;
    }
    // A file left out must not pass for a copy the user can rely on.
    m_status->setText(failed.isEmpty()
                          ? QStringLiteral("Pliki skopiowane")
                          : QStringLiteral("Nie skopiowano plików: ") + failed.join(QStringLiteral(", ")));
}

// Any failure sets a text in failure, and the later steps check it, so the first cause is the one
// shown. The archive takes its final name only at the commit, after every file and the archive's
// directory have been written.
void TKVX_CORE_DB_Backup_CopyFile_Form::PackFiles()
{
    const QString target = m_target->vString();
    if (target.isEmpty() || !QFileInfo(target).isDir()) {
        m_core.D->InfoBox(QStringLiteral("Nie znalazłem wskazanego katalogu   "));
        return;
    }
    m_status->setText(QStringLiteral("Kompresuje archiwum"));
    letWindowsRepaint();
    // The time follows the configured name with nothing between them. Without the tick the name is
    // the same each time, so a new archive replaces the previous one.
    const QString name = m_core.DBTool->bazy_do_kopiowania_aFileName +
                         (m_withTime->isChecked() ? BackupTimeText(QDateTime::currentDateTime()) : QString());
    const QString archiveFile = QDir(target).filePath(name + QStringLiteral(".zip"));
    const auto files = sources();
    // Added up in 64 bits and divided afterwards: 5000000000 bytes become 4882812 on the bar. A
    // missing file counts as 0, and the range is at least 1 because QProgressBar shows a range of
    // 0 to 0 as a busy sign.
    qint64 total = 0;
    for (const auto& file : files)
        total += QFileInfo(file.second).size();
    // The bar counts kilobytes: a database file passes the bar's int range.
    m_progress->setRange(0, int(std::max<qint64>(1, total / 1024)));
    m_progress->setValue(0);

    // The archive is written beside the older one, which it replaces only
    // once it is whole.
    QString failure;
    {
        // QSaveFile writes to a temporary file and drops it when destroyed without a commit, so
        // leaving this block after a failure keeps the older archive. It is declared before the
        // zip, which uses it and must be destroyed first.
        QSaveFile file(archiveFile);
        QuaZip zip(&file);
        // By default closing the zip also closes its device, but a QSaveFile must not be closed
        // directly: it has to stay open until commit.
        zip.setAutoClose(false);
        if (!file.open(QIODevice::WriteOnly) || !zip.open(QuaZip::mdCreate))
            failure = QStringLiteral("nie można utworzyć pliku archiwum");
        qint64 done = 0;
        for (const auto& [entry, source] : files) {
            // Covers an archive that could not be created as well as a failure in the file before.
            if (!failure.isEmpty()) break;
            QFile in(source);
            // Made anew for each file, since a zip can have just one entry open for writing at a
            // time.
            QuaZipFile out(&zip);
            if (!in.open(QIODevice::ReadOnly)) {
                failure = QStringLiteral("nie można odczytać pliku ") + source;
                break;
            }
            // Each file goes into the folder "baza" of the archive, so "shop.fdb" is stored as
            // "baza/shop.fdb". The source path is given so that the entry takes over the file's
            // time.
            if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("baza/") + entry, source))) {
                failure = QStringLiteral("nie można zapisać archiwum");
                break;
            }
            // The callback adds up the bytes across all files, so the bar runs once over the whole
            // job and does not start again for each file.
            const bool copied = CopyAll(in, out, [&](qint64 bytes) {
                done += bytes;
                m_progress->setValue(int(done / 1024));
                letWindowsRepaint();
            });
            // Closed by hand before the error is read: closing finishes the entry and can itself
            // fail, which the destructor could not report.
            out.close();
            if (!copied || out.getZipError() != 0) failure = QStringLiteral("nie można zapisać archiwum");
        }
        // Closing writes the archive's directory, so it must come before the commit. It is done
        // after a failure too, as long as the zip was opened.
        if (zip.isOpen()) zip.close();
        // The commit stands last in the condition, so it is reached only when everything before
        // went well; it is the step that replaces the older archive, and its own failure is
        // reported as well.
        if (failure.isEmpty() && (zip.getZipError() != 0 || !file.commit()))
            failure = QStringLiteral("nie można zapisać archiwum");
    }
    if (!failure.isEmpty()) {
        m_status->setText(QStringLiteral("Nie zapisano archiwum ") + name + QStringLiteral(".zip: ") +
                          failure);
        return;
    }
    // Rounding down can leave the bar short of its end: with less than a kilobyte in all, the
    // value stays 0 and the maximum is 1.
    m_progress->setValue(m_progress->maximum());
    m_status->setText(QStringLiteral("Archiwum zapisane do pliku ") + name + QStringLiteral(".zip"));
}

// --- information -------------------------------------------------------------

TKVX_CORE_DB_Info::TKVX_CORE_DB_Info(TKVXCore& core, QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(core.LANG->fraza(175) + QLatin1Char(' ') + core.CFG->V.S.AppName);
    auto* column = new QVBoxLayout(this);
    column->addWidget(makePanel(QStringLiteral("Głowna baza programu^L176"), core.DB->BaseDataBase.get(),
                                m_mainName, m_mainSize));
    // The panel is built even when the photo database is not used, with a null database, so that
    // its edit and label pointers are set; it is then hidden.
    m_photoPanel = makePanel(QStringLiteral("Baza grafik^L177"),
                             core.DB->Use_DataBase_Foto ? core.DB->FOTODataBase.get() : nullptr, m_photoName,
                             m_photoSize);
    m_photoPanel->setVisible(core.DB->Use_DataBase_Foto && core.DB->FOTODataBase);
    column->addWidget(m_photoPanel);
    auto* ok = makeButton(QStringLiteral("OK^L3"), this);
    column->addLayout(buttonBar({ok}));
    connect(ok, &TXiButton::clicked, this, &QDialog::accept);
    // Done before the size is fixed, so that adjustSize measures the captions as they will be
    // shown.
    nlang->FormCaptions(this);
    setFixedWidth(560);
    adjustSize();
}

// Creates the widgets and hands the edit and the label back through name and size. With a null db
// both stay empty, and the copy button then puts an empty text on the clipboard.
QWidget* TKVX_CORE_DB_Info::makePanel(const QString& caption, fb::Database* db, QLineEdit*& name,
                                      QLabel*& size)
{
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(caption, panel), 0, 0);
    name = new QLineEdit(panel);
    name->setReadOnly(true);
    grid->addWidget(name, 0, 1);
    auto* copy = new QToolButton(panel);
    copy->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    copy->setToolTip(QStringLiteral("Kopiuj"));
    grid->addWidget(copy, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Rozmiar pliku^L178"), panel), 1, 0);
    size = new QLabel(panel);
    grid->addWidget(size, 1, 1);
    // The lambda keeps its own copy of the pointer, as the reference parameter is gone by the time
    // the button is clicked. The text is read at the click.
    QLineEdit* edit = name;
    connect(copy, &QToolButton::clicked, this, [edit] { QApplication::clipboard()->setText(edit->text()); });
    if (db) {
        // Set before the size is asked for, so a failing query leaves the name shown and just the
        // size empty.
        name->setText(db->databaseName());
        try {
            size->setText(myFile->BajtyToStr(db->allocatedSize()));
        } catch (const fb::DbError& e) {
            // Not connected: the name is still worth showing.
            qCWarning(lcDb).noquote() << "Rozmiar bazy" << db->databaseName() << "-" << e.message();
        }
    }
    return panel;
}
