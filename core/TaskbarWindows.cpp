#include "TaskbarWindows.h"

#include "OSVersion.h"

HWND FindShellTrayWnd() { return ::FindWindowExW(nullptr, nullptr, L"Shell_TrayWnd", nullptr); }

HWND FindTrayRebarWnd() {
    HWND tray = FindShellTrayWnd();
    return tray ? ::FindWindowExW(tray, nullptr, L"ReBarWindow32", nullptr) : nullptr;
}

HWND FindTrayNotifyWnd() {
    HWND tray = FindShellTrayWnd();
    return tray ? ::FindWindowExW(tray, nullptr, L"TrayNotifyWnd", nullptr) : nullptr;
}

namespace {

struct StartButtonSearch {
    HWND tray;
    HWND found;
};

BOOL CALLBACK FindStartButtonProc(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<StartButtonSearch*>(lParam);
    if (hwnd == search->tray) return FALSE;
    // GetParent gives the owner of a top-level window; GetAncestor(GA_PARENT)
    // would give the desktop, so the parent is read from the window itself.
    HWND parent = reinterpret_cast<HWND>(::GetWindowLongPtrW(hwnd, GWLP_HWNDPARENT));
    HWND owner = ::GetWindow(hwnd, GW_OWNER);
    if (parent != search->tray || owner != search->tray) return TRUE;
    wchar_t cls[64] = L"";
    ::GetClassNameW(hwnd, cls, 64);
    if (::lstrcmpiW(cls, L"Button") != 0) return TRUE;
    search->found = hwnd;
    return FALSE;
}

}  // namespace

HWND FindStartButton() {
    HWND tray = FindShellTrayWnd();
    if (!tray) return nullptr;
    DetectOSVersion();
    if (GetOSVersionCode() <= kOSWin2003) {
        POINT pt = {5, 5};
        HWND child = ::ChildWindowFromPointEx(tray, pt, CWP_ALL);
        return child == tray ? nullptr : child;
    }
    StartButtonSearch search = {tray, nullptr};
    ::EnumWindows(FindStartButtonProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
