/*
 * Checks which configuration file is read, how its integers fall back to a default, and how a
 * monitor period in seconds becomes timer milliseconds. The path override outlasts a test, so the
 * first test clears it both before and after its work.
 */
#include <gtest/gtest.h>

#include "AcceEnv.h"
#include "OneKeyAcceWnd.h"
#include "OrvaneConfig.h"

using namespace accetest;

TEST(OrvaneConfigTest, ReadsTheFileBesideTheProgramUnlessPointedElsewhere) {
    SetOrvaneConfigPathOverride(std::wstring());
    EXPECT_EQ(TestExeDir() + L"\\OrvaneConfigEx.ini", GetOrvaneConfigPath());

    TestFolder folder(L"orvane");
    const std::wstring file = folder.File(L"OrvaneConfigEx.ini");
    SetOrvaneConfigPathOverride(file);
    EXPECT_EQ(file, GetOrvaneConfigPath());
    EXPECT_EQ(30u, ReadOrvaneConfigInt(L"OrvaneSet", L"MonitorSecond", 30));  // no file
    WritePrivateProfileStringW(L"OrvaneSet", L"MonitorSecond", L"45", file.c_str());
    WritePrivateProfileStringW(L"LauncherSet", L"MonitorSwitch", L"1", file.c_str());
    EXPECT_EQ(45u, ReadOrvaneConfigInt(L"OrvaneSet", L"MonitorSecond", 30));
    EXPECT_EQ(1u, ReadOrvaneConfigInt(L"LauncherSet", L"MonitorSwitch", 0));
    EXPECT_EQ(0u, ReadOrvaneConfigInt(L"LauncherSet", L"Other", 0));
    // The key exists, but under another section, so the default wins.
    EXPECT_EQ(7u, ReadOrvaneConfigInt(L"Elsewhere", L"MonitorSecond", 7));
    SetOrvaneConfigPathOverride(std::wstring());
}

TEST(OrvaneConfigTest, MonitorPeriodNeverWrapsToAShortOne) {
    struct Row {
        unsigned seconds;
        UINT ms;
    };
    // Zero is raised to one second. 2147483 seconds is the last value that fits: one more gives
    // 2147484000 ms, above the 2147483647 of USER_TIMER_MAXIMUM, and is held at that limit.
    const Row rows[] = {
        {0, 1000},
        {1, 1000},
        {30, 30000},
        {2147483, 2147483000u},
        {2147484, USER_TIMER_MAXIMUM},
        {4294968, USER_TIMER_MAXIMUM},  // times 1000 in 32 bits: 704 ms
        {5000000, USER_TIMER_MAXIMUM},
        {static_cast<unsigned>(-5), USER_TIMER_MAXIMUM},  // "-5" as the profile reads it
    };
    for (const Row& row : rows) EXPECT_EQ(row.ms, MonitorTimerPeriodMs(row.seconds)) << row.seconds;
}
