#include "startup/ShutDown.h"

#include <objbase.h>

#include "WlAppModule.h"
#include "crash/DumpHelper.h"
#include "hook/LauncherProtocol.h"
#include "singletons/Singletons.h"
#include "wndmgr/IWndMgr.h"

BOOL StopTaskBarHookWindow() {
    HWND hook = ::FindWindowW(launcher::kLauncherWndClass, nullptr);
    if (!hook) return FALSE;
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutW(hook, launcher::UM_LAUNCHER_UNINIT, 0, 0, SMTO_NORMAL, 1000,
                                 &answer) != 0;
}

void ShutDownProgram(LauncherEvents& events) {
    // The thread posts to the button window: it goes before the windows do.
    StopLauncherEventThread(events);
    // The panel goes with the managed windows, and its app page with it:
    // the page's logic lets go of its own reference on the app manager here,
    // before the manager and its library are released below.
    GetWndMgr()->RemoveAll();
    StopTaskBarHookWindow();

    // A fault from here on is one of the exit: no message, dump marked.
    CDumpHelper& dumps = CDumpHelper::GetInstance();
    dumps.SetShowMessage(false);
    dumps.SetExitSuffix();

    ReleaseSharedComponents();
    ::CoUninitialize();
    wl::GetAppModule().Term();
}
