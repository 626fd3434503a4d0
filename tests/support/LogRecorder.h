#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Keeps the messages logged while it lives instead of printing them: the
// warnings and worse, or with EveryLevel every message, the debug and info
// ones of the program's own categories ("orvo.*") switched on meanwhile.
class LogRecorder {
public:
    enum Levels { WarningsAndWorse, EveryLevel };

    explicit LogRecorder(Levels levels = WarningsAndWorse) : m_previous(qInstallMessageHandler(collect))
    {
        lines().clear();
        everyLevel() = levels == EveryLevel;
        if (everyLevel())
            QLoggingCategory::setFilterRules(QStringLiteral("orvo.*.debug=true\norvo.*.info=true"));
    }
    ~LogRecorder()
    {
        if (everyLevel()) QLoggingCategory::setFilterRules(QString());
        everyLevel() = false;
        qInstallMessageHandler(m_previous);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // The messages kept, whatever their level.
    const QStringList& messages() const { return lines(); }
    const QStringList& warnings() const { return lines(); }

private:
    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }
    static bool& everyLevel()
    {
        static bool all = false;
        return all;
    }
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (everyLevel() || (type != QtDebugMsg && type != QtInfoMsg)) lines() << message;
    }

    QtMessageHandler m_previous;
};
