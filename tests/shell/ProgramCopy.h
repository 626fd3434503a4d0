#pragma once

// Real copies of the program, each a process of its own, in a temporary installation.

#include "TempDatabase.h"
#include "TempInstallation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

// One running copy; one still running when the test ends is killed.
class RunningCopy {
public:
    // A first start creates its databases, which takes half a minute on a
    // busy machine; waits stay well within ctest's limit.
    static constexpr int kTimeoutMs = 60000;

    RunningCopy(const QString& program, const QProcessEnvironment& env)
    {
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, {});
    }
    ~RunningCopy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // Waits until the copy has written a line holding `text`.
    bool waitFor(const QString& text)
    {
        QElapsedTimer timer;
        timer.start();
        while (!output().contains(text)) {
            if (timer.elapsed() > kTimeoutMs || m_process.state() == QProcess::NotRunning)
                return output().contains(text);
            m_process.waitForReadyRead(200);
        }
        return true;
    }
    // Waits until the copy's main thread has stayed asleep (in its event loop,
    // between events) for a few looks in a row.
    bool waitUntilIdle()
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
        QElapsedTimer timer;
        timer.start();
        for (int asleep = 0; asleep < 5; QThread::msleep(20)) {
            if (timer.elapsed() > kTimeoutMs || !stat.open(QIODevice::ReadOnly)) return false;
            // The state follows the command name, which is in parentheses.
            const QByteArray line = stat.readAll();
            stat.close();
            asleep = line.mid(line.lastIndexOf(')') + 2, 1) == "S" ? asleep + 1 : 0;
        }
        return true;
    }
    QString output()
    {
        m_log += QString::fromUtf8(m_process.readAll());
        return m_log;
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QString m_log;
};

// The databases a first start would have made in this installation, so that
// the program connects at once.
inline void PlaceDatabases(const TempInstallation& inst)
{
    const QString folder = inst.path(QStringLiteral("program/bazy/"));
    QDir().mkpath(folder);
    const std::pair<TempDatabase::Kind, QString> files[] = {
        {TempDatabase::Kind::Main, QStringLiteral("ORVO_PLEXA.FDB")},
        {TempDatabase::Kind::Photo, QStringLiteral("foto_base.fdb")}};
    for (const auto& [kind, name] : files) {
        TempDatabase made(kind);
        made.db().disconnect();
        ASSERT_TRUE(QFile::copy(made.path(), folder + name));
    }
}

// An installation whose user folder is the program folder, with the program
// copied in and a temp folder of its own.
class ProgramInstallation : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = inst.programFolder() + QStringLiteral("ORVO_Kelmar_Plexa");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVO_PROGRAM), program));
        // The user folder beside the program keeps the test inside its installation.
        inst.writeFile(QStringLiteral("program/serwer.ini"), "[local]\npath=APPLICATION\n");
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), inst.path(QStringLiteral("tmp")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        inst.writeFile(QStringLiteral("tmp/.keep"), {});
    }
    void placeDatabases() { PlaceDatabases(inst); }
    QString databaseFolder() const { return inst.path(QStringLiteral("program/bazy/")); }

    std::unique_ptr<RunningCopy> start() { return std::make_unique<RunningCopy>(program, env); }

    TempInstallation inst;
    QString program;
    QProcessEnvironment env;
};
