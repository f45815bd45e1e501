/*
 * Start-button mode is tested first and so wins on Windows 8 too; the caller owns the new strategy
 * and ends it through Destroy, since the interface's destructor is protected.
 */
#include "LauncherStrategy.h"

#include "LauncherStrategyNormal.h"
#include "LauncherStrategyStartBtn.h"
#include "LauncherStrategyWin8.h"
#include "OSVersion.h"

ILauncherStrategy* CreateLauncherStrategy(int startBtnMode, int osCode) {
    if (startBtnMode != 0) return new CLauncherStrategyStartBtn();
    if (osCode == kOSWin8) return new CLauncherStrategyWin8();
    return new CLauncherStrategyNormal();
}

HWND GetWindowAtButtonCentre(HWND button) {
    RECT r;
    if (!button || !::IsWindow(button) || !::GetWindowRect(button, &r)) return nullptr;
    POINT centre = {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
    return ::WindowFromPoint(centre);
}
