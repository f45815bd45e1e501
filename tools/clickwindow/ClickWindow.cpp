// ql_clickwindow <window class> [wait ms]: waits (default 20 s) for a visible
// top-level window of the class, then clicks its middle with the left button
// through SendInput, the way a user's mouse would: it comes from above the
// window's left corner along the diagonal, so that a layered window whose
// middle is transparent (the taskbar button between its tiles) sees the
// mouse over its picture first and shows its hover state. Exit code 0 after
// the click, 1 when no such window showed, 2 for a wrong command line, 3
// when the input could not be sent.
#include <windows.h>

#include <cwchar>

namespace {

bool Mouse(int x, int y, DWORD flags) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // Rounded up so that the system's scaling back gives the same pixel.
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return SendInput(1, &in, sizeof(in)) == 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const DWORD waitMs = argc > 2 ? wcstoul(argv[2], nullptr, 10) : 20000;
    const DWORD start = GetTickCount();
    HWND hwnd = nullptr;
    while (!(hwnd = FindWindowW(argv[1], nullptr)) || !IsWindowVisible(hwnd)) {
        if (GetTickCount() - start > waitMs) return 1;
        Sleep(100);
    }
    RECT rc;
    GetWindowRect(hwnd, &rc);
    const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        if (!Mouse(rc.left - 8 + (x - rc.left + 8) * i / steps,
                   rc.top - 8 + (y - rc.top + 8) * i / steps, 0))
            return 3;
        Sleep(10);
    }
    Sleep(50);
    if (!Mouse(x, y, MOUSEEVENTF_LEFTDOWN)) return 3;
    Sleep(50);
    return Mouse(x, y, MOUSEEVENTF_LEFTUP) ? 0 : 3;
}
