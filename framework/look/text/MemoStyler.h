#pragma once

#include <QSyntaxHighlighter>

class QPlainTextEdit;

// The memo markup: what the memo pop-up's marker actions are for. Text between
// "^" marks shows black on yellow, between vertical bars bold yellow on red,
// between double quotes maroon; "//" to the line's end and "{ }" (over several
// lines too) are comments, bold blue on white; numbers, keywords and symbol
// characters have colours of their own. With links on, web addresses show as
// links and open on Ctrl+click.
class MemoStyler : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // Styles memo (replacing a styler it already has) in the house fixed-pitch font, 8 pt.
    static MemoStyler* attach(QPlainTextEdit* memo, bool useLinks);

    // The web address at a character position of a line, empty when none.
    static QString linkAt(const QString& line, int position);

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MemoStyler(QPlainTextEdit* memo, bool useLinks);

    QPlainTextEdit* m_memo;
    bool m_useLinks;
};
