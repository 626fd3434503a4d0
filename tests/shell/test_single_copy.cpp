// Two real copies of the program against one installation.

#include "TempInstallation.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTimeoutMs = 20000;
const QString kShown = u"okno główne pokazane"_s;

class RunningCopy {
public:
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

class SingleCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = inst.programFolder() + u"ORVO_Kelmar_Plexa"_s;
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVO_PROGRAM), program));
        // The user folder beside the program keeps the test inside its installation.
        inst.writeFile(u"program/serwer.ini"_s, "[local]\npath=APPLICATION\n");
        env = QProcessEnvironment::systemEnvironment();
        env.insert(u"TMPDIR"_s, inst.path(u"tmp"_s));
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        inst.writeFile(u"tmp/.keep"_s, {});
    }
    std::unique_ptr<RunningCopy> start() { return std::make_unique<RunningCopy>(program, env); }

    TempInstallation inst;
    QString program;
    QProcessEnvironment env;
};

} // namespace

TEST_F(SingleCopy, SecondCopyWakesTheFirstAndEndsWithoutAWindow)
{
    auto first = start();
    ASSERT_TRUE(first->waitFor(kShown)) << qPrintable(first->output());
    auto second = start();
    ASSERT_TRUE(second->process().waitForFinished(kTimeoutMs));
    EXPECT_EQ(second->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->process().exitCode(), 0);
    EXPECT_FALSE(second->output().contains(kShown)) << qPrintable(second->output());
    EXPECT_TRUE(first->waitFor(u"App_Restore"_s)) << qPrintable(first->output());
}

TEST_F(SingleCopy, CopyStartedAfterTheFirstEndedRuns)
{
    auto first = start();
    ASSERT_TRUE(first->waitFor(kShown));
    first->process().terminate();
    ASSERT_TRUE(first->process().waitForFinished(kTimeoutMs));
    EXPECT_EQ(first->process().exitCode(), 0);
    auto second = start();
    EXPECT_TRUE(second->waitFor(kShown)) << qPrintable(second->output());
}

TEST_F(SingleCopy, LockLeftByACrashedCopyDoesNotBlock)
{
    auto first = start();
    ASSERT_TRUE(first->waitFor(kShown));
    first->process().kill();
    ASSERT_TRUE(first->process().waitForFinished(kTimeoutMs));
    auto second = start();
    EXPECT_TRUE(second->waitFor(kShown)) << qPrintable(second->output());
}

TEST_F(SingleCopy, SeveralCopiesWhenTheInstallationAllowsThem)
{
    inst.writeFile(u"program/ORVO_Kelmar_PlexaSets.ini"_s, "[set]\ndci=1\n");
    auto first = start();
    ASSERT_TRUE(first->waitFor(kShown));
    auto second = start();
    EXPECT_TRUE(second->waitFor(kShown)) << qPrintable(second->output());
}

TEST_F(SingleCopy, EndsInOrderWhileItsFirstStartMessageWaits)
{
    // The first start makes the databases and says so in a box; the session
    // ends the program while the box waits, with the database engine running.
    auto copy = start();
    ASSERT_TRUE(copy->waitFor(u"Utworzono bazy"_s)) << qPrintable(copy->output());
    copy->process().terminate();
    ASSERT_TRUE(copy->process().waitForFinished(kTimeoutMs));
    EXPECT_EQ(copy->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(copy->process().exitCode(), 0);
}
