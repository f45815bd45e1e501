// The outside services the app page logic calls, each through one
// replaceable function so that tests can put a scripted app manager, message
// box answers or an open-file dialog in their place. The program keeps the
// real ones.
#pragma once
#include <windows.h>
#include <commdlg.h>

class IAppManager;

struct AppLogicServices {
    // The process-wide app manager (no reference added), or null.
    IAppManager* (*appManager)();
    // The layered message box over the owner: 1 OK, 2 Cancel or Close, 0
    // otherwise ended, -1 when no box could be built.
    int (*messageBox)(const wchar_t* text, int flags, const wchar_t* caption, const wchar_t* okText,
                      const wchar_t* cancelText, HWND owner);
    // The platform's open-file dialog.
    BOOL(WINAPI* openFileName)(OPENFILENAMEW* dialog);
};

AppLogicServices& GetAppLogicServices();
// The real services.
AppLogicServices DefaultAppLogicServices();
