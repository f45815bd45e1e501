// Thin holder of a window handle with the few calls the toolkit makes often.
#pragma once
#include <windows.h>

namespace wl {

class CWindow {
public:
    HWND m_hWnd = nullptr;

    CWindow() = default;
    explicit CWindow(HWND hWnd) : m_hWnd(hWnd) {}
    operator HWND() const { return m_hWnd; }

    BOOL IsWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL DestroyWindow() { return ::DestroyWindow(m_hWnd); }
    BOOL GetClientRect(RECT* rc) const { return ::GetClientRect(m_hWnd, rc); }
    BOOL GetWindowRect(RECT* rc) const { return ::GetWindowRect(m_hWnd, rc); }
    BOOL MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) {
        return ::MoveWindow(m_hWnd, x, y, w, h, repaint);
    }
    BOOL SetWindowPos(HWND after, int x, int y, int w, int h, UINT flags) {
        return ::SetWindowPos(m_hWnd, after, x, y, w, h, flags);
    }
    BOOL InvalidateRect(const RECT* rc, BOOL erase = TRUE) {
        return ::InvalidateRect(m_hWnd, rc, erase);
    }
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
        return ::SendMessageW(m_hWnd, msg, wp, lp);
    }
    BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
        return ::PostMessageW(m_hWnd, msg, wp, lp);
    }
    LONG_PTR GetStyle() const { return ::GetWindowLongPtrW(m_hWnd, GWL_STYLE); }
    LONG_PTR GetExStyle() const { return ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE); }
    // Adds and removes style bits; returns whether anything changed.
    BOOL ModifyStyle(DWORD remove, DWORD add) { return Modify(GWL_STYLE, remove, add); }
    BOOL ModifyStyleEx(DWORD remove, DWORD add) { return Modify(GWL_EXSTYLE, remove, add); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    // Centres over the parent or owner, or over the work area of the window's
    // monitor when it has none (or that window is hidden or minimised).
    BOOL CenterWindow(HWND center = nullptr);

private:
    BOOL Modify(int index, DWORD remove, DWORD add) {
        LONG_PTR old = ::GetWindowLongPtrW(m_hWnd, index);
        LONG_PTR now = (old & ~static_cast<LONG_PTR>(remove)) | static_cast<LONG_PTR>(add);
        if (now == old) return FALSE;
        ::SetWindowLongPtrW(m_hWnd, index, now);
        return TRUE;
    }
};

}  // namespace wl
