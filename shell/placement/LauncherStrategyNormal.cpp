/*
 * AdjustTaskBar gathers screen rectangles into a PlacementInput, lets ComputePlacement work out
 * the places, and hands the result to the shared memory and to FinishPlacement. Attach has to come
 * first, as it supplies the button and enters it in the dock list. The docked windows found on one
 * call are kept in m_before and m_after and used again by later calls.
 */
#include "LauncherStrategyNormal.h"

#include "PlacementApply.h"
#include "TaskbarWindows.h"

using namespace launcher;

CLauncherStrategyNormal::CLauncherStrategyNormal() {
    m_memory.Create(kLauncherNotifyMemory);
}

CLauncherStrategyNormal::~CLauncherStrategyNormal() {
    m_memory.Close();
    m_dock.ClearFollowers();
}

BOOL CLauncherStrategyNormal::Attach(HWND button) {
    if (!button) return FALSE;
    m_button = button;
    // The result is not passed on: the button can still be placed when its registry entry could
    // not be written.
    m_dock.Register(button);
    return TRUE;
}

TaskBarEdge CLauncherStrategyNormal::GetTaskBarPos() {
    return ReadNormalEdge();
}

BOOL CLauncherStrategyNormal::AdjustTaskBar(int reason) {
    if (reason == kReasonNone || !m_button || !::IsWindow(m_button)) return FALSE;
    const TaskBarEdge edge = GetTaskBarPos();
    if (edge == kEdgeNone) {
        ::ShowWindow(m_button, SW_HIDE);
        return FALSE;
    }
    TaskbarScene scene;
    if (!ReadTaskbarScene(&scene)) return FALSE;
    HWND start = FindStartButton();

    PlacementInput in = {};
    in.edge = edge;
    in.reason = reason;
    in.tray = scene.trayRect;
    in.clientOrigin = scene.clientOrigin;
    in.client = scene.client;
    if (!::GetWindowRect(m_button, &in.button)) return FALSE;

    // Only finished moves pay for a registry scan; the timer and the moves in progress reuse the
    // kept handles. FindNeighbour goes first because its scan also refills the follower list that
    // FindFollower reads.
    if (reason == kReasonTrayMoved || reason == kReasonBandMoved) {
        m_before = m_dock.FindNeighbour();
        m_after = m_dock.FindFollower();
    }
    HWND gauge = FindTrayGaugeWnd();
    if (!gauge || !::GetWindowRect(gauge, &in.end)) in.end = scene.notifyRect;
    // A failed mapping ends the call before any window has moved, even for reasons that write
    // nothing to the memory.
    void* view = m_memory.Map();
    if (!view) return FALSE;

    // The docked neighbours count only while they stand within the taskbar
    // as it is now: both are kept between refreshes.
    RECT r;
    if (LiesWithinRect(m_before, m_button, scene.tray, scene.trayRect) &&
        ::GetWindowRect(m_before, &r))
        in.after = POINT{r.right, r.bottom};
    else if (start && ::GetWindowRect(start, &r))
        in.after = POINT{r.right, r.bottom};
    else
        in.after = scene.clientOrigin;  // no Start button: the taskbar's own start
    // The follower's rectangle has meaning only when this is true.
    in.hasFollower = LiesWithinRect(m_after, m_button, scene.tray, scene.trayRect) &&
                     ::GetWindowRect(m_after, &in.follower);

    const PlacementResult placed = ComputePlacement(in);
    if (placed.writeMemory) WriteNotifyMemory(view, placed.memory);
    return FinishPlacement(m_button, scene, in, placed);
}

BOOL CLauncherStrategyNormal::Show() {
    if (!m_button || !::IsWindow(m_button)) return FALSE;
    ::ShowWindow(m_button, SW_SHOWNORMAL);
    return TRUE;
}

BOOL CLauncherStrategyNormal::Hide() {
    if (!m_button || !::IsWindow(m_button)) return FALSE;
    ::ShowWindow(m_button, SW_HIDE);
    return TRUE;
}
