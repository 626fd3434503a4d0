#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Keeps the warnings logged while it lives instead of printing them.
class LogRecorder {
public:
    LogRecorder() : m_previous(qInstallMessageHandler(collect)) { lines().clear(); }
    ~LogRecorder() { qInstallMessageHandler(m_previous); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const QStringList& warnings() const { return lines(); }

private:
    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg) lines() << message;
    }

    QtMessageHandler m_previous;
};
