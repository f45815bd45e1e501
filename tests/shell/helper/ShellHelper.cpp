// Test helper process for the shell's system queries. Modes:
//   fullscreen <event>        a topmost window covering the screen, in front
//   monitor <answer> <event>  the security product's monitor window; answers
//                             message 2309 (wParam 24, lParam 0) with
//                             <answer>, or never in time with "hang"
//   idle <event>              just runs
// The named event is set once the mode is ready; the helper runs until ended.
#include <windows.h>

#include <string>

namespace {
LRESULT g_answer = 0;
bool g_hang = false;

LRESULT CALLBACK MonitorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == 2309) {
        if (g_hang) Sleep(3000);
        return wp == 24 && lp == 0 ? g_answer : 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND CreateFullScreenWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QlFullScreenTestWnd";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"full screen", WS_POPUP, 0, 0,
                                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    return hwnd;
}

HWND CreateMonitorWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = MonitorProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TolvanexMonClass";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, nullptr, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                           wc.hInstance, nullptr);
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const std::wstring mode = argv[1];
    const wchar_t* eventName = argv[argc - 1];
    if (mode == L"fullscreen") {
        if (!CreateFullScreenWindow()) return 3;
    } else if (mode == L"monitor" && argc >= 4) {
        g_hang = std::wstring(argv[2]) == L"hang";
        g_answer = g_hang ? 1 : _wtoi(argv[2]);
        if (!CreateMonitorWindow()) return 3;
    } else if (mode != L"idle") {
        return 2;
    }
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName);
    if (ready) {
        SetEvent(ready);
        CloseHandle(ready);
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}
