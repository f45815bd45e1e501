/*
 * This is the last stage of a placement: the edge readers supply the input's edge, and after
 * ComputePlacement the strategy calls WriteNotifyMemory, if there is room, and then
 * FinishPlacement. Nothing is kept between calls. Band rectangles are in the taskbar's client
 * coordinates while the button's position is in screen coordinates, and the two must not be mixed.
 */
#include "PlacementApply.h"

#include "LauncherStrategy.h"
#include "PlacementLog.h"
#include "TaskbarEdge.h"
#include "TaskbarWindows.h"
#include "singletons/Singletons.h"
#include "window/LayerdWindow.h"
#include "wndmgr/IWndMgr.h"

using namespace launcher;

namespace {

const wchar_t kFun[] = L"AdjustTaskBar";
// The button's name in the window manager.
const wchar_t kButtonWndName[] = L"ZQTaskBarBtn";

// Matches the %lu in the log lines; a negative coordinate therefore wraps, -8 being logged as
// 4294967288.
unsigned long U(LONG v) {
    return static_cast<unsigned long>(v);
}

void RenderManagedButton() {
    IWndMgr* manager = GetWndMgr();
    IInnerWnd* wnd = manager ? manager->FindWnd(kButtonWndName) : nullptr;
    CLayerdWindow* layered = nullptr;
    // The button may not be known to the window manager, in which case nothing is rendered.
    // Release gives back the reference that QueryInterface handed out.
    if (wnd &&
        SUCCEEDED(
            wnd->QueryInterface(CLayerdWindow::ClassId, reinterpret_cast<void**>(&layered))) &&
        layered) {
        layered->UpdateLayered();
        layered->Release();
    }
}

bool IsTaskbarWindow(HWND hit, const TaskbarScene& scene) {
    // IsChild covers descendants at any depth but is false for the taskbar itself, hence the
    // separate comparison. A foreign window over the button gives false, so the button is not
    // raised above it.
    return hit && (hit == scene.tray || hit == scene.band || ::IsChild(scene.tray, hit));
}

bool ReadTrayAndScreen(RECT* tray, int* w, int* h) {
    HWND wnd = FindShellTrayWnd();
    if (!wnd || !::GetWindowRect(wnd, tray)) return false;
    *w = ::GetSystemMetrics(SM_CXSCREEN);
    *h = ::GetSystemMetrics(SM_CYSCREEN);
    return true;
}

}  // namespace

void WriteNotifyMemory(void* view, const LauncherNotifyData& data) {
    volatile LONG* block = static_cast<volatile LONG*>(view);
    block[0] = data.TaskBarPos;
    block[1] = data.StartPos;
    block[2] = data.Length;
}

BOOL FinishPlacement(HWND button, const TaskbarScene& scene, const PlacementInput& in,
                     const PlacementResult& placed) {
    PlacementLog(kFun, L"TaskBarPos:%lu LAUNCHER_NOTIFY:%lu", U(in.edge), U(in.reason));
    const bool bandReason = !IsBandMovingReason(in.reason);
    const RECT& b = placed.band;
    // ComputePlacement sets at most one of the two flags, depending on the reason, so the reason
    // has to choose which one is tested.
    if (bandReason ? !placed.moveBand : !placed.writeMemory) {
        // The button reaches the band's end: the band keeps its place.
        const LONG start =
            bandReason ? (IsVerticalEdge(in.edge) ? b.top : b.left) : placed.memory.StartPos;
        // The memory fields are filled even without room, so the sum gives back the band's end:
        // start 120 and length -20 give 100.
        const LONG end = bandReason ? (IsVerticalEdge(in.edge) ? b.bottom : b.right)
                                    : placed.memory.StartPos + placed.memory.Length;
        PlacementLog(kFun, L"No Room For Rebar Wnd Start:%ld End:%ld", start, end);
    } else if (bandReason) {
        PlacementLog(kFun, L"Will Move Rebar Wnd Left:%lu Top:%lu Right:%lu, Bottom:%lu", U(b.left),
                     U(b.top), U(b.right), U(b.bottom));
        ::MoveWindow(scene.band, b.left, b.top, b.right - b.left, b.bottom - b.top, TRUE);
    }
    const int w = in.button.right - in.button.left, h = in.button.bottom - in.button.top;
    const POINT at = placed.buttonPos;
    PlacementLog(kFun, L"Will Move Own Wnd Left:%lu Top:%lu Right:%lu, Bottom:%lu", U(at.x),
                 U(at.y), U(at.x + w), U(at.y + h));
    ::MoveWindow(button, at.x, at.y, w, h, FALSE);
    // The move above asks for no repaint, so the content is renewed here, before the window is
    // shown.
    RenderManagedButton();
    ::ShowWindow(button, SW_SHOWNORMAL);
    // The hit test must follow the move and the show: WindowFromPoint passes over hidden windows
    // and would report what lies beneath the button.
    if (in.reason == kReasonTrayMoved || in.reason == kReasonTrayMoving) {
        // The task list and the other parts inside the band cover it as well
        // as the band and the taskbar themselves.
        if (IsTaskbarWindow(GetWindowAtButtonCentre(button), scene))
            ::SetWindowPos(button, HWND_TOPMOST, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    return TRUE;
}

TaskBarEdge ReadNormalEdge() {
    RECT t;
    int w = 0, h = 0;
    if (!ReadTrayAndScreen(&t, &w, &h)) return kEdgeNone;
    return TaskbarEdgeOfRect(t, w, h);
}

TaskBarEdge ReadWin8Edge() {
    RECT t;
    int w = 0, h = 0;
    if (!ReadTrayAndScreen(&t, &w, &h)) return kEdgeNone;
    RECT g;
    HWND gutter = FindImmersiveGutter();
    // The rectangle is handed on only when it was really read; otherwise the rule gets null.
    const bool haveGutter = gutter && ::GetWindowRect(gutter, &g);
    return Win8TaskbarEdgeOfRect(t, w, h, haveGutter ? &g : nullptr);
}
