/*
 * Runs a guide window that finds its close button at creation, listens for its click and polls the
 * panel with a timer. The click, the keyboard close command and a vanished panel all lead to
 * Close, which stops the timer before it ends the modal run.
 */
#include "popups/InstructionWnd.h"

#include "controls/XButton.h"
#include "singletons/Singletons.h"
#include "wndmgr/IWndMgr.h"

CInstructionWnd::CInstructionWnd() : m_observer(this, &CInstructionWnd::OnElementEvent) {}

CInstructionWnd::~CInstructionWnd() {
    ReleaseParts();
}

void CInstructionWnd::ReleaseParts() {
    // The pointer also tells whether the observer is attached, so a second call does nothing.
    if (!m_btnClose) return;
    m_btnClose->RemoveEventObserver(CXButton::kClickEvent, &m_observer);
    m_btnClose->Release();
    m_btnClose = nullptr;
}

LRESULT CInstructionWnd::OnCreate(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
    LRESULT result = 0;
    CLayerdWindow::ProcessWindowMessage(m_hWnd, msg, wParam, lParam, result);
    if (result == -1) return -1;
    ReleaseParts();
    if (m_root) m_root->FindFrameByName(L"BtnClose", &m_btnClose);
    if (m_btnClose) m_btnClose->AddEventObserver(CXButton::kClickEvent, &m_observer);
    ::SetTimer(m_hWnd, kPanelWatchTimer, kPanelWatchMs, nullptr);
    return 0;
}

void CInstructionWnd::Close() {
    ::KillTimer(m_hWnd, kPanelWatchTimer);
    ::ShowWindow(m_hWnd, SW_HIDE);
    EndModal(2);
}

int CInstructionWnd::OnElementEvent(int id, CXFrame* sender, int) {
    if (id == CXButton::kClickEvent && sender && sender == m_btnClose) Close();
    return 0;
}

LRESULT CInstructionWnd::OnSysCommand(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled) {
    // Windows uses the low four bits of the command itself, so they are masked off before
    // comparing. Other commands, and a close with a non-zero lParam, go on to the base class.
    handled = (wParam & 0xFFF0) == SC_CLOSE && lParam == 0;
    if (handled) Close();
    return 0;
}

LRESULT CInstructionWnd::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL&) {
    if (wParam == kPanelWatchTimer) {
        IInnerWnd* panel = GetWndMgr()->FindWnd(L"ZQOrvaneWnd");
        if (!panel || !panel->IsVisible()) Close();
    }
    return 0;
}
