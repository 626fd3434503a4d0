/*
 * Starts the running program again as a child process with a changed environment and turns its
 * outcome into assertions of the calling test.
 */
#include "AbroadRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

void ExpectPassAbroad(const QString& gtestFilter)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These would win over LANG.
    for (const char* var : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(var));
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Warsaw"));

    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + gtestFilter});
    // A child still running after 90 seconds is killed and waited for, so that what it printed can
    // still be shown with the failure.
    const bool finished = child.waitForFinished(90000);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    const std::string output = child.readAll().toStdString();
    ASSERT_TRUE(finished) << output;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
    // A filter that matches no test also exits with 0, so the summary line is checked too.
    EXPECT_EQ(output.find(" 0 tests from 0 test suites ran"), std::string::npos) << output;
}
