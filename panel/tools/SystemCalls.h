// The calls through which the panel's tools act on the session or start
// another program. Everything that would log off, restart, shut down, sleep
// or lock the machine, or change the process's privileges, goes through this
// one table, so that tests can put a recorder in its place: no test may ever
// end the session it runs in (under Wine ExitWindowsEx does).
#pragma once
#include <windows.h>

struct SystemCalls {
    BOOL(WINAPI* exitWindowsEx)(UINT flags, DWORD reason);
    BOOL(WINAPI* setSystemPowerState)(BOOL suspend, BOOL force);
    BOOL(WINAPI* lockWorkStation)();
    BOOL(WINAPI* adjustTokenPrivileges)
    (HANDLE token, BOOL disableAll, PTOKEN_PRIVILEGES newState, DWORD length,
     PTOKEN_PRIVILEGES previous, PDWORD returnLength);
    HINSTANCE(WINAPI* shellExecute)
    (HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder, INT show);
};

// The table in use: the one set by SetSystemCalls, else the system's own.
const SystemCalls& GetSystemCalls();
// The system's own functions.
const SystemCalls& GetRealSystemCalls();
// Replaces the table (copied); null puts the system's functions back.
void SetSystemCalls(const SystemCalls* calls);
