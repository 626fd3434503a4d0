/*
 * Cuts an update script into commands and runs them one by one. SplitUpdateScript fills a slot for
 * each separator it meets, and RunUpdateCommands takes that list, marks the outcome in each
 * command it runs and logs it. A failure ends only its own transaction, and the loop goes on.
 */
#include "database/UpdateScript.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "database/uKVX_CORE_DB.h"

TUpdateCommands SplitUpdateScript(const QString& script)
{
    TUpdateCommands commands(1);
    for (QString line : script.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.startsWith(QLatin1String("//"))) continue;
        // Text after "##" on the same line is dropped. Lines "a", "##", "b" give slot 0 with "a"
        // and slot 1 with "b"; two separators in a row leave an unused slot, which the runner
        // skips.
        if (line.startsWith(QLatin1String("##"))) {
            commands.append(TUpdateCommand());
        } else if (!line.isEmpty()) {
            commands.last().select << line;
            commands.last().use = true;
        }
    }
    return commands;
}

int RunUpdateCommands(TUpdateCommands& commands, fb::Query& q, const QString& failedLine,
                      const std::function<void(const QString&)>& log)
{
    fb::Transaction& tra = *q.transaction();
    // A procedure or trigger body names its variables with ':'; they are no parameters.
    const bool paramCheck = q.paramCheck();
    q.setParamCheck(false);
    int failed = 0;
    for (qsizetype i = 1; i < commands.size(); ++i) {
        TUpdateCommand& command = commands[i];
        if (!command.use) continue;
        log(QStringLiteral("-------------"));
        for (const QString& line : command.select)
            log(line);
        // Work the caller left uncommitted on this transaction is given up here, since start needs
        // it inactive.
        if (tra.active()) tra.rollback();
        try {
            tra.start();
            q.close();
            q.setSql(command.select.join(QLatin1Char('\n')));
            q.execute();
            q.close();
            // Some metadata changes are checked only when committed: that
            // failure is the command's too.
            tra.commit();
            command.err = false;
        } catch (const fb::DbError& e) {
            tra.rollback();
            command.err = true;
            ++failed;
            qCInfo(lcDb).noquote() << "Polecenie aktualizacji" << i << "nie wykonane:" << e.message();
        }
        log(command.err ? failedLine : QStringLiteral(">Ok"));
    }
    q.setParamCheck(paramCheck);
    return failed;
}
