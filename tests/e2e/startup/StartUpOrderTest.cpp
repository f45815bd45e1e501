// The start-up and shut-down order, seen by the start-up host (the
// program's start-up with a probe in the button's place) from a copy of the
// program folder with recording fixtures: the proxy records its starts, the
// component library its objects and its release, and a hook window of the
// test's own records message 3025.
#include <gtest/gtest.h>

#include <memory>

#include "fixtures/RecordLine.h"
#include "host/ProbeMessages.h"
#include "ProgramCopy.h"
#include "Processes.h"
#include "Waits.h"

using namespace e2e;

namespace {

const char kAppManager[] = "410F9078";
const char kProcessManager[] = "898B9E85";

// The hook library's window as the program meets it at exit.
class FakeHookWindow {
public:
    FakeHookWindow(const std::wstring& recordFile, HWND button) {
        s_record = recordFile;
        s_button = button;
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZQLauncherWnd";
        RegisterClassW(&wc);
        m_wnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                wc.hInstance, nullptr);
    }
    ~FakeHookWindow() {
        if (m_wnd) DestroyWindow(m_wnd);
    }
    bool Ready() const { return m_wnd != nullptr; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == 3025) {
            const std::string alive = IsWindow(s_button) ? "1" : "0";
            AppendRecordLine(s_record, "hook window 3025 button-alive=" + alive);
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }

    static std::wstring s_record;
    static HWND s_button;
    HWND m_wnd = nullptr;
};
std::wstring FakeHookWindow::s_record;
HWND FakeHookWindow::s_button = nullptr;

// The host started from the copy, up to its running message loop.
struct RunningHost {
    Process process;
    HWND button = nullptr;

    bool Start(const ProgramCopy& program, const std::wstring& args) {
        if (!process.Start(program.Exe(), args)) return false;
        if (WaitForLine([&] { return program.Record(); }, "loop running") < 0) return false;
        button = WaitForProcessWindow(L"ZQTaskBarBtn", process.Pid(), process.Handle());
        return button != nullptr;
    }
    DWORD Exit() {
        PostMessageW(button, kProbeExitMessage, 0, 0);
        return process.WaitForExit();
    }
};

// Asserts that the lines starting with the prefixes occur in this order.
void ExpectInOrder(const std::vector<std::string>& record,
                   const std::vector<std::string>& prefixes) {
    int last = -1;
    for (const std::string& prefix : prefixes) {
        const int at = FindLine(record, prefix);
        EXPECT_GT(at, last) << "\"" << prefix << "\" out of order or missing";
        if (at > last) last = at;
    }
}

TEST(StartUpOrder, ButtonIsBuiltLastAndTheShutDownRunsInOrder) {
    ProgramCopy program(L"order");
    ASSERT_TRUE(program.Ready());
    ASSERT_TRUE(program.UseStartupHost());

    RunningHost host;
    ASSERT_TRUE(host.Start(program, L"/InstOk=5 /Start=CmdStart"));

    // The launcher event thread runs for the button window.
    HANDLE moved = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"ZQLauncherRebarPosChangedNotify");
    ASSERT_NE(nullptr, moved);
    SetEvent(moved);
    CloseHandle(moved);
    EXPECT_GE(WaitForLine([&] { return program.Record(); }, "launcher message 2026"), 0);

    // A second start re-arms the hook, hands its command line to this
    // instance and ends.
    Process second;
    ASSERT_TRUE(second.Start(program.Exe(), L"/Start=TaskStart"));
    EXPECT_EQ(0u, second.WaitForExit());
    EXPECT_GE(WaitForLine([&] { return program.Record(); }, "posted 11110"), 0);
    EXPECT_TRUE(host.process.Running());

    FakeHookWindow hookWindow(program.File(L"startup.record.txt"), host.button);
    ASSERT_TRUE(hookWindow.Ready());
    EXPECT_EQ(0u, host.Exit());

    const std::vector<std::string> record = program.Record();
    ASSERT_GE(FindLine(record, "button built"), 0);
    // By the time the factory builds the button: the mutex, COM, the crash
    // handler, the application module, the button's package and its two
    // menus are in place, and the message loop is not running yet.
    EXPECT_EQ("button built window=1 mutex=1 com=1 crash-texts=1 module=1 package=1 menus=2 loop=0",
              record[FindLine(record, "button built")]);
    EXPECT_GE(FindLine(record, "command line /InstOk=5 /Start=CmdStart"), 0);
    EXPECT_GE(FindLine(record, "copydata 1824 34 1 /Start=TaskStart"), 0);
    ExpectInOrder(record, {
                              "button built",
                              "loop running registered=1",
                              "launcher message 2026",
                              "copydata 1824",
                              "posted 11110 0 0",
                              "notify OnCloseWP 0",
                              "notify OnSaveData 0",
                              "button destroyed launcher-thread-gone=1",
                              "hook window 3025 button-alive=0",
                              std::string("component released ") + kAppManager,
                              std::string("component released ") + kProcessManager,
                              "library released",
                              "library unloaded",
                          });
    // The process ends at once: no static clean-up of its own runs.
    EXPECT_EQ(-1, FindLine(record, "static clean-up"));
    // Both starts installed the hook.
    EXPECT_EQ(2u, program.ProxyStarts().size());
}

struct GoOnCase {
    const char* name;
    const char* what;
    bool blockedFake;
    bool suspendedCopy;
};

const GoOnCase kGoOnCases[] = {
    {"BlockedForeignInstance", "a blocked instance of another folder does not answer in time", true,
     false},
    {"SuspendedCopy", "a suspended copy of the program has no button window", false, true},
    {"MutexOfAnotherProgram", "the mutex is held by a program of another name", false, false},
};

void PrintTo(const GoOnCase& c, std::ostream* os) {
    *os << c.what;
}

class GoesOnTest : public ::testing::TestWithParam<GoOnCase> {};

TEST_P(GoesOnTest, StartUpGoesOnToTheButton) {
    const GoOnCase& c = GetParam();
    ProgramCopy program(L"goon");
    ASSERT_TRUE(program.Ready());
    ASSERT_TRUE(program.UseStartupHost());

    HANDLE mutex = c.blockedFake ? nullptr : CreateMutexW(nullptr, TRUE, L"ZQSingleInstance");
    std::unique_ptr<FakeInstance> fake;
    if (c.blockedFake) {
        fake.reset(new FakeInstance(program.File(L"elsewhere"), L"Quenlow.exe", L"blocked"));
        ASSERT_TRUE(fake->Ready());
    }
    Process copy;
    if (c.suspendedCopy) {
        ASSERT_TRUE(copy.Start(program.Exe(), L"", CREATE_SUSPENDED));
    }

    RunningHost host;
    ASSERT_TRUE(host.Start(program, L"/Start=AcceStart"));
    EXPECT_GE(FindLine(program.Record(), "command line /Start=AcceStart"), 0);
    if (fake) {
        EXPECT_TRUE(fake->Running());
    }
    if (c.suspendedCopy) {
        EXPECT_EQ(0u, copy.WaitForExit());
    }
    EXPECT_EQ(0u, host.Exit());
    if (mutex) CloseHandle(mutex);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoesOnTest, ::testing::ValuesIn(kGoOnCases),
                         [](const ::testing::TestParamInfo<GoOnCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
