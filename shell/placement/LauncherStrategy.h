#pragma once
// A placement strategy fits the taskbar button window into the taskbar:
// it finds the taskbar's edge, moves the button beside the Start button (or
// the docked button before it), and either moves the task band aside or
// writes the band's place into the shared memory "ZQLauncherNotify" for the
// hook library inside Explorer to keep.
#include <windows.h>

#include "hook/LauncherProtocol.h"

// Why the button window asks for a placement.
enum LauncherReason {
    kReasonNone = 0,
    kReasonCreateOrTimer = 1,
    kReasonTrayMoved = 2,
    kReasonTrayMoving = 3,
    kReasonBandMoved = 4,
    kReasonBandMoving = 5,
};

class ILauncherStrategy {
public:
    // Keeps the button window; FALSE for a null handle.
    virtual BOOL Attach(HWND button) = 0;
    virtual launcher::TaskBarEdge GetTaskBarPos() = 0;
    // TRUE once the button has been placed.
    virtual BOOL AdjustTaskBar(int reason) = 0;
    virtual BOOL Show() = 0;
    virtual BOOL Hide() = 0;
    // Ends the strategy and frees it.
    virtual void Destroy() = 0;

protected:
    ~ILauncherStrategy() = default;
};

// The start-button strategy when startBtnMode is non-zero, the Windows 8
// one on OS code 13, the normal one otherwise.
ILauncherStrategy* CreateLauncherStrategy(int startBtnMode, int osCode);

// The window at the centre of the button's window rectangle; null when the
// button is not a window.
HWND GetWindowAtButtonCentre(HWND button);
