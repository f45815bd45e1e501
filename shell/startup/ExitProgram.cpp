/*
 * Announces the exit to listeners before it ends the message loop.
 */
#include "startup/ExitProgram.h"

#include <windows.h>

#include "notify/GeneralNotify.h"

void ExitProgram() {
    FireGeneralNotify(L"OnCloseWP", 0);
    FireGeneralNotify(L"OnSaveData", 0);
    ::PostQuitMessage(0);
}
