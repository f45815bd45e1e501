// Shows one visible top-level window of the class named on the command line
// until it is closed, standing for another process that has a window of a
// modal pop-up class. Signals the event named second once the window shows.
// A third argument "noactivate" shows it without taking the activation.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = argv[1];
    if (!RegisterClassW(&wc)) return 3;
    const bool noActivate = argc > 3 && lstrcmpW(argv[3], L"noactivate") == 0;
    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | (noActivate ? WS_EX_NOACTIVATE : 0), argv[1], L"",
                                WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, wc.hInstance, nullptr);
    if (!hwnd) return 4;
    ShowWindow(hwnd, noActivate ? SW_SHOWNOACTIVATE : SW_SHOW);
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    if (ready) {
        SetEvent(ready);
        CloseHandle(ready);
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_CLOSE || !IsWindow(hwnd)) break;
        DispatchMessageW(&msg);
    }
    return 0;
}
