/*
 * Puts static functions in the place of the panel's system calls; each writes its line into the
 * current recorder and returns a scripted or fixed answer. They get no context argument, so they
 * reach the object through g_current. It is set before the calls are installed and cleared after
 * they are removed, so they never find it null. Recorders must therefore not overlap.
 */
#include "SystemCallRecorder.h"

#include <cstdio>

namespace {

SystemCallRecorder* g_current = nullptr;

std::string Narrow(const wchar_t* text) {
    std::string out;
    // Null gives an empty string; a character outside ASCII becomes '?'.
    for (; text && *text; ++text) out += static_cast<char>(*text < 128 ? *text : '?');
    return out;
}

}  // namespace

SystemCallRecorder::SystemCallRecorder() {
    g_current = this;
    const SystemCalls calls = {&RecordExit, &RecordPowerState, &RecordLock, &RecordAdjust,
                               &RecordExecute};
    SetSystemCalls(&calls);
}

SystemCallRecorder::~SystemCallRecorder() {
    SetSystemCalls(nullptr);
    g_current = nullptr;
}

SystemCallRecorder* SystemCallRecorder::Current() {
    return g_current;
}

// With {FALSE, TRUE} the first call fails, the second succeeds and a third fails. Privilege
// requests take nothing from this list.
BOOL SystemCallRecorder::NextResult() {
    if (results.empty()) return FALSE;
    const BOOL result = results.front();
    results.erase(results.begin());
    return result;
}

BOOL WINAPI SystemCallRecorder::RecordExit(UINT flags, DWORD reason) {
    char line[64];
    snprintf(line, sizeof line, "ExitWindowsEx 0x%02X %lu", flags,
             static_cast<unsigned long>(reason));
    g_current->calls.push_back(line);
    return g_current->NextResult();
}

BOOL WINAPI SystemCallRecorder::RecordPowerState(BOOL suspend, BOOL force) {
    char line[64];
    snprintf(line, sizeof line, "SetSystemPowerState %d %d", suspend, force);
    g_current->calls.push_back(line);
    return g_current->NextResult();
}

BOOL WINAPI SystemCallRecorder::RecordLock() {
    g_current->calls.push_back("LockWorkStation");
    return g_current->NextResult();
}

BOOL WINAPI SystemCallRecorder::RecordAdjust(HANDLE, BOOL disableAll, PTOKEN_PRIVILEGES state,
                                             DWORD, PTOKEN_PRIVILEGES previous, PDWORD) {
    std::string line = "AdjustTokenPrivileges";
    // Anything but enabling exactly one privilege is marked in the line, so a comparison with the
    // plain line fails.
    if (disableAll || previous || !state || state->PrivilegeCount != 1 ||
        state->Privileges[0].Attributes != SE_PRIVILEGE_ENABLED) {
        line += " (unexpected form)";
    } else {
        wchar_t name[64] = L"";
        DWORD size = 64;
        LUID luid = state->Privileges[0].Luid;
        if (LookupPrivilegeNameW(nullptr, &luid, name, &size)) line += " " + Narrow(name);
    }
    g_current->calls.push_back(line);
    // The real call also returns TRUE for a privilege the token lacks and tells so only through
    // the last error. It is set last, after the lookup above, which could change it.
    switch (g_current->privilege) {
        case kGranted:
            SetLastError(ERROR_SUCCESS);
            return TRUE;
        case kNotAssigned:
            SetLastError(ERROR_NOT_ALL_ASSIGNED);
            return TRUE;
        default:
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
    }
}

HINSTANCE WINAPI SystemCallRecorder::RecordExecute(HWND hwnd, LPCWSTR verb, LPCWSTR file,
                                                   LPCWSTR parameters, LPCWSTR folder, INT show) {
    g_current->calls.push_back("ShellExecute " + Narrow(file) + "|" + Narrow(parameters));
    Start start = {hwnd,
                   verb ? verb : L"",
                   file ? file : L"",
                   parameters ? parameters : L"",
                   folder ? folder : L"",
                   show};
    g_current->starts.push_back(start);
    // ShellExecute reports success by a value above 32.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}
