/*
 * Polls with a deadline: each loop checks its condition before the clock, so even a zero timeout
 * gets one look, and between looks PauseBriefly idles while keeping messages dispatched.
 */
#include "Waits.h"

#include <tlhelp32.h>

#include "ProgramCopy.h"

namespace e2e {

namespace {
// Compares the bare file name regardless of case, so a copy running from another folder counts
// too.
bool ProcessRuns(const wchar_t* exeName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    bool found = false;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found;
         more = Process32NextW(snapshot, &entry))
        found = lstrcmpiW(entry.szExeFile, exeName) == 0;
    CloseHandle(snapshot);
    return found;
}

void PauseBriefly() {
    // With no handles this is a sleep of up to 20 ms that new input cuts short.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    PumpMessages();
}
}  // namespace

int WaitForLine(const std::function<std::vector<std::string>()>& lines, const std::string& prefix,
                DWORD watchdogMs) {
    const DWORD end = GetTickCount() + watchdogMs;
    for (;;) {
        const int at = FindLine(lines(), prefix);
        if (at >= 0 || int(end - GetTickCount()) <= 0) return at;
        PauseBriefly();
    }
}

bool WaitForNoProcess(const wchar_t* exeName, DWORD watchdogMs) {
    const DWORD end = GetTickCount() + watchdogMs;
    for (;;) {
        if (!ProcessRuns(exeName)) return true;
        if (int(end - GetTickCount()) <= 0) return false;
        PauseBriefly();
    }
}

}  // namespace e2e
