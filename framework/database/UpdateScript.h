#pragma once

// The structure-update scripts the application hands to the update windows:
// plain text, commands separated by lines that begin with "##", "//" lines
// are comments.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace fb {
class Query;
}

struct TUpdateCommand {
    bool use = false;   // the slot holds a command
    quint8 nrw = 0;     // kept for each command; the runner does not read it
    bool err = false;   // the command failed
    QStringList select; // the command's lines
};

// Slot 0 gathers the lines before the first separator and is never run. The
// list grows with the script, so no script is cut short.
using TUpdateCommands = QList<TUpdateCommand>;

TUpdateCommands SplitUpdateScript(const QString& script);

// Runs the commands from slot 1 on q, each in a transaction of its own: a
// failing one is rolled back, marked and passed over, so that a step the
// database already has costs nothing. Every log line goes to log; a failed
// command is logged with failedLine. Returns the number of commands that failed.
int RunUpdateCommands(TUpdateCommands& commands, fb::Query& q, const QString& failedLine,
                      const std::function<void(const QString&)>& log);
