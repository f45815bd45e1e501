/*
 * Keeps a real window in step with its frame. Layout makes the window on demand through the
 * virtual CreateChildWindow and moves it; the visibility and enabled setters let CXFrame update
 * its state first, then copy the outcome to the window. Detach and the destructor both end it
 * through DestroyChildWindow, which does nothing when no window is left.
 */
#include "childwnd/XChildWnd.h"

CXChildWnd::~CXChildWnd() {
    // CXFrame's destructor detaches through its own Detach, which knows
    // nothing of the window.
    DestroyChildWindow();
}

HRESULT CXChildWnd::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    RECT gaps;
    if (attributes->GetRect("Gaps", &gaps)) SetGaps(gaps.left, gaps.top, gaps.right, gaps.bottom);
    return CXFrame::SetAttribute(attributes);
}

void CXChildWnd::SetGaps(int left, int top, int right, int bottom) {
    m_gaps = RECT{left, top, right, bottom};
}

HWND CXChildWnd::CreateChildWindow() {
    return nullptr;
}

// A handle whose window is already gone, for instance destroyed along with its host, reads as
// null, so the next layout makes a new one.
HWND CXChildWnd::GetChildHwnd() const {
    return m_childWnd && ::IsWindow(m_childWnd) ? m_childWnd : nullptr;
}

bool CXChildWnd::EnsureChildWindow() {
    if (GetChildHwnd()) return true;
    m_childWnd = CreateChildWindow();
    if (!GetChildHwnd()) {
        m_childWnd = nullptr;
        return false;
    }
    // The setters skip a missing window, so a new one has to catch up with the frame's present
    // state.
    ShowByVisibility();
    ::EnableWindow(m_childWnd, IsEnabled());
    return true;
}

void CXChildWnd::ShowByVisibility() {
    if (HWND hwnd = GetChildHwnd()) ::ShowWindow(hwnd, IsVisible() ? SW_SHOW : SW_HIDE);
}

void CXChildWnd::DestroyChildWindow() {
    HWND hwnd = GetChildHwnd();
    // Cleared first, so that code run by messages during DestroyWindow finds no child window.
    m_childWnd = nullptr;
    if (hwnd) ::DestroyWindow(hwnd);
}

HRESULT CXChildWnd::Layout() {
    EnsureChildWindow();
    CXFrame::Layout();
    if (HWND hwnd = GetChildHwnd()) {
        const RECT abs = GetAbsRect();
        const int x = abs.left + m_gaps.left, y = abs.top + m_gaps.top;
        // With left 10, right 110 and side gaps of 5, x is 15 and w is 110 - 5 - 15 = 90; gaps
        // wider than the frame give 0.
        const int w = abs.right - m_gaps.right - x, h = abs.bottom - m_gaps.bottom - y;
        ::MoveWindow(hwnd, x, y, w > 0 ? w : 0, h > 0 ? h : 0, TRUE);
        ::InvalidateRect(hwnd, nullptr, FALSE);
        ::UpdateWindow(hwnd);
    }
    return S_OK;
}

HRESULT CXChildWnd::Detach() {
    DestroyChildWindow();
    return CXFrame::Detach();
}

void CXChildWnd::SetVisible(BOOL visible) {
    CXFrame::SetVisible(visible);
    ShowByVisibility();
}

void CXChildWnd::SetParentVisible(BOOL visible) {
    CXFrame::SetParentVisible(visible);
    ShowByVisibility();
}

void CXChildWnd::SetEnabled(BOOL enabled) {
    CXFrame::SetEnabled(enabled);
    if (HWND hwnd = GetChildHwnd()) ::EnableWindow(hwnd, IsEnabled());
}

void CXChildWnd::SetParentEnabled(BOOL enabled) {
    CXFrame::SetParentEnabled(enabled);
    if (HWND hwnd = GetChildHwnd()) ::EnableWindow(hwnd, IsEnabled());
}
