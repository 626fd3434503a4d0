/*
 * Supplies the common parts of a window that runs an update script: two read-only memos, a row of
 * two buttons, and the steps of splitting and running. A derived window places the memos and
 * button row in its layout, gets commands from splitScript and passes them to runCommands, which
 * writes the progress to the log.
 */
#include "dialogs/maintenance/UpdateScriptWindow.h"

#include "look/HouseFont.h"
#include "look/controls/XiButton.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>

namespace {

QPlainTextEdit* makeMemo(QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setFont(HouseMonoFont());
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setReadOnly(true);
    return memo;
}

} // namespace

// The query is held by reference, so it must outlive the window.
UpdateScriptWindow::UpdateScriptWindow(fb::Query& q, Qt::WindowFlags flags, QWidget* parent)
    : QDialog(parent, flags), m_query(q), m_script(makeMemo(this)), m_log(makeMemo(this))
{
}

// Fills the caller's two button pointers. The buttons belong to the window, but the row has no
// parent until the caller adds it to a layout.
QHBoxLayout* UpdateScriptWindow::buttonRow(TXiButton*& firstButton, const QString& first,
                                           TXiButton*& secondButton, const QString& second)
{
    auto* row = new QHBoxLayout;
    firstButton = new TXiButton(this);
    firstButton->setText(first);
    secondButton = new TXiButton(this);
    secondButton->setText(second);
    for (TXiButton* button : {firstButton, secondButton}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch();
    return row;
}

TUpdateCommands UpdateScriptWindow::splitScript() const
{
    return SplitUpdateScript(m_script->toPlainText());
}

int UpdateScriptWindow::runCommands(TUpdateCommands& commands, const QString& failedLine)
{
    // Cleared first, so the log shows the latest run alone.
    m_log->clear();
    return RunUpdateCommands(commands, m_query, failedLine,
                             [this](const QString& line) { m_log->appendPlainText(line); });
}
