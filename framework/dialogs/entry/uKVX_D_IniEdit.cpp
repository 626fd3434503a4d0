/*
 * Shows an ini file as coloured plain text and writes it back when the user agrees. The window
 * loads the text through IniFile, notes edits in ed_change, and on "OK" confirm asks, then saves
 * through SaveIniText. The colouring and the saving are free functions, so they can be used
 * without this window.
 */
#include "dialogs/entry/uKVX_D_IniEdit.h"

#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Tools.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/HouseFont.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "util/IniFile.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QVBoxLayout>

namespace {

// Colours an ini text: section headers, keys and comments.
class IniHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    // Qt calls this for one line at a time, and no state passes between lines. The tests go from
    // comment to header to key and the first that fits wins, so "; a=1" is coloured as a comment
    // and not as a key. A line that fits none keeps the default look.
    void highlightBlock(const QString& text) override
    {
        static const QRegularExpression section(QStringLiteral("^\\s*\\[[^\\]]*\\]"));
        // The name must run from the start of the line up to an '=', which is looked at but not
        // taken in: "host=1" colours the four letters of "host". A line without '=' does not
        // match.
        static const QRegularExpression key(QStringLiteral("^[^=;#\\[]+(?==)"));
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) {
            QTextCharFormat comment;
            comment.setForeground(Qt::darkGray);
            comment.setFontItalic(true);
            setFormat(0, int(text.size()), comment);
        } else if (const auto m = section.match(text); m.hasMatch()) {
            QTextCharFormat header;
            header.setForeground(Qt::darkBlue);
            header.setFontWeight(QFont::Bold);
            // The pattern is anchored, so the match begins at 0 and its length is also its end.
            // For "  [net] x" that is 7 characters, the leading blanks included.
            setFormat(0, int(m.capturedLength()), header);
        } else if (const auto k = key.match(text); k.hasMatch()) {
            QTextCharFormat name;
            name.setForeground(Qt::darkRed);
            setFormat(0, int(k.capturedLength()), name);
        }
    }
};

} // namespace

void AttachIniHighlighter(QTextDocument* document)
{
    // The document becomes the highlighter's parent and deletes it, so no pointer is kept.
    new IniHighlighter(document);
}

bool SaveIniText(const QString& fileName, const QString& text)
{
    IniFile file(fileName);
    file.setText(text);
    if (file.updateFile()) return true;
    // The file name goes into a message with markup, so it is escaped: a '&' or '<' in a path must
    // show as itself.
    ShowMessage(MessageKind::Warning,
                QStringLiteral("Nie można zapisać pliku %1").arg(MiniHtml::Escape(fileName)));
    return false;
}

TKVX_D_INIEdit::TKVX_D_INIEdit(const QString& aCaption, const QString& iniFileName, QWidget* parent)
    : QDialog(parent, Qt::Tool), iniFileName(iniFileName)
{
    setWindowTitle(QStringLiteral("Ini Editor"));
    setFixedSize(755, 536);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new HtmlLabel(aCaption, this));
    m_name = new QLineEdit(this);
    m_name->setReadOnly(true);
    column->addWidget(m_name);
    m_memo = new QPlainTextEdit(this);
    m_memo->setFont(HouseMonoFont());
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    AttachIniHighlighter(m_memo->document());
    column->addWidget(m_memo, 1);

    auto* buttons = new QHBoxLayout;
    m_ok = new TXiButton(this);
    auto* cancel = new TXiButton(this);
    dialog_tool->SetYesNoButton(m_ok, cancel, true);
    for (TXiButton* button : {m_ok, cancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    column->addLayout(buttons);
    connect(m_ok, &TXiButton::clicked, this, &TKVX_D_INIEdit::confirm);
    connect(cancel, &TXiButton::clicked, this, &QDialog::reject);

    // Without a file there is nothing to save over.
    const bool exists = !iniFileName.isEmpty() && QFileInfo(iniFileName).isFile();
    if (exists) {
        m_name->setText(iniFileName);
        m_memo->setPlainText(IniFile(iniFileName).text());
    } else {
        m_name->setText(QStringLiteral("Brak pliku"));
        m_memo->setReadOnly(true);
    }
    // With "OK" disabled, confirm cannot be reached by its button when there is no file name to
    // save to.
    m_ok->setEnabled(exists);
    // Connected only after the text has been loaded, so that setPlainText does not count as the
    // user's change.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] { ed_change = true; });
    m_memo->setFocus();
    dialog_tool->FormPosition(0, this);
}

// The order of the tests matters: an unchanged text closes without a question, a "no" closes
// without writing, and a failed write leaves the window open so that the edited text is not lost.
void TKVX_D_INIEdit::confirm()
{
    if (ed_change && KVX->D->YesNo(QStringLiteral("Zapisać zmiany w pliku ini ?"), false) &&
        !SaveIniText(iniFileName, m_memo->toPlainText()))
        return;
    accept();
}

namespace kvx_windows {

// True says that "OK" closed the window, not that the file was written: it also comes back when
// nothing was changed or when saving was declined.
bool IniEditor(const QString& aCaption, const QString& file_name)
{
    TKVX_D_INIEdit window(aCaption, file_name);
    return window.exec() == QDialog::Accepted;
}

} // namespace kvx_windows
