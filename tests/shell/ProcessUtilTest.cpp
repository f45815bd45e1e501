/*
 * Checks process lookup by name, termination of a set of ids, and image path queries against real
 * helper processes. The tests compare with the ids, handles and path that HelperProcess keeps; its
 * open handles let a test wait for and query a process after it has ended.
 */
#include <gtest/gtest.h>

#include "HelperProcess.h"
#include "ProcessUtil.h"

TEST(ProcessUtil, FindsProcessesByNameIgnoringCaseAndEndsThem) {
    std::wstring name = UniqueName(L"proc") + L".exe";
    HelperProcess first(name, L"idle");
    HelperProcess second(name, L"idle");
    ASSERT_TRUE(first.Ready() && second.Ready());

    // The made-up id must be gone afterwards, which shows that the lookup replaces the set's
    // contents instead of adding to them.
    PidSet pids = {12345678};
    CharUpperW(&name[0]);
    ASSERT_TRUE(FindProcessesByName(name.c_str(), pids));
    EXPECT_EQ(PidSet({first.Pid(), second.Pid()}), pids);

    TerminateProcessSet(pids);
    for (HANDLE h : {first.Process(), second.Process()}) {
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(h, 10000));
        // Starting from 1 keeps a failed query from passing as exit code 0.
        DWORD code = 1;
        GetExitCodeProcess(h, &code);
        EXPECT_EQ(0u, code);
    }
    ASSERT_TRUE(FindProcessesByName(name.c_str(), pids));
    EXPECT_TRUE(pids.empty());
}

TEST(ProcessUtil, RefusesANullNameAndSkipsUnknownIds) {
    PidSet pids = {7};
    EXPECT_FALSE(FindProcessesByName(nullptr, pids));
    EXPECT_EQ(PidSet({7}), pids);
    TerminateProcessSet(PidSet({0xFFFFFFF0u}));  // cannot be opened: skipped
}

TEST(ProcessUtil, NamesTheImageOfAProcess) {
    HelperProcess helper(UniqueName(L"img") + L".exe", L"idle");
    ASSERT_TRUE(helper.Ready());
    EXPECT_EQ(0, lstrcmpiW(helper.ExePath().c_str(), GetProcessImagePath(helper.Pid()).c_str()));
    std::wstring path;
    ASSERT_TRUE(GetProcessFileByPid(helper.Pid(), path));
    EXPECT_EQ(0, lstrcmpiW(helper.ExePath().c_str(), path.c_str()));

    HANDLE self = GetCurrentProcess();
    ASSERT_TRUE(QueryFullImageName(self, path));
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    EXPECT_EQ(0, lstrcmpiW(exe, path.c_str()));

    for (DWORD pid : {0u, 4u}) EXPECT_FALSE(GetProcessFileByPid(pid, path)) << pid;
    EXPECT_EQ(L"", GetProcessImagePath(0xFFFFFFF0u));
}
