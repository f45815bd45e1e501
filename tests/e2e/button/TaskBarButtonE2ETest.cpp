// The taskbar button end to end: the staged program in a copy of its folder
// (the 64-bit proxy replaced by the recording one, so no hook enters the
// stand-in) beside the stand-in taskbar, acted on from outside.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "OptionsFile.h"
#include "Processes.h"
#include "ProgramCopy.h"
#include "fake_taskbar_protocol.h"
#include "taskbar_process.h"
#include "../../shell/taskbar/SystemMouse.h"

namespace {

const DWORD kSettleMs = 5000;

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && inner.right > inner.left && inner.bottom > inner.top;
}

HWND ChildOfClass(HWND parent, const wchar_t* className) {
    return parent ? FindWindowExW(parent, nullptr, className, nullptr) : nullptr;
}

// The Start button: a child of the tray or a top-level window of the
// stand-in's process.
HWND FindStartButton(HWND tray) {
    if (HWND child = ChildOfClass(tray, L"Button")) return child;
    return FindWindowW(L"Button", L"Start");
}

RECT RectOf(HWND hwnd) {
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    return rc;
}


// The hook library's window as the program looks for it at exit.
class FakeHookWindow {
public:
    FakeHookWindow() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &FakeHookWindow::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZQLauncherWnd";
        RegisterClassW(&wc);
        m_hwnd = CreateWindowExW(0, L"ZQLauncherWnd", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        s_uninit = 0;
    }
    ~FakeHookWindow() {
        DestroyWindow(m_hwnd);
        UnregisterClassW(L"ZQLauncherWnd", GetModuleHandleW(nullptr));
    }
    static int s_uninit;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == 3025) ++s_uninit;
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    HWND m_hwnd = nullptr;
};
int FakeHookWindow::s_uninit = 0;

class TaskBarButtonE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // The prefix's own Options.ini: every case starts from none.
        DeleteFileW(GetOptionsFilePath().c_str());
        ASSERT_TRUE(m_taskbar.Start(L""));
        ASSERT_TRUE(m_copy.Ready());
        StartProgram();
    }
    void TearDown() override {
        DeleteFileW(GetOptionsFilePath().c_str());
    }

    void StartProgram() {
        ASSERT_TRUE(m_program.Start(m_copy.Exe(), L""));
        m_button = e2e::WaitForProcessWindow(L"ZQTaskBarBtn", m_program.Pid(), m_program.Handle());
        ASSERT_NE(nullptr, m_button);
        ASSERT_TRUE(WaitUntil([&] { return ButtonInTray(); }, kSettleMs)) << "the button never sat in the tray";
    }
    bool ButtonInTray() {
        HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
        return tray && IsWindowVisible(m_button) && Inside(RectOf(m_button), RectOf(tray));
    }
    // A message the program answers once it has handled what came before.
    void Sync() {
        DWORD_PTR r = 0;
        SendMessageTimeoutW(m_button, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &r);
    }

    FakeTaskbarProcess m_taskbar;
    e2e::ProgramCopy m_copy{L"btn"};
    e2e::Process m_program;
    HWND m_button = nullptr;
};

}  // namespace

TEST_F(TaskBarButtonE2E, SitsBesideTheStartButtonAndFollowsTheTaskbarToEveryEdge) {
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    const RECT start = RectOf(FindStartButton(tray));
    const RECT button = RectOf(m_button);
    // The task band's place is the placement table's business: without the
    // hook the stand-in lays its band out again on its own moves.
    EXPECT_GE(button.left, start.right - 1) << "right of the Start button";

    const UINT moveTo = RegisterWindowMessageW(FAKE_TASKBAR_MOVE_TO_EDGE_MESSAGE);
    for (int edge : {1, 2, 3, 4}) {
        PostMessageW(tray, moveTo, edge, 0);
        EXPECT_TRUE(WaitUntil(
            [&] {
                const RECT t = RectOf(tray), b = RectOf(m_button);
                const bool vertical = (t.bottom - t.top) > (t.right - t.left);
                return ButtonInTray() && (edge == 1 || edge == 3) == vertical &&
                       (vertical ? b.bottom - b.top < t.bottom - t.top : true);
            },
            kSettleMs))
            << "edge " << edge;
    }
}

TEST_F(TaskBarButtonE2E, AStandInRestartReinstallsTheHookOncePerMinute) {
    ASSERT_EQ(1u, m_copy.ProxyStarts().size());
    ASSERT_TRUE(m_taskbar.Restart());
    EXPECT_TRUE(WaitUntil([&] { return m_copy.ProxyStarts().size() == 2u; }, kSettleMs));
    EXPECT_TRUE(WaitUntil([&] { return ButtonInTray(); }, kSettleMs)) << "placed in the new taskbar";

    // Within the minute: nothing at once ...
    ASSERT_TRUE(m_taskbar.Restart());
    Sleep(2500);
    EXPECT_EQ(2u, m_copy.ProxyStarts().size());
    // ... until the minute since the last install is over: the one-second
    // check catches up. The last install is dated back to 59 s ago.
    const DWORD back = GetTickCount() - 59000;
    WritePrivateProfileStringW(L"TaskBarBtn", L"RestartTime", std::to_wstring(back).c_str(),
                               GetOptionsFilePath().c_str());
    EXPECT_TRUE(WaitUntil([&] { return m_copy.ProxyStarts().size() == 3u; }, kSettleMs));
}

TEST_F(TaskBarButtonE2E, OnlyAWellFormedHandOverIsTaken) {
    struct Row {
        const char* what;
        ULONG_PTR dwData;
        std::vector<wchar_t> text;
        DWORD bytes;  // 0: the text's size
        LRESULT expected;
    };
    const std::vector<wchar_t> good = {L'/', L'x', L'=', L'1', 0};
    const std::vector<wchar_t> unterminated = {L'/', L'x', L'=', L'1'};
    const std::vector<wchar_t> empty = {0};
    const std::vector<wchar_t> big(40000, L'a');
    Row rows[] = {
        {"another dwData", 1825, good, 0, 0},
        {"no terminator", 1824, unterminated, 0, 0},
        {"odd size", 1824, good, 9, 0},
        {"empty text", 1824, empty, 0, 0},
        {"larger than a command line", 1824, big, 0, 0},
        {"no bytes", 1824, good, 1, 0},
        {"a command line", 1824, good, 0, 1},
    };
    for (Row& r : rows) {
        COPYDATASTRUCT cds = {};
        cds.dwData = r.dwData;
        cds.cbData = r.bytes ? r.bytes : static_cast<DWORD>(r.text.size() * sizeof(wchar_t));
        cds.lpData = r.text.data();
        DWORD_PTR result = 99;
        ASSERT_TRUE(SendMessageTimeoutW(m_button, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds),
                                        SMTO_NORMAL, 5000, &result))
            << r.what;
        EXPECT_EQ(r.expected, static_cast<LRESULT>(result)) << r.what;
    }
    Sync();
    EXPECT_TRUE(m_program.Running());
    EXPECT_TRUE(IsWindow(m_button));
}

TEST_F(TaskBarButtonE2E, ASecondStartHandsItsCommandLineOverAndEnds) {
    e2e::Process second;
    ASSERT_TRUE(second.Start(m_copy.Exe(), L"/Start=CmdStart"));
    EXPECT_EQ(0u, second.WaitForExit());
    Sync();
    EXPECT_TRUE(m_program.Running());
}

TEST_F(TaskBarButtonE2E, AKeyboardCloseOrWmCloseLeavesTheButton) {
    PostMessageW(m_button, WM_SYSCOMMAND, SC_CLOSE, 0);
    PostMessageW(m_button, WM_CLOSE, 0, 0);
    Sync();
    EXPECT_TRUE(IsWindow(m_button));
    EXPECT_TRUE(m_program.Running());
}

TEST_F(TaskBarButtonE2E, AFullScreenProgramInFrontHidesTheButton) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QlFullScreenProbe";
    RegisterClassW(&wc);
    HWND full = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                                nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, full);
    SetForegroundWindow(full);
    EXPECT_TRUE(WaitUntil(
        [&] {
            e2e::PumpMessages();
            return !IsWindowVisible(m_button);
        },
        kSettleMs));
    DestroyWindow(full);
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
    EXPECT_TRUE(WaitUntil([&] { return ButtonInTray(); }, kSettleMs)) << "back once it is gone";
}

namespace {
struct Described {
    DWORD pid;
    std::string text;
};
BOOL CALLBACK DescribeOne(HWND hwnd, LPARAM lp) {
    Described* d = reinterpret_cast<Described*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != d->pid) return TRUE;
    char cls[64] = {};
    GetClassNameA(hwnd, cls, 64);
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    char line[200];
    snprintf(line, sizeof line, "\n  %s visible %d owner %p rect %ld,%ld,%ld,%ld", cls, IsWindowVisible(hwnd) ? 1 : 0,
             static_cast<void*>(GetWindow(hwnd, GW_OWNER)), rc.left, rc.top, rc.right, rc.bottom);
    d->text += line;
    return TRUE;
}
// The program's top-level windows, for a failure message.
std::string DescribeWindows(DWORD pid) {
    Described d = {pid, ""};
    EnumWindows(&DescribeOne, reinterpret_cast<LPARAM>(&d));
    return d.text;
}
struct MenuSearch {
    DWORD pid;
    HWND button;
    HWND found;
};
BOOL CALLBACK FindMenu(HWND hwnd, LPARAM lp) {
    MenuSearch* s = reinterpret_cast<MenuSearch*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != s->pid || hwnd == s->button || !IsWindowVisible(hwnd)) return TRUE;
    if (GetWindow(hwnd, GW_OWNER) != s->button) return TRUE;
    // The menu, not a tooltip of the button.
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    if (rc.bottom - rc.top < 28 || ClassOf(hwnd) == L"tooltips_class32") return TRUE;
    s->found = hwnd;
    return FALSE;
}
}  // namespace

TEST_F(TaskBarButtonE2E, TheMenusExitRowEndsTheProgramAfterTellingTheHook) {
    FakeHookWindow hook;
    const RECT b = RectOf(m_button);
    const POINT centre = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    MenuSearch search = {m_program.Pid(), m_button, nullptr};
    auto menuUp = [&] {
        search.found = nullptr;
        EnumWindows(&FindMenu, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    };
    // The stand-in restacks its Start button (and with it the taskbar) on a
    // timer; the button raises itself again on its next check. A click that
    // met the taskbar instead is given again.
    for (int attempt = 0; attempt < 5 && !menuUp(); ++attempt) {
        ASSERT_TRUE(WaitUntil([&] { return WindowFromPoint(centre) == m_button; }, kSettleMs))
            << "the button lies above the taskbar where the user clicks";
        SystemClick(centre.x, centre.y, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        WaitUntil(menuUp, 1500);
    }
    ASSERT_TRUE(menuUp()) << "no menu came up" << DescribeWindows(m_program.Pid());
    // Rows of 28 pixels below a 5 pixel margin: the fourth is the exit row.
    const RECT m = RectOf(search.found);
    SystemMouse(m.left + 40, m.top + 5 + 3 * 28 + 14);
    Sleep(200);  // the row under the cursor takes the hover first
    SystemClick(m.left + 40, m.top + 5 + 3 * 28 + 14, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(0u, m_program.WaitForExit());
    EXPECT_EQ(1, FakeHookWindow::s_uninit) << "3025 to the hook window at exit";
}
