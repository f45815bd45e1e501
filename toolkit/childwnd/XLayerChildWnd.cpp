#include "childwnd/XLayerChildWnd.h"

CXLayerChildWnd::CXLayerChildWnd(CXAltF4Wnd* popup, CXChildWnd* inner)
    : m_popup(popup), m_inner(inner) {
    if (m_popup) m_popup->AddRef();
    if (m_inner) m_inner->AddRef();
}

CXLayerChildWnd::~CXLayerChildWnd() {
    // The pop-up's window goes with the pop-up; it takes its root along.
    m_childWnd = nullptr;
    CXAltF4Wnd* popup = m_popup;
    m_popup = nullptr;
    if (popup) popup->Release();
    CXChildWnd* inner = m_inner;
    m_inner = nullptr;
    if (inner) inner->Release();
}

HWND CXLayerChildWnd::GetPopupHwnd() const {
    return m_popup && m_popup->m_hWnd && ::IsWindow(m_popup->m_hWnd) ? m_popup->m_hWnd : nullptr;
}

HWND CXLayerChildWnd::CreatePopup() {
    if (HWND existing = GetPopupHwnd()) return existing;
    if (!m_popup || !m_inner) return nullptr;
    m_popup->SetRoundCorner(false);
    m_popup->SetBorderWidths(0, 0, 0, 0);
    m_inner->SetParent(m_popup);  // the pop-up's root
    const RECT none = {0, 0, 0, 0};
    HWND hwnd = m_popup->Create(GetHostHwnd(), &none, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    if (!hwnd) return nullptr;
    ::SetWindowRgn(hwnd, nullptr, FALSE);
    m_inner->Layout();  // the control's own window, inside the pop-up
    m_childWnd = hwnd;
    return hwnd;
}

void CXLayerChildWnd::MovePopupToElement() {
    HWND hwnd = GetPopupHwnd();
    if (!hwnd) return;
    const RECT rc = GetScreenRect();
    ::MoveWindow(hwnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

HRESULT CXLayerChildWnd::Layout() {
    if (!GetPopupHwnd()) {
        // Shown by the first paint, at its place.
        m_childWnd = CreateChildWindow();
        if (HWND hwnd = GetPopupHwnd()) ::EnableWindow(hwnd, IsEnabled());
    }
    CXFrame::Layout();
    MovePopupToElement();
    return S_OK;
}

HRESULT CXLayerChildWnd::Paint(HDC, int, int, int, int) {
    if (HWND hwnd = GetPopupHwnd()) ::ShowWindow(hwnd, SW_SHOW);
    return S_OK;
}

void CXLayerChildWnd::OnHostMoved() {
    MovePopupToElement();
    CXFrame::OnHostMoved();
}

void CXLayerChildWnd::SetGaps(int left, int top, int right, int bottom) {
    if (m_inner) m_inner->SetGaps(left, top, right, bottom);
}

void CXLayerChildWnd::SetBackground(CXDraw* drawable) {
    if (m_inner) m_inner->SetBackground(drawable);
}

CXDraw* CXLayerChildWnd::GetBackground() {
    return m_inner ? m_inner->GetBackground() : nullptr;
}
