// The hook's set-up inside a taskbar, driven in this process: the test's own
// "Shell_TrayWnd" (topmost, so FindWindow finds it before Wine's hidden one)
// with its task band stands for Explorer's.
#include <gtest/gtest.h>

#include "HookState.h"
#include "TaskbarWindows.h"
#include "hook/LauncherProtocol.h"

using namespace launcher;

namespace {

class OwnTaskbar {
public:
    OwnTaskbar() {
        HINSTANCE instance = ::GetModuleHandleW(nullptr);
        for (const wchar_t* name : {L"Shell_TrayWnd", L"ReBarWindow32"}) {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = ::DefWindowProcW;
            wc.hInstance = instance;
            wc.lpszClassName = name;
            ::RegisterClassW(&wc);
        }
        tray = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"Shell_TrayWnd", L"",
                                 WS_POPUP | WS_VISIBLE, 0, 900, 1280, 40, nullptr, nullptr,
                                 instance, nullptr);
        band = ::CreateWindowExW(0, L"ReBarWindow32", L"", WS_CHILD | WS_VISIBLE, 100, 0, 800, 40, tray,
                                 nullptr, instance, nullptr);
    }
    ~OwnTaskbar() {
        if (tray) ::DestroyWindow(tray);
    }
    HWND tray = nullptr;
    HWND band = nullptr;
};

HWND OwnLauncherWnd() {
    HWND wnd = nullptr;
    while ((wnd = ::FindWindowExW(nullptr, wnd, kLauncherWndClass, nullptr))) {
        DWORD pid = 0;
        ::GetWindowThreadProcessId(wnd, &pid);
        if (pid == ::GetCurrentProcessId()) return wnd;
    }
    return nullptr;
}

LONG_PTR ProcOf(HWND wnd) {
    return ::GetWindowLongPtrW(wnd, GWLP_WNDPROC);
}

}  // namespace

// Subclass procedures and the hook's window thread run the library's code:
// started in a library that is not pinned, they would outlive it when the
// hook ends and the library unloads.
TEST(HookSetup, NothingOfTheLibraryRunsInTheTaskbarUntilItIsPinned) {
    OwnTaskbar taskbar;
    ASSERT_NE(nullptr, taskbar.band);
    ASSERT_EQ(taskbar.tray, FindShellTrayWnd());
    HANDLE done = ::CreateEventW(nullptr, FALSE, FALSE, kHookCompleteEvent);
    ASSERT_NE(nullptr, done);
    const LONG_PTR trayProc = ProcOf(taskbar.tray);
    const LONG_PTR bandProc = ProcOf(taskbar.band);

    EXPECT_FALSE(StartInTaskbar([](HMODULE) { return false; }));
    EXPECT_EQ(trayProc, ProcOf(taskbar.tray));
    EXPECT_EQ(bandProc, ProcOf(taskbar.band));
    EXPECT_EQ(nullptr, OwnLauncherWnd());
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(done, 0)) << "the installer is told nothing";

    EXPECT_TRUE(StartInTaskbar([](HMODULE) { return true; }));
    EXPECT_NE(trayProc, ProcOf(taskbar.tray));
    EXPECT_NE(bandProc, ProcOf(taskbar.band));
    EXPECT_NE(nullptr, OwnLauncherWnd());
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(done, 0));
    ::CloseHandle(done);
}
