// The panel's commands that act on the session: the shutdown menu's log
// off, restart, shut down and sleep, and the lock button. Each is one call
// through the system-call table with one retry after the shutdown privilege
// was enabled; a call that fails again is not reported to the user.
#pragma once
#include <windows.h>

// Enables the named privilege in the process's token; true only when it was
// granted (the adjusting call also succeeds, with ERROR_NOT_ALL_ASSIGNED,
// when the token does not hold the privilege).
bool EnableTokenPrivilege(const wchar_t* privilege);
// The same for "SeShutdownPrivilege".
BOOL EnableShutdownPrivilege();

// ExitWindowsEx with EWX_LOGOFF | EWX_FORCEIFHUNG (0x10).
BOOL LogOffSystem();
// ExitWindowsEx with EWX_REBOOT | EWX_FORCEIFHUNG (0x12).
BOOL RebootSystem();
// ExitWindowsEx with EWX_SHUTDOWN | EWX_POWEROFF (0x09).
BOOL PowerOffSystem();
// SetSystemPowerState(TRUE, TRUE): suspend, forced.
BOOL SuspendSystem();
// LockWorkStation.
BOOL LockSystem();
