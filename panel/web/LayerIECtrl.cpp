/*
 * Keeps a browser in a separate pop-up window aligned with an element's place on the screen.
 * CreateControl is the one point where both windows are made; layout and host moves then
 * reposition them, while painting and host visibility show or hide the pop-up. Browser reports
 * arrive in OnWebEvent and leave as element events. Handles are tested before use, since a window
 * can vanish before the object that wraps it.
 */
#include "web/LayerIECtrl.h"

#include <exdispid.h>

CLayerIECtrl::CLayerIECtrl() : m_browser(new CXIECtrl()), m_popup(new CXWebWnd()) {
    m_popup->AddRef();
}

CLayerIECtrl::~CLayerIECtrl() {
    // The pop-up's window takes the browser's window with it.
    m_childWnd = nullptr;
    // Detached before the window is destroyed, so that closing the page sends no report to a
    // half-destroyed element.
    m_popup->SetWebEventHandler(nullptr);
    if (HWND popup = GetPopupHwnd()) ::DestroyWindow(popup);
    delete m_browser;
    m_popup->Release();
}

HWND CLayerIECtrl::GetPopupHwnd() const {
    return m_popup->m_hWnd && ::IsWindow(m_popup->m_hWnd) ? m_popup->m_hWnd : nullptr;
}

HWND CLayerIECtrl::GetBrowserHwnd() const {
    return m_browser->m_hWnd && ::IsWindow(m_browser->m_hWnd) ? m_browser->m_hWnd : nullptr;
}

void CLayerIECtrl::IgnoreNotify(void*, const std::vector<std::wstring>&, VARIANT*) {}

HWND CLayerIECtrl::CreateControl() {
    // Makes repeated calls harmless: layout and focus requests can both come here.
    if (HWND existing = GetPopupHwnd()) return existing;
    HWND host = GetHostHwnd();
    // Never a pop-up of nobody's: it would stand alone on the desktop.
    if (!host) return nullptr;
    m_popup->SetRoundCorner(false);
    m_popup->SetBorderWidths(0, 0, 0, 0);
    // Created empty; MoveToElement gives both windows their real size.
    const RECT none = {0, 0, 0, 0};
    HWND popup = m_popup->Create(host, &none, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    if (!popup) return nullptr;
    ::SetWindowRgn(popup, nullptr, FALSE);
    // Both receivers are in place before the browser is created, because creation already starts
    // loading the address.
    m_popup->SetWebEventHandler(this);
    m_browser->SetScriptCallback(&IgnoreNotify, this);
    RECT client;
    ::GetClientRect(popup, &client);
    if (m_browser->Create(m_address.c_str(), popup, &client))
        ::ShowWindow(m_browser->m_hWnd, SW_SHOW);
    // Recorded even if the browser itself could not be made: the pop-up alone counts as the
    // control.
    m_childWnd = popup;
    return popup;
}

void CLayerIECtrl::MoveToElement() {
    HWND popup = GetPopupHwnd();
    if (!popup) return;
    const RECT rc = GetScreenRect();
    // The width is measured from the shifted left edge, so both gaps come off. An element from 100
    // to 500 with gaps of 10 and 20 gives x = 110 and w = 500 - 20 - 110 = 370.
    const int x = rc.left + m_gaps.left, y = rc.top + m_gaps.top;
    int w = rc.right - m_gaps.right - x, h = rc.bottom - m_gaps.bottom - y;
    // Gaps larger than the element would give a negative size.
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    ::MoveWindow(popup, x, y, w, h, TRUE);
    // The browser is a child of the pop-up, so it sits at 0, 0 in client coordinates.
    if (HWND browser = GetBrowserHwnd()) ::MoveWindow(browser, 0, 0, w, h, TRUE);
}

HRESULT CLayerIECtrl::Layout() {
    if (!GetPopupHwnd()) CreateControl();
    CXFrame::Layout();
    MoveToElement();
    return S_OK;
}

HRESULT CLayerIECtrl::Paint(HDC, int, int, int, int) {
    HWND popup = GetPopupHwnd();
    HWND host = GetHostHwnd();
    // A rendering of a hidden host (RepaintLayered) must not bring the page
    // onto the desktop.
    if (popup && host && ::IsWindowVisible(host)) ::ShowWindow(popup, SW_SHOW);
    return S_OK;
}

void CLayerIECtrl::OnHostMoved() {
    MoveToElement();
    CXFrame::OnHostMoved();
}

// Hiding is unconditional, but showing also needs the element itself to be visible; otherwise a
// page switched off would reappear with its host.
void CLayerIECtrl::OnHostShow(BOOL show) {
    if (HWND popup = GetPopupHwnd()) {
        if (!show)
            ::ShowWindow(popup, SW_HIDE);
        else if (IsVisible())
            ::ShowWindow(popup, SW_SHOW);
    }
    CXChildWnd::OnHostShow(show);
}

void CLayerIECtrl::FocusBrowser() {
    HWND popup = CreateControl();
    if (!popup) return;
    ::SetActiveWindow(popup);
    if (HWND browser = GetBrowserHwnd()) ::SetFocus(browser);
}

void CLayerIECtrl::Navigate() {
    // Without a browser window nothing is lost: the stored address is loaded when the browser is
    // created.
    if (GetBrowserHwnd()) m_browser->Navigate(m_address.c_str());
}

void CLayerIECtrl::Refresh() {
    if (GetBrowserHwnd()) m_browser->Refresh();
}

int CLayerIECtrl::OnWebEvent(int dispid) {
    int event = 0;
    switch (dispid) {
        case DISPID_DOWNLOADCOMPLETE:
            event = kEventDownloadComplete;
            break;
        case DISPID_BEFORENAVIGATE2:
            event = kEventBeforeNavigate;
            break;
        case DISPID_NAVIGATECOMPLETE2:
            event = kEventNavigateComplete;
            break;
        case DISPID_DOCUMENTCOMPLETE:
            event = kEventDocumentComplete;
            break;
        case DISPID_NAVIGATEERROR:
            event = kEventNavigateError;
            break;
        default:
            // Other reports raise no element event, yet return the same value as the translated
            // ones.
            return 1;
    }
    FireEvent(event, static_cast<int>(reinterpret_cast<INT_PTR>(this)));
    return 1;
}
