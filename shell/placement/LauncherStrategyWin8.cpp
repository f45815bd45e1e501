/*
 * Each AdjustTaskBar call reads the edge and the taskbar afresh, has ComputePlacement work out the
 * places, then publishes and applies them through the shared placement functions. Between calls it
 * keeps just the attached button and the shared memory.
 */
#include "LauncherStrategyWin8.h"

#include "PlacementApply.h"

using namespace launcher;

CLauncherStrategyWin8::CLauncherStrategyWin8() {
    m_memory.Create(kLauncherNotifyMemory);
}

CLauncherStrategyWin8::~CLauncherStrategyWin8() {
    m_memory.Close();
}

BOOL CLauncherStrategyWin8::Attach(HWND button) {
    if (!button) return FALSE;
    m_button = button;
    return TRUE;
}

TaskBarEdge CLauncherStrategyWin8::GetTaskBarPos() {
    return ReadWin8Edge();
}

BOOL CLauncherStrategyWin8::AdjustTaskBar(int reason) {
    if (reason == kReasonNone || !m_button || !::IsWindow(m_button)) return FALSE;
    const TaskBarEdge edge = GetTaskBarPos();
    if (edge == kEdgeNone) {
        ::ShowWindow(m_button, SW_HIDE);
        return FALSE;
    }
    TaskbarScene scene;
    if (!ReadTaskbarScene(&scene)) return FALSE;
    // Zeroing leaves hasFollower false, so the band's start is measured from our own button.
    PlacementInput in = {};
    in.edge = edge;
    in.reason = reason;
    in.tray = scene.trayRect;
    in.clientOrigin = scene.clientOrigin;
    in.client = scene.client;
    // One corner serves both directions: a horizontal taskbar uses its x, a vertical one its y.
    in.after = POINT{scene.trayRect.left, scene.trayRect.top};
    in.end = scene.notifyRect;
    if (!::GetWindowRect(m_button, &in.button)) return FALSE;
    // This stands before any move, so without the memory the button and the band both stay where
    // they are.
    void* view = m_memory.Map();
    if (!view) return FALSE;

    const PlacementResult placed = ComputePlacement(in);
    if (placed.writeMemory) WriteNotifyMemory(view, placed.memory);
    return FinishPlacement(m_button, scene, in, placed);
}

BOOL CLauncherStrategyWin8::Show() {
    if (!m_button || !::IsWindow(m_button)) return FALSE;
    ::ShowWindow(m_button, SW_SHOWNORMAL);
    return TRUE;
}

BOOL CLauncherStrategyWin8::Hide() {
    if (!m_button || !::IsWindow(m_button)) return FALSE;
    ::ShowWindow(m_button, SW_HIDE);
    return TRUE;
}
