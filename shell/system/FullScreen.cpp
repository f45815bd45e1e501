/*
 * Decides whether a full-screen program is in front by probing which windows lie under points on
 * the screen's border. IsFullScreenAppActive first rules out the desktop, the shell's process and
 * the excluded programs, then probes two points on each edge, where one hit per edge is enough. An
 * edge without a hit leaves the decision to the four corners, and a missing foreground window
 * leaves it to a walk over the top-level windows.
 */
#include "FullScreen.h"

#include <shlwapi.h>

#include <string>

#include "ProcessUtil.h"

namespace {
DWORD ProcessOf(HWND hwnd) {
    DWORD pid = 0;
    if (hwnd) GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

bool IsExplorer(const std::wstring& path) {
    return lstrcmpiW(PathFindFileNameW(path.c_str()), L"explorer.exe") == 0;
}
}  // namespace

BOOL IsExcludedForegroundProgram(const wchar_t* path) {
    const wchar_t* name = PathFindFileNameW(path);
    return lstrcmpiW(name, L"explorer.exe") == 0 || lstrcmpiW(name, L"taskmgr.exe") == 0;
}

BOOL GetFullScreenSize(int& width, int& height) {
    width = GetSystemMetrics(SM_CXSCREEN);
    height = GetSystemMetrics(SM_CYSCREEN);
    RECT shell;
    HWND shellWnd = GetShellWindow();
    // The shell window replaces the screen size only when it is larger both ways: 3840x1080
    // against a 1920x1080 screen changes nothing.
    if (shellWnd && GetWindowRect(shellWnd, &shell) && shell.right - shell.left > width &&
        shell.bottom - shell.top > height) {
        width = shell.right - shell.left;
        height = shell.bottom - shell.top;
    }
    return width != 0 && height != 0;
}

BOOL FindTopmostFullScreenWindow() {
    int width = 0, height = 0;
    if (!GetFullScreenSize(width, height)) return FALSE;
    HWND hwnd = GetWindow(GetDesktopWindow(), GW_CHILD);
    // The z-order can change while GetWindow steps through it, so the count keeps the walk from
    // running without end.
    for (int i = 0; hwnd && i < 1000; ++i, hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        LONG style = GetWindowLongW(hwnd, GWL_STYLE);
        LONG exStyle = GetWindowLongW(hwnd, GWL_EXSTYLE);
        if (!(style & WS_VISIBLE) || (style & WS_MINIMIZE) || !(exStyle & WS_EX_TOPMOST)) continue;
        RECT rc;
        if (GetWindowRect(hwnd, &rc) && rc.left == 0 && rc.top == 0 && rc.right == width &&
            rc.bottom == height)
            return TRUE;
    }
    return FALSE;
}

// The first miss clears the caller's handle, which switches this point and the later ones to the
// process test. With pid 0 that test fails too, so no further point can match.
BOOL IsPointOnWindow(POINT pt, DWORD pid, HWND& foreground) {
    HWND at = WindowFromPoint(pt);
    if (foreground && at && (at == foreground || GetAncestor(at, GA_ROOT) == foreground))
        return TRUE;
    foreground = nullptr;  // later points are judged by process only
    return pid != 0 && at && ProcessOf(at) == pid;
}

BOOL AreScreenCornersOneApp() {
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    const POINT corners[4] = {{3, 3}, {width - 3, 3}, {3, height - 3}, {width - 3, height - 3}};
    HWND at[4];
    for (int i = 0; i < 4; ++i) at[i] = WindowFromPoint(corners[i]);
    if (!at[0]) return FALSE;
    if (at[0] == at[1] && at[0] == at[2] && at[0] == at[3]) return TRUE;
    DWORD pid = ProcessOf(at[0]);
    if (pid == 0) return FALSE;
    for (int i = 1; i < 4; ++i) {
        if (ProcessOf(at[i]) != pid) return FALSE;
    }
    std::wstring path;
    return GetProcessFileByPid(pid, path) && !IsExplorer(path);
}

BOOL IsFullScreenAppActive() {
    HWND foreground = GetForegroundWindow();
    if (!foreground) return FindTopmostFullScreenWindow();
    if (foreground == GetDesktopWindow()) return FALSE;

    DWORD pid = ProcessOf(foreground);
    // With pid 0 the exclusions are skipped and the border points can match only by window handle.
    if (pid < 4) {
        pid = 0;
    } else {
        HWND shell = GetShellWindow();
        if (foreground == shell || (shell && pid == ProcessOf(shell))) return FALSE;
        std::wstring path;
        if (GetProcessFileByPid(pid, path) && IsExcludedForegroundProgram(path.c_str()))
            return FALSE;
    }

    int width = 0, height = 0;
    if (!GetFullScreenSize(width, height)) return FALSE;
    // The last pixel is one less than the size. For 1920x1080, w is 1919 and the top points lie at
    // x = 119 and x = 1799, away from the corners.
    const int w = width - 1, h = height - 1;
    const POINT edges[4][2] = {
        {{w / 16, 0}, {w * 15 / 16, 0}},  // top
        {{w, h / 16}, {w, h * 15 / 16}},  // right
        {{w / 16, h}, {w * 15 / 16, h}},  // bottom
        {{0, h / 16}, {0, h * 15 / 16}},  // left
    };
    for (const auto& edge : edges) {
        // The second point is probed only after the first missed, and by then the foreground
        // handle is cleared.
        if (!IsPointOnWindow(edge[0], pid, foreground) &&
            !IsPointOnWindow(edge[1], pid, foreground))
            return AreScreenCornersOneApp();
    }
    return TRUE;
}
