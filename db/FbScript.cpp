/*
 * Cuts an SQL script into statements and runs them one by one. The splitter walks the text once,
 * gathering a statement in current until it meets the terminator, and copies quoted text whole so
 * that a terminator inside it does not split. RunScript splits the whole script before it starts
 * the first transaction, and reuses one transaction object and one query for the statements.
 */
#include "FbScript.h"

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"

#include <QRegularExpression>

namespace fb {

QStringList SplitScript(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*(\\S*)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    auto finish = [&](const QString& statement) {
        const QString s = statement.trimmed();
        if (!s.isEmpty() && s.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) != 0) statements << s;
    };
    const qsizetype n = script.size();
    qsizetype i = 0;
    while (i < n) {
        // A SET TERM at the start of a statement changes the terminator.
        if (current.trimmed().isEmpty()) {
            const qsizetype lineEnd = script.indexOf(QLatin1Char('\n'), i);
            const QString line = script.mid(i, (lineEnd < 0 ? n : lineEnd) - i);
            QString candidate = line.trimmed();
            // With ; in force, the line SET TERM ^ ; loses its last character and ^ is captured;
            // later SET TERM ; ^ loses the ^ and brings ; back.
            if (candidate.endsWith(terminator)) candidate.chop(terminator.size());
            const auto m = setTerm.match(candidate);
            if (m.hasMatch()) {
                terminator = m.captured(1);
                current.clear();
                i = lineEnd < 0 ? n : lineEnd + 1;
                continue;
            }
        }
        const QChar c = script.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote needs no case of its own: 'it''s' is copied as two quoted texts in a
            // row.
            qsizetype end = script.indexOf(c, i + 1);
            end = end < 0 ? n : end + 1;
            current += script.mid(i, end - i);
            i = end;
        } else if (script.mid(i, 2) == QLatin1String("--")) {
            qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            // The newline is left for the next pass, so words on either side of the comment stay
            // apart.
            i = end < 0 ? n : end;
        } else if (script.mid(i, 2) == QLatin1String("/*")) {
            qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (script.mid(i, terminator.size()) == terminator) {
            finish(current);
            current.clear();
            i += terminator.size();
        } else {
            current += c;
            ++i;
        }
    }
    finish(current);
    return statements;
}

void RunScript(Database& db, const QString& script)
{
    Transaction tra(&db);
    Query q(&db, &tra);
    // Colons in procedure and trigger bodies mark variables, not parameters to fill in.
    q.setParamCheck(false);
    for (const QString& statement : SplitScript(script)) {
        try {
            tra.start();
            q.setSql(statement);
            q.execute();
            q.close();
            tra.commit();
        } catch (const DbError& e) {
            // Only the failing statement is undone; those before it are already committed.
            tra.rollback();
            throw DbError(e.kind(), e.message() + QStringLiteral("\n") + statement, e.codes());
        }
    }
}

} // namespace fb
