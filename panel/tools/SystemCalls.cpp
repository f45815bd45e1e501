/*
 * Holds one process-wide table of function pointers, which callers fetch anew for each call so
 * that a replacement takes effect at once.
 */
#include "tools/SystemCalls.h"

#include <shellapi.h>

namespace {

SystemCalls g_current = GetRealSystemCalls();

}  // namespace

const SystemCalls& GetRealSystemCalls() {
    // Built on first use, so g_current's initialiser can rely on it.
    static const SystemCalls real = {
        &::ExitWindowsEx,         &::SetSystemPowerState, &::LockWorkStation,
        &::AdjustTokenPrivileges, &::ShellExecuteW,
    };
    return real;
}

const SystemCalls& GetSystemCalls() {
    return g_current;
}

void SetSystemCalls(const SystemCalls* calls) {
    g_current = calls ? *calls : GetRealSystemCalls();
}
