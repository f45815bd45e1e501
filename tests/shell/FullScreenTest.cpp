/*
 * Puts real windows on the desktop and compares the verdicts of the full-screen checks with what
 * is there. Windows of the test process vary the size and the topmost style, while a helper
 * process running under a chosen exe name exercises the exclusion by program. Where the verdict
 * rests on the foreground window, the test first asserts that its window really got there, because
 * Windows may refuse SetForegroundWindow.
 */
#include <gtest/gtest.h>

#include "FullScreen.h"
#include "HelperProcess.h"
#include "QuietMode.h"

namespace {
void Pump() {
    MSG msg;
    // Five rounds with pauses, about 100 ms, give activation messages that arrive late a chance to
    // be handled.
    for (int i = 0; i < 5; ++i) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(20);
    }
}

// A window of the test's own, shown in front.
class FrontWindow {
public:
    FrontWindow(int width, int height, DWORD exStyle = WS_EX_TOPMOST) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QlFrontTestWnd";
        // Registering the class again for a later window fails, and the class from the first time
        // is used.
        RegisterClassW(&wc);
        m_hwnd = CreateWindowExW(exStyle, wc.lpszClassName, L"front", WS_POPUP, 0, 0, width, height,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        ShowWindow(m_hwnd, SW_SHOW);
        SetForegroundWindow(m_hwnd);
        Pump();
    }
    ~FrontWindow() { DestroyWindow(m_hwnd); }
    HWND Get() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

int ScreenW() {
    return GetSystemMetrics(SM_CXSCREEN);
}
int ScreenH() {
    return GetSystemMetrics(SM_CYSCREEN);
}

// The helper's full-screen window, in front, from a process of that name.
bool HelperWindowInFront(const HelperProcess& helper) {
    // Polls for about a second (50 times 20 ms), since the other process shows its window in its
    // own time.
    for (int i = 0; i < 50; ++i) {
        DWORD pid = 0;
        GetWindowThreadProcessId(GetForegroundWindow(), &pid);
        if (pid == helper.Pid()) return true;
        Sleep(20);
    }
    return false;
}
}  // namespace

TEST(FullScreen, OwnWindowCoveringTheScreenCounts) {
    FrontWindow front(ScreenW(), ScreenH());
    ASSERT_EQ(front.Get(), GetForegroundWindow());
    EXPECT_TRUE(IsFullScreenAppActive());
    EXPECT_TRUE(GetQuietModeChecker().IsFullScreenAppActive());
    EXPECT_TRUE(FindTopmostFullScreenWindow());
}

// A maximised window that leaves the taskbar free fails the bottom edge and
// its corners do not all lie on it.
TEST(FullScreen, WindowLeavingTheTaskbarFreeDoesNotCount) {
    FrontWindow front(ScreenW(), ScreenH() - 40, 0);
    ASSERT_EQ(front.Get(), GetForegroundWindow());
    EXPECT_FALSE(IsFullScreenAppActive());
    EXPECT_FALSE(AreScreenCornersOneApp());
}

TEST(FullScreen, ExplorerAndTheTaskManagerNeverCount) {
    struct Case {
        const wchar_t* exeName;
        BOOL fullScreen;
    };
    // An ordinary program name is the control case: the same full-screen window counts under it,
    // so only the exe name can explain the FALSE results.
    const std::wstring game = UniqueName(L"game") + L".exe";
    for (const Case& c : {Case{game.c_str(), TRUE}, Case{L"explorer.exe", FALSE},
                          Case{L"EXPLORER.EXE", FALSE}, Case{L"taskmgr.exe", FALSE}}) {
        SCOPED_TRACE(testing::Message() << "process " << c.exeName);
        HelperProcess helper(c.exeName, L"fullscreen");
        ASSERT_TRUE(helper.Ready());
        ASSERT_TRUE(HelperWindowInFront(helper));
        EXPECT_EQ(c.fullScreen, IsFullScreenAppActive());
    }
}

TEST(FullScreen, TopmostWindowSearchNeedsTheExactScreenRectangle) {
    struct Case {
        int width, height;
        DWORD exStyle;
        BOOL found;
    };
    // Losing either the topmost style or a single pixel of width is enough to be passed over.
    const Case cases[] = {{ScreenW(), ScreenH(), WS_EX_TOPMOST, TRUE},
                          {ScreenW(), ScreenH(), 0, FALSE},
                          {ScreenW() - 1, ScreenH(), WS_EX_TOPMOST, FALSE}};
    for (const Case& c : cases) {
        FrontWindow front(c.width, c.height, c.exStyle);
        EXPECT_EQ(c.found, FindTopmostFullScreenWindow()) << c.width << "x" << c.height;
        ShowWindow(front.Get(), SW_HIDE);
        // With the window hidden nothing may be found, so a hit above was this window and not
        // another one on the desktop.
        EXPECT_FALSE(FindTopmostFullScreenWindow());
    }
}

TEST(FullScreen, ScreenSizeIsTheScreensOrALargerShellWindows) {
    int w = 0, h = 0;
    ASSERT_TRUE(GetFullScreenSize(w, h));
    EXPECT_GE(w, ScreenW());
    EXPECT_GE(h, ScreenH());
    // Only the file name at the end of the path is compared, ignoring case, and it has to match
    // whole: "explorer.exe.bak" does not count.
    EXPECT_TRUE(IsExcludedForegroundProgram(L"C:\\windows\\Explorer.EXE"));
    EXPECT_TRUE(IsExcludedForegroundProgram(L"taskmgr.exe"));
    EXPECT_FALSE(IsExcludedForegroundProgram(L"C:\\games\\explorer.exe.bak"));
}
