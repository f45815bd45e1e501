/*
 * Calls that act on the button hide it, Show included, so TRUE from AdjustTaskBar means hidden
 * here, not placed; no taskbar window is looked up.
 */
#include "LauncherStrategyStartBtn.h"

BOOL CLauncherStrategyStartBtn::Attach(HWND button) {
    if (!button) return FALSE;
    m_button = button;
    return TRUE;
}

BOOL CLauncherStrategyStartBtn::AdjustTaskBar(int reason) {
    if (reason == kReasonNone || !m_button || !::IsWindow(m_button)) return FALSE;
    ::ShowWindow(m_button, SW_HIDE);
    return TRUE;
}

BOOL CLauncherStrategyStartBtn::Hide() {
    if (!m_button || !::IsWindow(m_button)) return FALSE;
    ::ShowWindow(m_button, SW_HIDE);
    return TRUE;
}
