// The hook window's stop at shut-down. It comes after the windows are gone
// and before the component library is released; while it waits, messages
// other threads send to this one (a component reporting, the hook window's
// own thread asking back) are handled, so no thread waits on the other.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "hook/LauncherProtocol.h"
#include "startup/ShutDown.h"

namespace {

const UINT kAskBack = WM_APP + 7;

std::atomic<int> g_stops{0};
std::atomic<LRESULT> g_answer{0};
HWND g_mainWnd = nullptr;
int g_askedBack = 0;

LRESULT CALLBACK HookProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == launcher::UM_LAUNCHER_UNINIT) {
        ++g_stops;
        // Asks the stopping thread something before it answers.
        DWORD_PTR answer = 0;
        if (SendMessageTimeoutW(g_mainWnd, kAskBack, 0, 0, SMTO_NORMAL, 5000, &answer))
            g_answer = static_cast<LRESULT>(answer);
        return 1;
    }
    if (msg == WM_CLOSE) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kAskBack) {
        ++g_askedBack;
        return 42;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// A hidden "ZQLauncherWnd" window on a thread of its own, as the hook
// library keeps one inside Explorer.
class HookWindowThread {
public:
    HookWindowThread() {
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this, ready] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = &HookProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = launcher::kLauncherWndClass;
            RegisterClassW(&wc);
            m_hwnd =
                CreateWindowExW(WS_EX_TOOLWINDOW, launcher::kLauncherWndClass, L"", WS_POPUP, 0, 0,
                                1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
            SetEvent(ready);
            MSG m;
            while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
        });
        WaitForSingleObject(ready, 5000);
        CloseHandle(ready);
    }
    ~HookWindowThread() {
        if (m_hwnd) PostMessageW(m_hwnd, WM_CLOSE, 0, 0);
        m_thread.join();
    }
    HWND Hwnd() const { return m_hwnd; }

private:
    std::thread m_thread;
    HWND m_hwnd = nullptr;
};

}  // namespace

TEST(ShutDownTest, StoppingTheHookWindowHandlesWhatIsSentMeanwhile) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &MainProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QlShutDownMain";
    RegisterClassW(&wc);
    g_mainWnd = CreateWindowExW(0, L"QlShutDownMain", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, g_mainWnd);
    {
        HookWindowThread hook;
        ASSERT_NE(nullptr, hook.Hwnd());
        // A stop that handled nothing meanwhile would wait out its limit
        // and report failure.
        EXPECT_TRUE(StopTaskBarHookWindow());
        EXPECT_EQ(1, g_stops.load());
        EXPECT_EQ(1, g_askedBack);
        EXPECT_EQ(42, g_answer.load());
    }
    DestroyWindow(g_mainWnd);
}
