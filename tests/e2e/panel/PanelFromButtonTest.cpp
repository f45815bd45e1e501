// The staged Quenlow.exe beside the stand-in taskbar: a click on its button
// (SendInput, as a user's mouse) opens the panel where CalcPopupPosition
// puts it for the edge Wine reports, a second click hides every window but
// the button, another program coming to the front hides the panel, and the
// panel's screenshot button starts the screenshot tool stand-in.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "AppBar.h"
#include "AppPathsScope.h"  // BuildPath
#include "OptionsFile.h"
#include "ProgramCopy.h"
#include "Processes.h"
#include "TestFolder.h"
#include "Waits.h"
#include "taskbar_process.h"

using namespace e2e;

namespace {

bool Mouse(int x, int y, DWORD flags = 0) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return SendInput(1, &in, sizeof(in)) == 1;
}

// A left click at the screen point, the mouse coming from elsewhere as a
// user's does (a window sees it enter before the press).
bool ClickAt(POINT pt) {
    bool ok = Mouse(pt.x > 300 ? pt.x - 200 : pt.x + 200, pt.y > 300 ? pt.y - 200 : pt.y + 200);
    Sleep(30);
    ok = Mouse(pt.x, pt.y) && ok;
    Sleep(30);
    ok = Mouse(pt.x, pt.y, MOUSEEVENTF_LEFTDOWN) && ok;
    Sleep(30);
    ok = Mouse(pt.x, pt.y, MOUSEEVENTF_LEFTUP) && ok;
    Sleep(30);
    return ok;
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// The button's pictures leave the space between its tiles fully
// transparent, and the system passes presses on such pixels of a layered
// window through to the window below. A user's mouse comes onto the button
// over its picture, which shows the hover state (opaque all over); so here:
// from above its left corner along the diagonal to its middle, then the
// click there.
bool ClickWindowAsAUser(HWND hwnd) {
    RECT rc;
    GetWindowRect(hwnd, &rc);
    const POINT middle = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    bool ok = true;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const int x = rc.left - 8 + (middle.x - rc.left + 8) * i / steps;
        const int y = rc.top - 8 + (middle.y - rc.top + 8) * i / steps;
        ok = Mouse(x, y) && ok;
        Sleep(10);
    }
    Sleep(30);
    ok = Mouse(middle.x, middle.y, MOUSEEVENTF_LEFTDOWN) && ok;
    Sleep(30);
    ok = Mouse(middle.x, middle.y, MOUSEEVENTF_LEFTUP) && ok;
    Sleep(30);
    return ok;
}

// The visible top-level windows of the process, by class.
struct VisibleWalk {
    DWORD pid;
    std::multiset<std::wstring> classes;
};

BOOL CALLBACK CollectVisible(HWND hwnd, LPARAM lp) {
    auto* walk = reinterpret_cast<VisibleWalk*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == walk->pid && IsWindowVisible(hwnd)) walk->classes.insert(ClassOf(hwnd));
    return TRUE;
}

std::multiset<std::wstring> VisibleWindowsOf(DWORD pid) {
    VisibleWalk walk = {pid, {}};
    EnumWindows(&CollectVisible, reinterpret_cast<LPARAM>(&walk));
    return walk.classes;
}

HWND FindOf(const wchar_t* className, DWORD pid) {
    HWND hwnd = nullptr;
    while ((hwnd = FindWindowExW(nullptr, hwnd, className, nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == pid) return hwnd;
    }
    return nullptr;
}

// Whether another program holds the hotkey: registering it here fails then.
bool HotkeyHeldElsewhere(UINT modifiers, UINT vk) {
    if (!RegisterHotKey(nullptr, 0xBEEF, modifiers, vk)) return true;
    UnregisterHotKey(nullptr, 0xBEEF);
    return false;
}

// Ctrl+Shift and a letter, pressed and released through the system.
void PressCtrlShift(WORD letter) {
    const WORD keys[] = {VK_CONTROL, VK_SHIFT, letter};
    for (WORD key : keys) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        SendInput(1, &in, sizeof(in));
    }
    for (int i = 2; i >= 0; --i) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = keys[i];
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(1, &in, sizeof(in));
    }
}

class PanelFromButton : public ::testing::Test {
protected:
    void SetUp() override {
        // The prefix's own Options.ini: every case starts from none.
        DeleteFileW(GetOptionsFilePath().c_str());
        Arrange();
        ASSERT_TRUE(m_taskbar.Start(L"/edge=bottom"));
        ASSERT_TRUE(m_program.Ready());
        ASSERT_TRUE(m_quenlow.Start(m_program.Exe(), L""));
        m_button = WaitForProcessWindow(L"ZQTaskBarBtn", m_quenlow.Pid(), m_quenlow.Handle());
        ASSERT_NE(nullptr, m_button);
        // Clicked only once it sits in the taskbar, where its strategy puts it.
        ASSERT_TRUE(WaitUntil([&] { return ButtonInTray(); }, kWatchdogMs));
    }

    bool ClickButtonAsAUser() { return ClickWindowAsAUser(m_button); }

    bool ButtonInTray() const {
        RECT b, k;
        HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
        if (!tray || !IsWindowVisible(m_button) || !GetWindowRect(m_button, &b) ||
            !GetWindowRect(tray, &k))
            return false;
        return b.left >= k.left && b.top >= k.top && b.right <= k.right && b.bottom <= k.bottom &&
               b.right > b.left;
    }

    void TearDown() override { DeleteFileW(GetOptionsFilePath().c_str()); }
    // What a case sets up before the program starts.
    virtual void Arrange() {}

    // Waits until the panel's visibility is `shown`.
    bool PanelSettles(bool shown) {
        return WaitUntil(
            [&] {
                PumpMessages();
                HWND panel = FindOf(L"ZQOrvaneWnd", m_quenlow.Pid());
                return (panel && IsWindowVisible(panel)) == shown;
            },
            kWatchdogMs);
    }

    // Clicks the button and waits for the panel to show (or, with
    // `shows` false, to be hidden).
    HWND ClickButton(bool shows) {
        EXPECT_TRUE(ClickButtonAsAUser());
        HWND panel = nullptr;
        const bool settled = WaitUntil(
            [&] {
                PumpMessages();
                panel = FindOf(L"ZQOrvaneWnd", m_quenlow.Pid());
                return panel && (IsWindowVisible(panel) != FALSE) == shows;
            },
            kWatchdogMs);
        POINT cursor;
        GetCursorPos(&cursor);
        HWND under = WindowFromPoint(cursor);
        DWORD underPid = 0;
        GetWindowThreadProcessId(under, &underPid);
        RECT b;
        GetWindowRect(m_button, &b);
        EXPECT_TRUE(settled) << (shows ? "the panel did not show" : "the panel did not hide")
                             << "; cursor " << cursor.x << "," << cursor.y << " over "
                             << Narrow(ClassOf(under)) << " of "
                             << (underPid == m_quenlow.Pid() ? "the program" : "another process")
                             << "; button " << b.left << "," << b.top << "," << b.right << ","
                             << b.bottom << "; panel " << panel << " visible "
                             << (panel && IsWindowVisible(panel)) << "; foreground "
                             << Narrow(ClassOf(GetForegroundWindow()));
        return panel;
    }

    FakeTaskbarProcess m_taskbar;
    ProgramCopy m_program{L"panel"};
    Process m_quenlow;
    HWND m_button = nullptr;
};

}  // namespace

TEST_F(PanelFromButton, ClickOpensThePanelBesideTheButtonAndASecondClickHidesIt) {
    HWND panel = ClickButton(true);
    ASSERT_NE(nullptr, panel);
    RECT p;
    GetWindowRect(panel, &p);
    EXPECT_EQ(678, p.right - p.left);

    // Where the pop-up rule puts it for the edge that this session reports.
    AppBarEdgeHolder holder;
    POINT expected = {0, 0};
    CalcPopupPosition(expected, holder, p.left, p.top, p.right, p.bottom, 0, 0);
    EXPECT_EQ(expected.x, p.left);
    EXPECT_EQ(expected.y, p.top);
    RECT b;
    GetWindowRect(m_button, &b);
    if (holder.edge == 2 || holder.edge == 4) {
        EXPECT_EQ(b.left, p.left);
    } else {
        EXPECT_EQ(b.top, p.top);
    }
    EXPECT_NE(0u, holder.edge) << "the session reports an edge";
    EXPECT_EQ(panel, GetForegroundWindow());

    ClickButton(false);
    EXPECT_TRUE(IsWindow(panel));
    // The panel and its pop-ups are hidden one after the other: another
    // process may look in between.
    std::multiset<std::wstring> visible;
    WaitUntil(
        [&] {
            visible = VisibleWindowsOf(m_quenlow.Pid());
            visible.erase(L"tooltips_class32");
            return visible == std::multiset<std::wstring>{L"ZQTaskBarBtn"};
        },
        kWatchdogMs);
    EXPECT_EQ(std::multiset<std::wstring>{L"ZQTaskBarBtn"}, visible)
        << "every window but the button is hidden";

    // A third click opens it again.
    EXPECT_EQ(panel, ClickButton(true));
}

TEST_F(PanelFromButton, AnotherProgramComingToTheFrontHidesThePanel) {
    HWND panel = ClickButton(true);
    ASSERT_NE(nullptr, panel);
    const std::wstring eventName = UniqueName(L"otherfront");
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    Process other;
    ASSERT_TRUE(other.Start(BuildPath(QL_MODALHELPER_EXE), L"QlOtherProgram " + eventName));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, kWatchdogMs));
    CloseHandle(ready);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(panel); }, kWatchdogMs))
        << "the panel stays over another program";
    EXPECT_TRUE(IsWindowVisible(m_button));
}

TEST_F(PanelFromButton, ScreenshotButtonHidesThePanelAndStartsTheTool) {
    HWND panel = ClickButton(true);
    ASSERT_NE(nullptr, panel);
    RECT p;
    GetWindowRect(panel, &p);
    // "BtnSrcShot" of the default skin: (558, 368)-(666, 430) in the panel.
    ASSERT_TRUE(ClickAt({p.left + 612, p.top + 399}));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(panel); }, kWatchdogMs));
    const int line =
        WaitForLine([&] { return ReadLines(m_program.File(L"Pictrel.started.txt")); }, "");
    ASSERT_GE(line, 0) << "the screenshot tool was not started";
    const std::vector<std::string> starts = ReadLines(m_program.File(L"Pictrel.started.txt"));
    ASSERT_EQ(1u, starts.size());
    EXPECT_NE(std::string::npos, starts[0].find("Pictrel.exe"));
}

// The two panel hotkeys end to end: the web-tab hotkey (OnMainWnd 2) opens
// the panel, the panel hotkey (OnMainWnd 1) then switches it to the app tab
// and keeps it open, and pressed again on its own tab hides it.
class PanelHotkeys : public PanelFromButton {
protected:
    void Arrange() override {
        // Ctrl+Shift+A shows the panel on its app page, Ctrl+Shift+B on its
        // first web page (modifiers 3: Shift and Ctrl).
        WriteOptionInt(L"HotKey", L"ModShowZQ", 3);
        WriteOptionInt(L"HotKey", L"VkSHowZQ", 'A');
        WriteOptionInt(L"HotKey", L"ModShowUrl", 3);
        WriteOptionInt(L"HotKey", L"VkShowUrl", 'B');
    }
};

TEST_F(PanelHotkeys, WebTabThenAppTabThenHide) {
    // The program registers its hotkeys as its button's window is made;
    // pressed only once the program holds them.
    ASSERT_TRUE(
        WaitUntil([] { return HotkeyHeldElsewhere(MOD_CONTROL | MOD_SHIFT, 'B'); }, kWatchdogMs));
    PressCtrlShift('B');
    EXPECT_TRUE(PanelSettles(true)) << "the web-tab hotkey opens the panel";
    PressCtrlShift('A');
    Sleep(500);  // a hide would come within this
    EXPECT_TRUE(PanelSettles(true)) << "the panel hotkey switches tabs and keeps the panel";
    PressCtrlShift('A');
    EXPECT_TRUE(PanelSettles(false)) << "the panel hotkey on its own tab hides the panel";
    PressCtrlShift('A');
    EXPECT_TRUE(PanelSettles(true));
    EXPECT_TRUE(IsWindowVisible(m_button));
}
