/*
 * Blinks a frame by alpha: the sink window passes WM_TIMER to OnTimer, which lets only its own id
 * through to Step.
 */
#include "animation/XAnimationAlpha.h"

#include "window/LayerdWindow.h"

CXAnimationAlpha::CXAnimationAlpha() : m_sink(this) {
    m_sink.m_handlers[WM_TIMER] = &CXAnimationAlpha::OnSinkTimer;
    m_sink.Create();
}

CXAnimationAlpha::~CXAnimationAlpha() {
    if (m_sink.GetHwnd()) KillTimer(m_sink.GetHwnd(), kTimerId);
}

int CXAnimationAlpha::OnSinkTimer(HWND, UINT, WPARAM wParam, LPARAM) {
    OnTimer(static_cast<UINT_PTR>(wParam));
    return 1;
}

void CXAnimationAlpha::OnTimer(UINT_PTR id) {
    if (id == kTimerId) Step();
}

void CXAnimationAlpha::Step() {
    if (m_counter < m_limit && m_period != 0) {
        // With the default values alpha climbs from 0 to 240 over counters 0 to 16, then falls
        // from 255 to 15 over 17 to 33. The limit of 102 allows three such waves.
        int alpha = (m_step * (m_counter % m_period)) % 256;
        if ((m_counter / m_period) % 2 == 1) alpha = 255 - alpha;
        ++m_counter;
        SetAlpha(alpha);
        RepaintHost();
        return;
    }
    m_counter = 0;
    SetAlpha(0);
    if (m_sink.GetHwnd()) KillTimer(m_sink.GetHwnd(), kTimerId);
}

void CXAnimationAlpha::RepaintHost() {
    HWND host = GetHostHwnd();
    if (!host) return;
    if (m_layeredHost) {
        SendMessageW(host, XWM_LAYERED_REPAINT, 0, 0);
    } else {
        Invalidate();
        UpdateWindow(host);
    }
}
