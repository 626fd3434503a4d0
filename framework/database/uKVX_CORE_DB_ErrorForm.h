#pragma once

#include <QDialog>
#include <QStringList>

class HtmlLabel;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class TXiButton;

// Shown in place of a bare message when a database cannot be opened: the name
// of the database split into server, folder and file, the access layer's error
// text, the settings file that holds the database location (which the user may
// correct here) and a plain-text report for support. Its own texts switch
// between Polish and English; the report stays Polish.
class TKVX_CORE_DB_ErrorForm : public QDialog {
    Q_OBJECT
public:
    explicit TKVX_CORE_DB_ErrorForm(QWidget* parent = nullptr);

    // Fills the window from the fields and Label4's error text.
    void Build();
    // The explanation of where the database name came from, in the shown language.
    void htmldisp();

    bool zmiana = false; // the settings text in the editor was changed
    bool langEN = false;
    QString db_filename;
    QString ini_filename;
    QString opis_deklaracji; // the explanation of mode 2
    // Where the log-on is kept, when the server refused it (or it could not
    // be read): Build adds it to the error text, since the settings file
    // shown holds no log-on.
    QString login_place;
    // 0: the settings file gives the database folder; 1: the database file;
    // 2: opis_deklaracji explains it.
    quint8 mode = 0;
    QStringList raport;

    QLabel* Label4; // the error text
    HtmlLabel* explanation() const { return m_explanation; }
    QPlainTextEdit* iniEditor() const { return m_ini; }
    QCheckBox* unlock() const { return m_unlock; }
    QLabel* heading() const { return m_heading; }
    QLabel* languageLabel(bool english) const { return english ? m_en : m_pl; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setLanguage(bool english);
    void confirm();
    void reportToFile();

    QLabel* m_heading;
    QLabel* m_errorCaption;
    HtmlLabel* m_explanation;
    QLabel* m_iniCaption;
    QPlainTextEdit* m_ini;
    QCheckBox* m_unlock;
    QLabel* m_pl;
    QLabel* m_en;
    TXiButton* m_ok;
    TXiButton* m_toClipboard;
    TXiButton* m_toFile;
    QToolButton* m_close;
};
