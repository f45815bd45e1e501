/*
 * Runs the hint's short life: ShowTip places the window and starts the hide timer, and HideTip
 * ends it, whether called directly, by the timer, by a close command or when the pointer leaves.
 * The first mouse move over the hint stops the timer and asks for WM_MOUSELEAVE, so leaving then
 * takes over from the timeout.
 */
#include "ToolTipExWnd.h"

#include "AcceTimers.h"
#include "statictext/XStatic.h"

namespace {
const wchar_t kTipText[] = L"您没有选择任何加速项";
}  // namespace

CToolTipExWnd::~CToolTipExWnd() {
    if (m_tipText) m_tipText->Release();
}

LRESULT CToolTipExWnd::OnCreate(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
    LRESULT result = 0;
    CLayerdWindow::ProcessWindowMessage(m_hWnd, msg, wParam, lParam, result);
    if (result == -1) return -1;
    CXElement* found = nullptr;
    if (m_root && m_root->FindByName(L"TipText", &found) == S_OK && found) {
        if (m_tipText) m_tipText->Release();
        m_tipText = QueryElement<CXStatic>(found);
        found->Release();
    }
    if (m_tipText) m_tipText->SetText(kTipText);
    return 0;
}

void CToolTipExWnd::ShowTip() {
    if (!m_hWnd) return;
    AcceSetTimer(m_hWnd, kHideTimer, kHidePeriodMs);
    RECT parent = {0, 0, 0, 0};
    // Without a parent the rectangle stays zero and the hint lands at (4, 20) on the screen; with
    // a parent at (300, 200) it lands at (304, 220).
    if (HWND owner = ::GetParent(m_hWnd)) ::GetWindowRect(owner, &parent);
    const RECT rect = GetCreateRect();
    ::MoveWindow(m_hWnd, parent.left + 4, parent.top + 20, rect.right - rect.left,
                 rect.bottom - rect.top, TRUE);
    ::ShowWindow(m_hWnd, SW_SHOW);
    UpdateLayered();
    m_shown = 1;
}

void CToolTipExWnd::HideTip() {
    if (!m_hWnd) return;
    ::KillTimer(m_hWnd, kHideTimer);
    ::ShowWindow(m_hWnd, SW_HIDE);
    m_shown = 0;
}

LRESULT CToolTipExWnd::OnSysCommand(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    // Windows uses the low four bits of the command itself, so they are masked off before
    // comparing.
    if ((wParam & 0xFFF0) == SC_CLOSE && lParam == 0) {
        HideTip();
        return 0;
    }
    handled = FALSE;
    return 0;
}

LRESULT CToolTipExWnd::OnTimer(UINT, WPARAM id, LPARAM, BOOL&) {
    if (id == kHideTimer) HideTip();
    return 0;
}

LRESULT CToolTipExWnd::OnMouseMoveTip(UINT, WPARAM, LPARAM, BOOL& handled) {
    // A TrackMouseEvent request ends once WM_MOUSELEAVE is delivered, so m_hover limits it to one
    // per visit and is cleared on leaving.
    if (!m_hover) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        m_hover = 1;
        ::KillTimer(m_hWnd, kHideTimer);  // stays while the pointer is on it
    }
    handled = FALSE;
    return 0;
}

LRESULT CToolTipExWnd::OnMouseLeaveTip(UINT, WPARAM, LPARAM, BOOL& handled) {
    m_hover = 0;
    HideTip();
    handled = FALSE;
    return 0;
}
