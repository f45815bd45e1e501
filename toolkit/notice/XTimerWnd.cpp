#include "notice/XTimerWnd.h"

namespace {

LastInputInfoFn g_lastInputInfo = nullptr;

bool ReadLastInput(DWORD* tick) {
    LASTINPUTINFO info = {sizeof(info), 0};
    LastInputInfoFn read = g_lastInputInfo ? g_lastInputInfo : &::GetLastInputInfo;
    if (!read(&info)) return false;
    *tick = info.dwTime;
    return true;
}

}  // namespace

LastInputInfoFn SetLastInputInfoFn(LastInputInfoFn fn) {
    LastInputInfoFn old = g_lastInputInfo;
    g_lastInputInfo = fn;
    return old;
}

void CXTimerWnd::StartTimer(UINT_PTR id, UINT elapse) {
    ::SetTimer(m_hWnd, id, elapse, nullptr);
}

void CXTimerWnd::StopTimer(UINT_PTR id) {
    ::KillTimer(m_hWnd, id);
}

void CXTimerWnd::StartCountdown(UINT elapse) {
    StartTimer(kCloseTimer, elapse);
    m_closeTimer = true;
}

void CXTimerWnd::StopCountdown() {
    StopTimer(kCloseTimer);
    m_closeTimer = false;
}

void CXTimerWnd::StopWaiting() {
    StopTimer(kInputTimer);
    m_waiting = false;
}

void CXTimerWnd::CloseNotice() {
    EndModal(2);
    ::ShowWindow(m_hWnd, SW_HIDE);
}

LRESULT CXTimerWnd::OnCreateNotice(UINT msg, WPARAM wp, LPARAM lp, BOOL&) {
    // The layered window's own creation first: the notice shows itself here.
    LRESULT result = 0;
    if (!CLayerdWindow::ProcessWindowMessage(m_hWnd, msg, wp, lp, result)) result = DefWindowProc();
    m_locked = ::LockSetForegroundWindow(LSFW_LOCK) != FALSE;
    m_hasLastInput = ReadLastInput(&m_lastInput);
    StartTimer(kInputTimer, kInputPeriod);
    m_waiting = true;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    ::EnableWindow(m_hWnd, TRUE);
    return result;
}

LRESULT CXTimerWnd::OnDestroyNotice(UINT, WPARAM, LPARAM, BOOL& handled) {
    StopWaiting();
    StopCountdown();
    handled = FALSE;
    return 0;
}

LRESULT CXTimerWnd::OnShowNotice(UINT, WPARAM, LPARAM, BOOL& handled) {
    if (m_locked) {
        ::LockSetForegroundWindow(LSFW_UNLOCK);
        m_locked = false;
    }
    handled = FALSE;
    return 0;
}

LRESULT CXTimerWnd::OnTimerNotice(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    if (wp == kInputTimer) {
        // A tick still queued when the wait ended is not one.
        if (!m_waiting) return 0;
        // The mouse resting on the notice holds the countdown back; the move
        // that brought it there is input too, so it must not start one.
        if (m_mouseTracked) return 0;
        DWORD now = 0;
        if (m_hasLastInput && ReadLastInput(&now) && now == m_lastInput) return 0;
        StopWaiting();
        StartCountdown(kCountdown);
        return 0;
    }
    if (wp == kCloseTimer) {
        StopCountdown();
        OnTimeout();
        return 0;
    }
    handled = FALSE;
    return 0;
}

LRESULT CXTimerWnd::OnMouseMoveNotice(UINT, WPARAM, LPARAM, BOOL& handled) {
    if (!m_mouseTracked) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        m_mouseTracked = true;
    }
    if (m_closeTimer) StopCountdown();
    handled = FALSE;  // the notice's own buttons still see the mouse
    return 0;
}

LRESULT CXTimerWnd::OnMouseLeaveNotice(UINT, WPARAM, LPARAM, BOOL& handled) {
    m_mouseTracked = false;
    // The mouse was on the notice: the user is there, the wait for input is
    // over.
    StopWaiting();
    StartCountdown(kLeaveCountdown);
    handled = FALSE;
    return 0;
}

LRESULT CXTimerWnd::OnCloseMessage(UINT, WPARAM, LPARAM, BOOL&) {
    EndModal(2);
    ::ShowWindow(m_hWnd, SW_HIDE);
    return 0;
}
