/*
 * Checks that a captured log keeps formatted messages of its level or more severe ones, and none
 * under LEVEL_NONE.
 */
#include "core/base/CLog.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

TEST(Log, CapturesMessagesUpToItsLevel)
{
    LogCapture capture(CLog::LEVEL_WARNING);
    CLog::Error("cannot read %s", "res/a.json");
    CLog::Warning("fallback %d", 3);
    CLog::Info("not shown");
    // Info ranks below the captured level, so two messages remain.
    ASSERT_EQ(capture.Messages().size(), 2u);
    EXPECT_EQ(capture.Messages()[0], "cannot read res/a.json");
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_TRUE(capture.Contains("fallback 3"));
}

TEST(Log, NoneSilencesEverything)
{
    LogCapture capture(CLog::LEVEL_NONE);
    CLog::Error("x");
    EXPECT_TRUE(capture.Messages().empty());
}
