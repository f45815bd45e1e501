// Start-up cases that need a Wine prefix of their own, run by
// run-in-own-prefix.sh in a fresh 32-bit prefix: on 32-bit Windows the
// program calls the hook library itself, and an unnamed Windows version can
// only be set for the whole prefix (every version name Wine knows is one
// the program names).
#include <gtest/gtest.h>

#include "AppPathsScope.h"
#include "ProgramCopy.h"
#include "Processes.h"
#include "Waits.h"
#include "host/ProbeMessages.h"

using namespace e2e;

namespace {

const wchar_t kVersionKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion";

bool IsPure32BitSystem() {
    SYSTEM_INFO info = {};
    GetNativeSystemInfo(&info);
    return info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_INTEL;
}

// The prefix's own Windows version for the life of the object; programs
// started meanwhile see it.
class PrefixVersionScope {
public:
    explicit PrefixVersionScope(const wchar_t* version) {
        wchar_t old[64] = L"";
        DWORD size = sizeof(old);
        m_had = RegGetValueW(HKEY_LOCAL_MACHINE, kVersionKey, L"CurrentVersion", RRF_RT_REG_SZ,
                             nullptr, old, &size) == ERROR_SUCCESS;
        m_old = old;
        m_set = Write(version);
    }
    ~PrefixVersionScope() {
        if (m_had) Write(m_old.c_str());
    }
    bool Set() const { return m_set; }

private:
    static bool Write(const wchar_t* version) {
        return RegSetKeyValueW(HKEY_LOCAL_MACHINE, kVersionKey, L"CurrentVersion", REG_SZ, version,
                               DWORD((wcslen(version) + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    bool m_had = false, m_set = false;
    std::wstring m_old;
};

// The version code a program started now would see.
int VersionCodeOfANewProgram(const std::wstring& folder) {
    const std::wstring out = folder + L"\\osprobe.txt";
    Process probe;
    if (!probe.Start(BuildPath(QL_OSPROBE_EXE), L"\"" + out + L"\"") || probe.WaitForExit() != 0)
        return -1;
    int ok = 0, code = -1, is64 = -1;
    if (sscanf(ReadFileBytes(out).c_str(), "%d %d %d", &ok, &code, &is64) != 3) return -1;
    return code;
}

class OwnPrefix : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(IsPure32BitSystem()) << "run through run-in-own-prefix.sh in a win32 prefix";
    }
};

TEST_F(OwnPrefix, HookLibraryIsCalledBeforeTheInstanceRule) {
    ProgramCopy program(L"hook32");
    ASSERT_TRUE(program.Ready());
    ASSERT_TRUE(program.UseStartupHost());
    ASSERT_TRUE(program.UseRecordingHook());

    Process first;
    ASSERT_TRUE(first.Start(program.Exe(), L"/Start=CmdStart"));
    ASSERT_GE(WaitForLine([&] { return program.Record(); }, "loop running"), 0);
    const HWND button = WaitForProcessWindow(L"ZQTaskBarBtn", first.Pid(), first.Handle());
    ASSERT_NE(nullptr, button);
    // The first start called HookTaskBar before it created the mutex.
    EXPECT_EQ(std::vector<std::string>{"HookTaskBar mutex=0"}, program.HookCalls());

    // A second start calls it again, then hands over and ends.
    Process second;
    ASSERT_TRUE(second.Start(program.Exe(), L"/Start=TaskStart"));
    EXPECT_EQ(0u, second.WaitForExit());
    EXPECT_EQ((std::vector<std::string>{"HookTaskBar mutex=0", "HookTaskBar mutex=1"}),
              program.HookCalls());
    EXPECT_GE(WaitForLine([&] { return program.Record(); }, "posted 11110"), 0);
    EXPECT_GE(FindLine(program.Record(), "copydata 1824 34 1 /Start=TaskStart"), 0);

    // No proxy on 32-bit Windows.
    EXPECT_TRUE(program.ProxyStarts().empty());
    PostMessageW(button, kProbeExitMessage, 0, 0);
    EXPECT_EQ(0u, first.WaitForExit());
}

TEST_F(OwnPrefix, UnnamedWindowsVersionEndsAtOnceWithNothingInstalled) {
    ProgramCopy program(L"unnamed");
    ASSERT_TRUE(program.Ready());
    ASSERT_TRUE(program.UseStartupHost());
    ASSERT_TRUE(program.UseRecordingHook());
    // Windows 5.3 was never released: the version probe names no such
    // version.
    PrefixVersionScope version(L"5.3");
    ASSERT_TRUE(version.Set());
    ASSERT_EQ(0, VersionCodeOfANewProgram(program.Dir()));

    Process start;
    ASSERT_TRUE(start.Start(program.Exe(), L"/Start=CmdStart"));
    EXPECT_EQ(0u, start.WaitForExit());
    // No hook, no button, and the process ended by returning from its entry.
    EXPECT_TRUE(program.HookCalls().empty());
    const std::vector<std::string> record = program.Record();
    EXPECT_EQ(-1, FindLine(record, "button built"));
    EXPECT_GE(FindLine(record, "static clean-up"), 0);
}

}  // namespace
