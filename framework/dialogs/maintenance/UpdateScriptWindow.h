#pragma once

#include "database/UpdateScript.h"

#include <QDialog>

class QHBoxLayout;
class QPlainTextEdit;
class TXiButton;

namespace fb {
class Query;
}

// What both structure-update windows share: the script they were given, the
// log of the run and the query the commands run on. The window is made for
// one script and reports by its Tag: 10 when the script was run.
class UpdateScriptWindow : public QDialog {
    Q_OBJECT
public:
    QPlainTextEdit* scriptMemo() const { return m_script; }
    QPlainTextEdit* logMemo() const { return m_log; }

    int Tag = 0;

protected:
    UpdateScriptWindow(fb::Query& q, Qt::WindowFlags flags, QWidget* parent);

    // The row of the window's two buttons, captioned first and second.
    QHBoxLayout* buttonRow(TXiButton*& firstButton, const QString& first, TXiButton*& secondButton,
                           const QString& second);
    // Splits the script memo's text into commands.
    TUpdateCommands splitScript() const;
    // Empties the log and runs the commands into it; the number that failed.
    int runCommands(TUpdateCommands& commands, const QString& failedLine);

private:
    fb::Query& m_query;
    QPlainTextEdit* m_script;
    QPlainTextEdit* m_log;
};
