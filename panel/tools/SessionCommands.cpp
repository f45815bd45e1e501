/*
 * Wraps each session call in one shared pattern: try it, enable the shutdown privilege if it
 * failed, then try once more. The calls and the privilege change both go through the replaceable
 * system-call table, while opening the token and looking up the privilege go directly to Windows.
 */
#include "tools/SessionCommands.h"

#include "tools/SystemCalls.h"

namespace {

const UINT kLogOffFlags = EWX_LOGOFF | EWX_FORCEIFHUNG;
const UINT kRebootFlags = EWX_REBOOT | EWX_FORCEIFHUNG;
const UINT kPowerOffFlags = EWX_SHUTDOWN | EWX_POWEROFF;

// The call may run twice, so it must be repeatable. The privilege is touched only after a first
// failure; if it cannot be enabled, the second try is skipped.
template <class Call>
BOOL WithPrivilegedRetry(Call call) {
    if (call()) return TRUE;
    if (!EnableShutdownPrivilege()) return FALSE;
    return call();
}

BOOL ExitWindowsWithRetry(UINT flags) {
    return WithPrivilegedRetry([flags] { return GetSystemCalls().exitWindowsEx(flags, 0); });
}

}  // namespace

bool EnableTokenPrivilege(const wchar_t* privilege) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ALL_ACCESS, &token)) return false;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    bool granted = false;
    if (::LookupPrivilegeValueW(nullptr, privilege, &privileges.Privileges[0].Luid)) {
        ::SetLastError(ERROR_SUCCESS);
        // The last error was cleared just above, so a table entry that sets none cannot leave an
        // older code to be misread as a refusal.
        const BOOL adjusted = GetSystemCalls().adjustTokenPrivileges(
            token, FALSE, &privileges, sizeof(privileges), nullptr, nullptr);
        // Success of the call alone says nothing: a privilege the token does
        // not hold leaves ERROR_NOT_ALL_ASSIGNED behind.
        granted = adjusted && ::GetLastError() == ERROR_SUCCESS;
    }
    ::CloseHandle(token);
    return granted;
}

BOOL EnableShutdownPrivilege() {
    return EnableTokenPrivilege(SE_SHUTDOWN_NAME) ? TRUE : FALSE;
}

BOOL LogOffSystem() {
    return ExitWindowsWithRetry(kLogOffFlags);
}

BOOL RebootSystem() {
    return ExitWindowsWithRetry(kRebootFlags);
}

BOOL PowerOffSystem() {
    return ExitWindowsWithRetry(kPowerOffFlags);
}

BOOL SuspendSystem() {
    return WithPrivilegedRetry([] { return GetSystemCalls().setSystemPowerState(TRUE, TRUE); });
}

BOOL LockSystem() {
    return WithPrivilegedRetry([] { return GetSystemCalls().lockWorkStation(); });
}
