#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QTextDocument;
class TXiButton;

// Colours an ini text in document: section headers, keys and comments.
void AttachIniHighlighter(QTextDocument* document);
// Writes text over the ini file fileName; false, after warning the user, when
// the file cannot be written.
bool SaveIniText(const QString& fileName, const QString& text);

// Edits an ini file as text. "OK" asks before saving a changed text.
class TKVX_D_INIEdit : public QDialog {
    Q_OBJECT
public:
    TKVX_D_INIEdit(const QString& aCaption, const QString& iniFileName, QWidget* parent = nullptr);

    QPlainTextEdit* memo() const { return m_memo; }

private:
    void confirm();

    QString iniFileName;
    bool ed_change = false;
    QLineEdit* m_name;
    QPlainTextEdit* m_memo;
    TXiButton* m_ok;
};
