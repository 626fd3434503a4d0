#pragma once

// The maintenance windows of the database layer: the server-side backup, the
// copy of the database files and where the databases are and how large.

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class TKVXCore;
class TMultiEdit;
class TXiButton;

namespace fb {
class Database;
}

// The time of a run in file names: "2024_03_05_14_07".
QString BackupTimeText(const QDateTime& at);
// The backup file of a database, beside it on its server: its folder, its file
// name without the extension, "_", the time text and ".gbk".
QString BackupFileName(const QString& databasePath, const QDateTime& at);

// Has the database server write a backup of the main database and, when used,
// of the photo database next to the database files, showing the server's
// output as it comes.
class TKVX_CORE_DB_Backup_Form : public QDialog {
    Q_OBJECT
public:
    explicit TKVX_CORE_DB_Backup_Form(TKVXCore& core, QWidget* parent = nullptr);

    // "Wykonaj".
    void Execute();

    QPlainTextEdit* output() const { return m_output; }
    QPlainTextEdit* summary() const { return m_summary; }

private:
    // False, after reporting the error, when the backup failed.
    bool backUp(fb::Database& db, const QDateTime& at);

    TKVXCore& m_core;
    QPlainTextEdit* m_output;
    QPlainTextEdit* m_summary;
    TXiButton* m_execute;
    TXiButton* m_close;
};

// Copies the database files the application named (TKVX_DBTool's
// bazy_do_kopiowania) into a folder of the user's choice, or packs them there
// into one ZIP archive.
class TKVX_CORE_DB_Backup_CopyFile_Form : public QDialog {
    Q_OBJECT
public:
    explicit TKVX_CORE_DB_Backup_CopyFile_Form(TKVXCore& core, QWidget* parent = nullptr);

    void CopyFiles();
    void PackFiles();

    TMultiEdit* target() const { return m_target; }
    QCheckBox* withTime() const { return m_withTime; }
    QLabel* status() const { return m_status; }
    QProgressBar* progress() const { return m_progress; }

    bool first = false; // the window was activated once
    QString database_path;

protected:
    bool event(QEvent* event) override;

private:
    void chooseFolder();
    // The entries' full names, without any "localhost:".
    QList<std::pair<QString, QString>> sources() const;

    TKVXCore& m_core;
    TMultiEdit* m_target;
    QCheckBox* m_withTime;
    QLabel* m_status;
    QProgressBar* m_progress;
};

// Where the main and photo databases are and how much room their files take.
class TKVX_CORE_DB_Info : public QDialog {
    Q_OBJECT
public:
    explicit TKVX_CORE_DB_Info(TKVXCore& core, QWidget* parent = nullptr);

    QLineEdit* name(bool photo) const { return photo ? m_photoName : m_mainName; }
    QLabel* size(bool photo) const { return photo ? m_photoSize : m_mainSize; }
    QWidget* photoPanel() const { return m_photoPanel; }

private:
    QWidget* makePanel(const QString& caption, fb::Database* db, QLineEdit*& name, QLabel*& size);

    QLineEdit* m_mainName = nullptr;
    QLabel* m_mainSize = nullptr;
    QLineEdit* m_photoName = nullptr;
    QLabel* m_photoSize = nullptr;
    QWidget* m_photoPanel = nullptr;
};
