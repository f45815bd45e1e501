// CLogicShutDown: the panel's shutdown menu "XNBShutDown" with its log off,
// restart, shut down and sleep rows.
#pragma once
#include <windows.h>

class CLogicShutDown {
public:
    enum Command {
        kLogOff = 10032,
        kReboot = 10033,
        kPowerOff = 10034,
        kSleep = 10035,
    };

    // Shows the menu at the screen point, owned by the window, and carries
    // out the chosen row once the menu has closed.
    void ShowShutDownMenu(HWND owner, int x, int y);
    // The action of a row; any other id (0 among them) does nothing.
    static void RunCommand(int id);
};
