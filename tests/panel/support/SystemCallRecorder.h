// A recorder in the place of the panel's system calls: every log off,
// restart, shut down, sleep, lock, privilege change and program start is
// written down as a line and answered as the test scripts it, so no test
// ever acts on the session it runs in. Installed for the life of the object.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tools/SystemCalls.h"

class SystemCallRecorder {
public:
    // How the privilege request is answered.
    enum Privilege { kGranted, kNotAssigned, kCallFails };

    SystemCallRecorder();
    ~SystemCallRecorder();
    SystemCallRecorder(const SystemCallRecorder&) = delete;
    SystemCallRecorder& operator=(const SystemCallRecorder&) = delete;

    // Results of the session calls, each taken off the front as it is used;
    // once none is left, every call fails.
    std::vector<BOOL> results;
    Privilege privilege = kGranted;

    // "ExitWindowsEx 0x10", "SetSystemPowerState 1 1", "LockWorkStation",
    // "AdjustTokenPrivileges SeShutdownPrivilege", "ShellExecute <file>|<parameters>".
    std::vector<std::string> calls;
    // The last program start, as given.
    struct Start {
        HWND hwnd;
        std::wstring verb, file, parameters, folder;
        int show;
    };
    std::vector<Start> starts;

    static SystemCallRecorder* Current();

private:
    BOOL NextResult();
    static BOOL WINAPI RecordExit(UINT flags, DWORD reason);
    static BOOL WINAPI RecordPowerState(BOOL suspend, BOOL force);
    static BOOL WINAPI RecordLock();
    static BOOL WINAPI RecordAdjust(HANDLE token, BOOL disableAll, PTOKEN_PRIVILEGES state,
                                    DWORD length, PTOKEN_PRIVILEGES previous, PDWORD returnLength);
    static HINSTANCE WINAPI RecordExecute(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                          LPCWSTR folder, INT show);
};
