#pragma once

#include <QDialog>

class QPlainTextEdit;
class TXiButton;

// A text to view, or to edit and confirm. In view mode only "OK" shows; else
// "Tak" confirms and "NIE" cancels. The copy button puts the text on the clipboard.
class TKVX_D_MEMO : public QDialog {
    Q_OBJECT
public:
    TKVX_D_MEMO(const QString& caption, const QString& text, bool view_only, QWidget* parent = nullptr);

    // The framework's memo style; withMenu adds the memo pop-up.
    void useStyler(bool withMenu);

    QPlainTextEdit* memo() const { return m_memo; }
    TXiButton* copyButton() const { return m_copy; }

private:
    QPlainTextEdit* m_memo;
    TXiButton* m_copy;
};
