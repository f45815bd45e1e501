/*
 * Checks how the answer of a monitor window, run in a helper process, turns into the quiet
 * decision: without a window, with sample answers, and with a late one.
 */
#include <gtest/gtest.h>

#include "HelperProcess.h"
#include "QuietMode.h"

TEST(SecurityMonitor, MissingWindowMeansNoQuiet) {
    ASSERT_EQ(nullptr, FindWindowW(L"TolvanexMonClass", nullptr));
    EXPECT_FALSE(AskSecurityMonitor());
    EXPECT_FALSE(GetQuietModeChecker().AskSecurityMonitor());
}

TEST(SecurityMonitor, OnlyTheAnswerOneAsksForQuiet) {
    struct Case {
        const wchar_t* answer;
        BOOL quiet;
    };
    for (const Case& c : {Case{L"1", TRUE}, Case{L"0", FALSE}, Case{L"2", FALSE}}) {
        HelperProcess monitor(UniqueName(L"mon") + L".exe", std::wstring(L"monitor ") + c.answer);
        ASSERT_TRUE(monitor.Ready());
        EXPECT_EQ(c.quiet, AskSecurityMonitor()) << c.answer;
    }
}

TEST(SecurityMonitor, AnAnswerAfterTheTimeOutIsNoAnswer) {
    // The helper's hang mode sleeps 3 seconds and then answers 1, so FALSE here shows that the
    // wait ended earlier.
    HelperProcess monitor(UniqueName(L"mon") + L".exe", L"monitor hang");
    ASSERT_TRUE(monitor.Ready());
    EXPECT_FALSE(AskSecurityMonitor());
}
