// Two real copies of the program against one installation.

#include "ProgramCopy.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTimeoutMs = RunningCopy::kTimeoutMs;
const QString kShown = u"okno główne pokazane"_s;

class SingleCopy : public ProgramInstallation {};

} // namespace

TEST_F(SingleCopy, SecondCopyWakesTheFirstAndEndsWithoutAWindow)
{
    auto first = start();
    ASSERT_TRUE(first->waitFor(kShown)) << qPrintable(first->output());
    // Started only after the first copy has shown its window, so there is no race over which of
    // the two gives way.
    auto second = start();
    ASSERT_TRUE(second->process().waitForFinished(kTimeoutMs));
    EXPECT_EQ(second->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->process().exitCode(), 0);
    // The second copy has already ended, so a window line can no longer turn up later.
    EXPECT_FALSE(second->output().contains(kShown)) << qPrintable(second->output());
    EXPECT_TRUE(first->waitFor(u"App_Restore"_s)) << qPrintable(first->output());
}

TEST_F(SingleCopy, CopyStartedAfterTheFirstEndedRuns)
{
    auto first = start();
    ASSERT_TRUE(first->waitFor(kShown));
    // On Unix this sends SIGTERM, which the program can answer by closing in order; the exit code
    // 0 below shows that it did.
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
    // A killed process runs none of its closing code, so whatever marks the copy as running is
    // left as it was for the next one to find.
    first->process().kill();
    ASSERT_TRUE(first->process().waitForFinished(kTimeoutMs));
    auto second = start();
    EXPECT_TRUE(second->waitFor(kShown)) << qPrintable(second->output());
}

TEST_F(SingleCopy, SeveralCopiesWhenTheInstallationAllowsThem)
{
    // Written before the first start, so both copies run with the setting. The first is still
    // running when the second must show its window.
    inst.writeFile(u"program/ORVO_Kelmar_PlexaSets.ini"_s, "[set]\ndci=1\n");
    auto first = start();
    ASSERT_TRUE(first->waitFor(kShown));
    auto second = start();
    EXPECT_TRUE(second->waitFor(kShown)) << qPrintable(second->output());
}
