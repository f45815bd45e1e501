/*
 * Shows a pop-up window and takes it away on an outside press or when the application is
 * deactivated. Popup creates the window if needed, sizes and shows it, then joins the message loop
 * as a filter. From then on PreTranslateMessage sees the presses, and HidePopup leaves the loop
 * and hides the window. Destroying the window or the object leaves the loop too.
 */
#include "float/XFloatWnd.h"

#include <windowsx.h>

#include "WlAppModule.h"

namespace {

bool IsButtonPress(UINT msg) {
    return msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_NCLBUTTONDOWN ||
           msg == WM_NCRBUTTONDOWN;
}

// Non-client presses carry screen coordinates, client presses coordinates
// relative to their window.
POINT PressScreenPoint(const MSG& msg) {
    // These macros keep the sign, which matters on a monitor left of or above the primary one: a
    // low word of 0xFFF6 gives -10, not 65526.
    POINT pt = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (msg.message == WM_NCLBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN) return pt;
    // With no live window to convert from, the cursor position stored in the message is used,
    // already in screen coordinates.
    if (!msg.hwnd || !::IsWindow(msg.hwnd)) return msg.pt;
    ::ClientToScreen(msg.hwnd, &pt);
    return pt;
}

}  // namespace

CXFloatWnd::CXFloatWnd() {
    DisableLayeredMode();
}

CXFloatWnd::~CXFloatWnd() {
    // Also covers an object whose window is already gone, where no WM_DESTROY will come.
    LeaveMessageLoop();
    // Destroyed here so that WM_DESTROY still reaches this class's handler.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

void CXFloatWnd::LeaveMessageLoop() {
    if (wl::CMessageLoop* loop = wl::GetAppModule().GetMessageLoop())
        loop->RemoveMessageFilter(this);
}

void CXFloatWnd::GetPopupSize(int* width, int* height) {
    if (width) *width = 0;
    if (height) *height = 0;
}

HRESULT CXFloatWnd::Popup(HWND parent, int x, int y, int right) {
    if (!m_hWnd || !::IsWindow(m_hWnd)) {
        // The height starts at 0 because GetPopupSize is asked only once the window exists.
        const RECT start = {x, y, right, y};
        if (!Create(parent, &start, nullptr, WS_POPUP, 0) || !::IsWindow(m_hWnd)) return E_FAIL;
    }
    int width = 0, height = 0;
    // Only the height is used below; the width is right - x, so 100 to 300 gives 200.
    GetPopupSize(&width, &height);
    ::MoveWindow(m_hWnd, x, y, right - x, height, TRUE);
    ::ShowWindow(m_hWnd, SW_SHOW);
    // The loop refuses a filter it holds already.
    if (wl::CMessageLoop* loop = wl::GetAppModule().GetMessageLoop()) loop->AddMessageFilter(this);
    return S_OK;
}

HRESULT CXFloatWnd::HidePopup() {
    wl::CMessageLoop* loop = wl::GetAppModule().GetMessageLoop();
    if (!loop) return E_FAIL;
    loop->RemoveMessageFilter(this);
    if (m_hWnd && ::IsWindow(m_hWnd)) ::ShowWindow(m_hWnd, SW_HIDE);
    return S_OK;
}

BOOL CXFloatWnd::PreTranslateMessage(MSG* msg) {
    if (!msg || !IsButtonPress(msg->message) || !m_hWnd || !::IsWindow(m_hWnd)) return FALSE;
    RECT rc;
    ::GetWindowRect(m_hWnd, &rc);
    // PtInRect leaves out the right and bottom edges, so a press at x equal to rc.right counts as
    // outside.
    if (!::PtInRect(&rc, PressScreenPoint(*msg))) HidePopup();
    return FALSE;
}

LRESULT CXFloatWnd::OnActivateApp(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    // A zero wParam means that the application is losing activation.
    if (!wp) HidePopup();
    handled = FALSE;
    return 0;
}

LRESULT CXFloatWnd::OnDestroyFloat(UINT, WPARAM, LPARAM, BOOL& handled) {
    // A window destroyed together with its owner gets here while this object lives on.
    LeaveMessageLoop();
    handled = FALSE;  // the layered window's and the host's clean-up follow
    return 0;
}
