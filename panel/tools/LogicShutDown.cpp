/*
 * Shows a skin menu, blocks until it closes, and passes the chosen id straight to the switch, so a
 * session call starts only after the pop-up has gone.
 */
#include "tools/LogicShutDown.h"

#include "tools/SessionCommands.h"
#include "tools/SkinMenu.h"

void CLogicShutDown::ShowShutDownMenu(HWND owner, int x, int y) {
    RunCommand(TrackSkinMenu(L"XNBShutDown", owner, x, y));
}

void CLogicShutDown::RunCommand(int id) {
    switch (id) {
        case kLogOff:
            LogOffSystem();
            break;
        case kReboot:
            RebootSystem();
            break;
        case kPowerOff:
            PowerOffSystem();
            break;
        case kSleep:
            SuspendSystem();
            break;
        default:
            break;
    }
}
