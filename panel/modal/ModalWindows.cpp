/*
 * Looks for a showing modal pop-up by walking the top-level windows. The callback drops windows
 * that are hidden, belong to another process or have another class, and reports a match through
 * the bool whose address it was given.
 */
#include "modal/ModalWindows.h"

#include <cwchar>

namespace {

const wchar_t* const kModalClasses[] = {
    L"ZQLayeredMsgbox", L"ZQImportIconWnd", L"ZQSettingWnd", L"ZQLiveInstallDlg", L"ZQEditUrlWnd",
};

BOOL CALLBACK FindVisibleModal(HWND hwnd, LPARAM lParam) {
    if (!IsWindowVisible(hwnd)) return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != GetCurrentProcessId()) return TRUE;
    wchar_t name[64] = {};
    if (!GetClassNameW(hwnd, name, 64) || !IsModalWindowClass(name)) return TRUE;
    *reinterpret_cast<bool*>(lParam) = true;
    // FALSE ends the walk, since one match is enough.
    return FALSE;
}

}  // namespace

bool IsModalWindowClass(const wchar_t* className) {
    if (!className) return false;
    for (const wchar_t* c : kModalClasses)
        if (_wcsicmp(c, className) == 0) return true;  // as FindWindow compares
    return false;
}

int IsModalWindowOpen() {
    bool found = false;
    // The return value is of no use here: it is also FALSE when the callback stops the walk on a
    // match.
    EnumWindows(&FindVisibleModal, reinterpret_cast<LPARAM>(&found));
    return found ? 1 : 0;
}
