/*
 * Opens text in a modal memo window, for editing or for reading. Each helper that shows text makes
 * a TKVX_D_MEMO on the stack, adjusts it where needed and waits in exec() until it closes; only
 * StringListEdit hands the text back. SListToHtml stands apart and just joins lines into markup.
 */
#include "dialogs/messages/uKVX_D_Viewers.h"

#include "Win1250.h"
#include "core/uKVX_CORE.h"
#include "dialogs/uKVX_D_Tools.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/HouseFont.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_RES_DM.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int MemoFontSize = 11;

} // namespace

TKVX_D_MEMO::TKVX_D_MEMO(const QString& caption, const QString& text, bool view_only, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    resize(759, 487);
    auto* column = new QVBoxLayout(this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setFont(HouseMonoFont(MemoFontSize));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setReadOnly(view_only);
    m_memo->setPlainText(text);
    column->addWidget(m_memo, 1);

    auto* buttons = new QHBoxLayout;
    auto* first = new TXiButton(this);
    auto* second = new TXiButton(this);
    dialog_tool->SetYesNoButton(first, second, false);
    // Reading leaves nothing to confirm, so one button is enough. This comes after SetYesNoButton,
    // so that nothing set there replaces the caption.
    if (view_only) {
        first->setText(slang(3));
        second->hide();
    }
    m_copy = new TXiButton(this);
    m_copy->setText(slang(141));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    for (TXiButton* button : {first, second, m_copy})
        button->setAutoDefault(false);
    buttons->addWidget(first);
    buttons->addWidget(second);
    buttons->addStretch();
    buttons->addWidget(m_copy);
    column->addLayout(buttons);
    connect(first, &TXiButton::clicked, this, &QDialog::accept);
    connect(second, &TXiButton::clicked, this, &QDialog::reject);
    // Copies the whole text, whatever is selected.
    connect(m_copy, &TXiButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_memo->toPlainText()); });
    m_memo->setFocus();
    dialog_tool->FormPosition(0, this);
}

void TKVX_D_MEMO::useStyler(bool withMenu)
{
    // The editor of StringListEdit asks for the menu; the read-only window of BigStringView takes
    // the style alone.
    if (withMenu)
        ResDM()->AdvMemoSet(m_memo, true);
    else
        ResDM()->AdvMemoSetOnlyStyle(m_memo, true);
    // The styler's typeface, at the window's size.
    QFont memoFont = m_memo->font();
    memoFont.setPointSize(MemoFontSize);
    m_memo->setFont(memoFont);
}

namespace kvx_windows {

QString StringListEdit(const QString& nazwa, const QString& s, bool styler, int awidth, int aheight)
{
    TKVX_D_MEMO window(nazwa, s, false);
    window.resize(awidth, aheight);
    window.copyButton()->hide();
    if (styler) window.useStyler(true);
    // Cancelling or closing gives an empty string, the same as accepting an empty memo, so the
    // caller cannot tell these apart.
    return window.exec() == QDialog::Accepted ? window.memo()->toPlainText() : QString();
}

void StringListView(const QString& nazwa, const QStringList& s)
{
    TKVX_D_MEMO window(nazwa, s.join(QLatin1Char('\n')), false);
    window.exec();
}

void TextFileView(const QString& nazwa, const QString& path)
{
    QFile file(path);
    // A file that cannot be opened, for whatever reason, gives this message with its path as the
    // window's text.
    const QString text = file.open(QIODevice::ReadOnly) ? FromUtf8OrWin1250(file.readAll())
                                                        : QStringLiteral("Brak pliku: ") + path;
    TKVX_D_MEMO window(nazwa, text, true);
    window.exec();
}

void BigStringView(const QString& nazwa, const QString& txt, bool styler)
{
    TKVX_D_MEMO window(nazwa, txt, true);
    if (styler) window.useStyler(false);
    window.exec();
}

QString SListToHtml(const QStringList& sl)
{
    QString html;
    // Starts at 1, so the first line is left out: the lines T, a, b give a and b, each followed by
    // a break. A list of one line or none gives an empty string.
    for (qsizetype i = 1; i < sl.size(); ++i)
        html += sl[i] + QStringLiteral("<br>");
    return html;
}

} // namespace kvx_windows
