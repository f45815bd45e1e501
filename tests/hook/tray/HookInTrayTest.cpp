// The hook library inside a fixture taskbar process of the same bitness.
#include <gtest/gtest.h>

#include <string>

#include "Logger.h"
#include "SharedMemory.h"
#include "TaskbarWindows.h"
#include "hook/HookExports.h"
#include "hook/LauncherProtocol.h"

using namespace launcher;

namespace {

// Waits for a condition without a fixed sleep: short waits until a deadline.
template <class Pred>
bool WaitFor(Pred pred, DWORD ms) {
    // The condition is tried before the deadline is looked at, so it runs at least once even when
    // ms is 0.
    DWORD end = ::GetTickCount() + ms;
    for (;;) {
        if (pred()) return true;
        // Compared as a signed difference, so the wait also ends correctly when the tick counter
        // wraps.
        if (static_cast<LONG>(end - ::GetTickCount()) <= 0) return false;
        // Dispatching keeps this thread's button window responsive while the taskbar process
        // works. The wait below is capped at 20 ms because a change in the other process need not
        // send a message here.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// A null or vanished window gives 0, which matches no started process, so callers can compare the
// result without checking the handle first.
DWORD OwnerPid(HWND h) {
    DWORD pid = 0;
    if (h) ::GetWindowThreadProcessId(h, &pid);
    return pid;
}

// The rectangle is mapped as two points from the screen to the parent's client area. With the
// parent's client origin at (0, 900), a band at (100, 900, 900, 940) becomes (100, 0, 900, 40).
RECT ClientRectOf(HWND child) {
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The time limit keeps a hung taskbar from blocking the test for good.
LRESULT Ask(HWND h, UINT msg) {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(h, msg, 0, 0, SMTO_NORMAL, 5000, &result);
    return static_cast<LRESULT>(result);
}

// Each case gets a fresh taskbar process, a button window and a zeroed block. The hook is left to
// Install, so that a case can create its events or fill the block first.
class HookInTray : public ::testing::Test {
protected:
    void SetUp() override {
        // The quotes keep a path with spaces in one piece. CreateProcessW may write to the command
        // line, so it needs a buffer of its own.
        std::wstring cmd = L"\"" + Widen(m_trayExe) + L"\"";
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        ASSERT_TRUE(::CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi));
        // The process id is compared because FindWindow could also find the desktop's real
        // taskbar. The start button is awaited too, as later cases click it.
        ASSERT_TRUE(WaitFor([&] { return OwnerPid(FindTrayRebarWnd()) == m_pi.dwProcessId && FindStartButton(); },
                            10000))
            << "the fixture taskbar is the one FindWindow finds";
        m_tray = FindShellTrayWnd();
        m_rebar = FindTrayRebarWnd();
        // The button window the hook looks for, hidden.
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = kTaskBarBtnClass;
        ::RegisterClassW(&wc);
        m_button = ::CreateWindowExW(WS_EX_TOOLWINDOW, kTaskBarBtnClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                     nullptr, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_button);
        // If another holder kept the block open it still has its old values, so it is zeroed below
        // and cannot move the band before a case writes to it.
        ASSERT_TRUE(m_memory.Create(kLauncherNotifyMemory));
        m_data = static_cast<LauncherNotifyData*>(m_memory.Map());
        ASSERT_NE(nullptr, m_data);
        *m_data = LauncherNotifyData{0, 0, 0};
    }
    // Unhooking needs the library still loaded, so it comes before FreeLibrary. m_lib stays null
    // in cases that never called Install, and then both are skipped.
    void TearDown() override {
        if (m_lib) {
            if (auto unhook = Export(kUnHookTaskBarExport)) unhook();
            ::FreeLibrary(m_lib);
        }
        // TerminateProcess returns before the process is gone. The wait keeps the next case from
        // finding this taskbar's windows.
        if (m_pi.hProcess) {
            ::TerminateProcess(m_pi.hProcess, 0);
            ::WaitForSingleObject(m_pi.hProcess, 5000);
            ::CloseHandle(m_pi.hProcess);
            ::CloseHandle(m_pi.hThread);
        }
        if (m_button) ::DestroyWindow(m_button);
    }
    static std::wstring Widen(const char* s) { return std::wstring(s, s + strlen(s)); }
    HookExportProc Export(const char* name) {
        return reinterpret_cast<HookExportProc>(reinterpret_cast<void*>(::GetProcAddress(m_lib, name)));
    }
    // A failed ASSERT returns from this method only. The calling case goes on unless it checks for
    // the failure itself.
    void Install() {
        m_lib = ::LoadLibraryW(Widen(QL_HOOK_DLL).c_str());
        ASSERT_NE(nullptr, m_lib);
        HookExportProc hook = Export(kHookTaskBarExport);
        ASSERT_NE(nullptr, hook);
        ASSERT_EQ(1, hook());
        // The taskbar confirms the hook before its set-up creates the window.
        ASSERT_TRUE(WaitFor(
            [&] {
                // Finding the class is not enough: the owner's id shows that the window was
                // created inside the taskbar and not in this process.
                m_launcherWnd = ::FindWindowExW(nullptr, nullptr, kLauncherWndClass, nullptr);
                return OwnerPid(m_launcherWnd) == m_pi.dwProcessId;
            },
            10000))
            << "the hook's window lives in the taskbar";
    }
    // Moves the band to (5, 0, 50, 40) until the hook knows the button
    // window; true once a move came out at the place the memory names.
    bool MoveBandUntil(const RECT& want) {
        // The hook learns of the button window some time after it is installed, so the same move
        // is repeated. With 250 and 350 in the block, the requested 5 to 55 must come out as 250
        // to 600. The wanted place must differ from 5 to 55, or an unadjusted move would pass.
        return WaitFor(
            [&] {
                ::SetWindowPos(m_rebar, nullptr, 5, 0, 50, 40, SWP_NOZORDER | SWP_NOACTIVATE);
                // Along the edge only: the taskbar decides the band's thickness.
                RECT r = ClientRectOf(m_rebar);
                return r.left == want.left && r.right == want.right;
            },
            5000);
    }

    // SetUp starts this executable, so a derived fixture has to change it before calling the base
    // SetUp.
    const char* m_trayExe = QL_FIXTURE_TRAY_EXE;
    PROCESS_INFORMATION m_pi = {};
    HWND m_tray = nullptr;
    HWND m_rebar = nullptr;
    HWND m_button = nullptr;
    HWND m_launcherWnd = nullptr;
    HMODULE m_lib = nullptr;
    CSharedMemory m_memory;
    // Points into the view held by m_memory. What a case writes here is what the hook reads at the
    // next band move.
    LauncherNotifyData* m_data = nullptr;
};

}  // namespace

TEST_F(HookInTray, InstallsOnceAndSecondCallSwitchesWorkOn) {
    Install();
    DWORD_PTR result = 0;
    // Switches the work off first, so that an adjusted move further down can only be due to the
    // second hook call.
    ASSERT_TRUE(::SendMessageTimeoutW(m_launcherWnd, UM_LAUNCHER_UNINIT, 0, 0, SMTO_NORMAL, 1000, &result));
    EXPECT_EQ(0, Export(kHookTaskBarExport)()) << "already in place";
    *m_data = LauncherNotifyData{kEdgeBottom, 250, 350};
    RECT want = {250, 0, 600, 40};
    EXPECT_TRUE(MoveBandUntil(want)) << "the second call switched the work on again";
    EXPECT_EQ(m_launcherWnd, ::FindWindowExW(nullptr, nullptr, kLauncherWndClass, nullptr));
    // The search goes on behind the known window, so null means that the second call created no
    // other one.
    EXPECT_EQ(nullptr, ::FindWindowExW(nullptr, m_launcherWnd, kLauncherWndClass, nullptr));
    EXPECT_FALSE(::IsWindowVisible(m_launcherWnd));
}

TEST_F(HookInTray, BandMoveGoesBackToTheSharedPlaceAndSignals) {
    // Auto-reset events: a successful wait also clears them, so each later wait needs a new
    // signal.
    HANDLE changing = ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventRebarPosChanging]);
    HANDLE changed = ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventRebarPosChanged]);
    Install();
    // Nothing written yet (zeros): once the hook knows the button window it
    // reads the block on every band move, and the move still stands.
    ASSERT_TRUE(WaitFor(
        [&] {
            ::SetWindowPos(m_rebar, nullptr, 7, 0, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE);
            return ::WaitForSingleObject(changing, 0) == WAIT_OBJECT_0;
        },
        5000))
        << "the hook knows the button window";
    ::SetWindowPos(m_rebar, nullptr, 8, 0, 61, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    // SetWindowPos returns once the taskbar's window has handled the move, so the event is already
    // set and no waiting time is needed.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(changing, 0))
        << "the move went through the block";
    RECT r = ClientRectOf(m_rebar);
    EXPECT_EQ(8, r.left);
    // Left 8 plus the requested width 61: zeros in the block change nothing.
    EXPECT_EQ(69, r.right);

    *m_data = LauncherNotifyData{kEdgeBottom, 200, 500};
    RECT want = {200, 0, 700, 40};
    EXPECT_TRUE(MoveBandUntil(want));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(changing, 2000));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(changed, 2000));

    // A value no writer makes leaves the move as it is.
    *m_data = LauncherNotifyData{kEdgeBottom, 200, -5};
    ::SetWindowPos(m_rebar, nullptr, 9, 0, 70, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    r = ClientRectOf(m_rebar);
    // A length of -5 is refused, so the band keeps the requested 9 and ends at 9 + 70 = 79.
    EXPECT_EQ(9, r.left);
    EXPECT_EQ(79, r.right);
    ::CloseHandle(changing);
    ::CloseHandle(changed);
}

// The block is in the tray's client coordinates: a band that would start
// before the tray's client area or end past it stays where the taskbar put
// it. The fixture's tray has a border, so its window is wider than its
// client area.
TEST_F(HookInTray, BlockOutsideTheTraysClientAreaLeavesTheBandAlone) {
    HANDLE changing =
        ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventRebarPosChanging]);
    Install();
    RECT client, window;
    ASSERT_TRUE(::GetClientRect(m_tray, &client));
    ASSERT_TRUE(::GetWindowRect(m_tray, &window));
    const LONG width = client.right;
    const LONG windowWidth = window.right - window.left;
    // Without a border the two widths would be equal, and the refused case that uses the window's
    // width would fit.
    ASSERT_LT(width, windowWidth);

    *m_data = LauncherNotifyData{kEdgeBottom, width - 300, 300};
    // The last place that still fits. With a client width of 1270 the band runs from 970 to 1270;
    // a length of 301 from the same start is refused below.
    RECT want = {width - 300, 0, width, 40};
    ASSERT_TRUE(MoveBandUntil(want)) << "a band that ends at the client area's end";

    struct Case {
        LauncherNotifyData data;
        const char* what;
    };
    const Case refused[] = {
        {{kEdgeBottom, -1, 50}, "starts before the tray"},
        {{kEdgeBottom, width - 300, 301}, "ends past the client area"},
        {{kEdgeBottom, 0, windowWidth}, "as wide as the tray's window"},
        {{kEdgeBottom, 1, 0x7FFFFFFF}, "a length of any size"},
        {{kEdgeBottom, 0x7FFFFFFF, 0x7FFFFFFF}, "a sum past the 32-bit range"},
    };
    int x = 10;
    for (const Case& c : refused) {
        *m_data = c.data;
        ::WaitForSingleObject(changing, 0);
        // A new x each round, 11 to 15, so a band still standing at the previous round's place
        // cannot pass.
        ++x;
        ::SetWindowPos(m_rebar, nullptr, x, 0, 60, 40, SWP_NOZORDER | SWP_NOACTIVATE);
        // The event shows that the hook handled this move, so an unchanged place means the block
        // was refused and not that the hook was idle.
        EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(changing, 0)) << c.what;
        RECT r = ClientRectOf(m_rebar);
        EXPECT_EQ(x, r.left) << c.what;
        EXPECT_EQ(x + 60, r.right) << c.what;
    }
    ::CloseHandle(changing);
}

TEST_F(HookInTray, TaskbarMoveSetsItsEvent) {
    HANDLE moved = ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventShellTrayPosChanged]);
    Install();
    int y = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
            // Each try asks for a new y, so it is a real move. Tries are repeated because the hook
            // may not watch the tray yet.
            ++y;
            ::SetWindowPos(m_tray, nullptr, 0, y, 1280, 40, SWP_NOZORDER | SWP_NOACTIVATE);
            return ::WaitForSingleObject(moved, 0) == WAIT_OBJECT_0;
        },
        5000));
    ::CloseHandle(moved);
}

TEST_F(HookInTray, UninitStopsAdjustingAndRelaysOut) {
    Install();
    *m_data = LauncherNotifyData{kEdgeBottom, 300, 400};
    RECT want = {300, 0, 700, 40};
    ASSERT_TRUE(MoveBandUntil(want));

    // Taken before the switch-off, since only growth beyond this value shows a new layout.
    LRESULT sizes = Ask(m_tray, WM_APP + 1);
    DWORD_PTR result = 0;
    ASSERT_TRUE(::SendMessageTimeoutW(m_launcherWnd, UM_LAUNCHER_UNINIT, 0, 0, SMTO_NORMAL, 1000, &result));
    EXPECT_TRUE(WaitFor([&] { return Ask(m_tray, WM_APP + 1) > sizes; }, 5000)) << "WM_SIZE relays out";
    ::SetWindowPos(m_rebar, nullptr, 5, 0, 50, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT r = ClientRectOf(m_rebar);
    // The block still names 300 to 700, so a band at 5 to 55 shows that the work is off.
    EXPECT_EQ(5, r.left);
    EXPECT_EQ(55, r.right);

    ASSERT_TRUE(::SendMessageTimeoutW(m_launcherWnd, UM_LAUNCHER_INIT, 0, 0, SMTO_NORMAL, 1000, &result));
    EXPECT_TRUE(MoveBandUntil(want)) << "3024 switches the work on again";
}

TEST_F(HookInTray, StartButtonClicksPassUnlessStartButtonModeIsOn) {
    HANDLE clicked = ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventStartBtn]);
    Install();
    HWND start = FindStartButton();
    ASSERT_EQ(m_pi.dwProcessId, OwnerPid(start));
    ::SendMessageW(start, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // The tray's count of 1 shows that the click reached the button's own procedure, and the
    // timeout below that it was not signalled.
    EXPECT_EQ(1, Ask(m_tray, WM_APP + 2));
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(clicked, 0));

    DWORD_PTR result = 0;
    ASSERT_TRUE(::SendMessageTimeoutW(m_launcherWnd, UM_LAUNCHER_STARTBTN_ON, 0, 0, SMTO_NORMAL, 1000, &result));
    // Clicks are repeated until one is signalled. Some may have passed before that, so the count
    // is read afresh afterwards instead of assuming 1.
    EXPECT_TRUE(WaitFor(
        [&] {
            ::SendMessageW(start, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            return ::WaitForSingleObject(clicked, 0) == WAIT_OBJECT_0;
        },
        5000));
    LRESULT clicks = Ask(m_tray, WM_APP + 2);
    ::SendMessageW(start, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(clicks, Ask(m_tray, WM_APP + 2)) << "a signalled click is swallowed";

    ASSERT_TRUE(::SendMessageTimeoutW(m_launcherWnd, UM_LAUNCHER_STARTBTN_OFF, 0, 0, SMTO_NORMAL, 1000, &result));
    ::SendMessageW(start, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // With the mode off the click must pass at once, raising the count by exactly one.
    EXPECT_EQ(clicks + 1, Ask(m_tray, WM_APP + 2));
    ::CloseHandle(clicked);
}

#ifdef QL_PROXY_EXE
namespace {
// Gives the proxy's exit code, 999 if it could not be started, or 998 if it did not end within a
// minute. 997 goes only to the killed process and is never returned.
DWORD RunProxy(const wchar_t* args) {
    std::wstring exe = std::wstring(QL_PROXY_EXE, QL_PROXY_EXE + strlen(QL_PROXY_EXE));
    std::wstring cmd = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si = {};
        si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 999;
    DWORD code = 998;
    if (::WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) ::GetExitCodeProcess(pi.hProcess, &code);
    else ::TerminateProcess(pi.hProcess, 997);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    return code;
}
}  // namespace

TEST_F(HookInTray, ProxyInstallsWithTheValueInAnyCase) {
    // An unknown value also ends with 0, so the exit code alone proves nothing; the missing window
    // shows that no hook was installed.
    EXPECT_EQ(0u, RunProxy(L"/64BitLauncher=Foo"));
    EXPECT_EQ(nullptr, ::FindWindowExW(nullptr, nullptr, kLauncherWndClass, nullptr));
    EXPECT_EQ(0u, RunProxy(L"/64BITLAUNCHER=INSTALL"));
    HWND wnd = nullptr;
    EXPECT_TRUE(WaitFor(
        [&] {
            wnd = ::FindWindowExW(nullptr, nullptr, kLauncherWndClass, nullptr);
            return OwnerPid(wnd) == m_pi.dwProcessId;
        },
        10000))
        << "the library stays pinned after the proxy ended";
    // This case never calls Install, so m_lib is null and TearDown has nothing to unhook here.
    EXPECT_EQ(0u, RunProxy(L"/64BitLauncher=Uninstall"));
    *m_data = LauncherNotifyData{kEdgeBottom, 150, 250};
    RECT want = {150, 0, 400, 40};
    EXPECT_TRUE(MoveBandUntil(want)) << "the work inside the taskbar goes on";
}
#endif

namespace {
// Sharing for write allows reading while the taskbar still logs. The text may lack the newest
// lines, so callers read again until theirs appears.
std::wstring ReadWholeFile(const std::wstring& path) {
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return std::wstring();
    std::wstring text(::GetFileSize(f, nullptr) / 2, L'\0');
    DWORD read = 0;
    if (!text.empty()) ::ReadFile(f, &text[0], static_cast<DWORD>(text.size() * 2), &read, nullptr);
    ::CloseHandle(f);
    return text;
}
}  // namespace

// The library logs through the logger of the process it runs in: the
// fixture's xLogConfig.ini section turns the file output on.
class HookInTrayLogged : public HookInTray {
protected:
    // The ini has to be complete before the base SetUp starts the taskbar, whose logger takes its
    // settings from it.
    void SetUp() override {
        m_exe = std::wstring(QL_FIXTURE_TRAY_EXE, QL_FIXTURE_TRAY_EXE + strlen(QL_FIXTURE_TRAY_EXE));
        // The searches for the last backslash below would fail on a path written with forward
        // slashes.
        for (auto& c : m_exe)
            if (c == L'/') c = L'\\';
        m_ini = m_exe.substr(0, m_exe.rfind(L'\\')) + L"\\xLogConfig.ini";
        std::wstring dir = L"hooklog" + std::to_wstring(::GetCurrentProcessId());
        std::wstring section = m_exe.substr(m_exe.rfind(L'\\') + 1);
        ASSERT_TRUE(::WritePrivateProfileStringW(section.c_str(), L"log", L"2", m_ini.c_str()));
        ASSERT_TRUE(::WritePrivateProfileStringW(section.c_str(), L"logDirName", dir.c_str(), m_ini.c_str()));
        {
            // A logger given the fixture's path tells where the taskbar will log. It is gone
            // before the file is deleted, and the deletion keeps lines of an earlier run from
            // matching.
            CxLogger probe(m_exe.c_str());
            m_log = probe.GetLogFilePath();
        }
        ::DeleteFileW(m_log.c_str());
        HookInTray::SetUp();
    }
    void TearDown() override {
        // Ends the taskbar process first, as it may still hold the log open.
        HookInTray::TearDown();
        ::DeleteFileW(m_ini.c_str());
        ::DeleteFileW(m_log.c_str());
    }
    std::wstring m_exe, m_ini, m_log;
};

TEST_F(HookInTrayLogged, EachStepWritesItsLineWithTheEmptyTag) {
    ASSERT_FALSE(m_log.empty());
    Install();
    *m_data = LauncherNotifyData{kEdgeBottom, 200, 500};
    RECT want = {200, 0, 700, 40};
    EXPECT_TRUE(MoveBandUntil(want));
    std::wstring text;
    const wchar_t* lines[] = {
        L"[] --- Fun(GetMsgProc) Working :First In\r\n",
        L"[] --- Fun(Init) Working :In\r\n",
        L"[] --- Fun(ThreadProcUi) Working :In\r\n",
        L"[] --- Fun(OnCreate) Working :LauncherWnd Created\r\n",
        L"[] --- Fun(RebarWndProc) Working :Work Mask Is On\r\n",
        L"[] --- Fun(RebarWndProc) Working :Will Adjust Rebar Position TaskBarPos:4 StartPos:200 Length:500\r\n",
    };
    // Each line is looked for anywhere in the text, so their order is not checked. The last one
    // repeats the block's values: edge 4, start 200, length 500.
    for (const wchar_t* line : lines) {
        EXPECT_TRUE(WaitFor(
            [&] {
                text = ReadWholeFile(m_log);
                return text.find(line) != std::wstring::npos;
            },
            3000))
            << std::string(line, line + wcslen(line));
    }
}

#ifdef QL_FAKE_TASKBAR_EXE
// The same library in the stand-in taskbar, which lays its band out itself.
class HookInStandIn : public HookInTray {
protected:
    void SetUp() override {
        m_trayExe = QL_FAKE_TASKBAR_EXE;
        HookInTray::SetUp();
    }
};

TEST_F(HookInStandIn, EntersTheTaskbarAndKeepsTheBandWhereTheMemorySays) {
    HANDLE changing = ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventRebarPosChanging]);
    Install();
    *m_data = LauncherNotifyData{kEdgeBottom, 220, 480};
    // MoveBandUntil compares left and right only, so the bottom of 0 does not matter. 220 + 480
    // gives the right edge, 700.
    RECT want = {220, 0, 700, 0};
    EXPECT_TRUE(MoveBandUntil(want));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(changing, 2000));
    // The taskbar's own layout goes through the same procedure.
    ::SendMessageW(m_tray, WM_SIZE, 0, 0);
    // This layout comes from the taskbar and not from the test, and must still end at the block's
    // place.
    RECT r = ClientRectOf(m_rebar);
    EXPECT_EQ(220, r.left);
    EXPECT_EQ(700, r.right);
    ::CloseHandle(changing);
}
#endif
