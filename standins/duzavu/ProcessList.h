// The user's running programs that one-key acceleration may close.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct RunningProgram {
    std::wstring key;   // the executable's file name, lower-cased
    std::wstring name;  // what the row shows
    std::wstring path;
    std::vector<DWORD> pids;
};

// From a toolhelp snapshot, one entry per executable name in snapshot
// order, leaving out the system's processes (session 0, those started from
// the Windows folder and the system's own names), Explorer, processes this
// user cannot end, and the calling program (every process of its executable).
std::vector<RunningProgram> ListClosablePrograms();

// The lower-cased file name of the image of an open process (opened with
// at least PROCESS_QUERY_LIMITED_INFORMATION); "" when it cannot be read.
std::wstring ProcessKey(HANDLE process);

// Ends the process when it still runs the image of that key, checked and
// ended through one handle.
bool EndProcessOf(DWORD pid, const std::wstring& key);

// Trims the working set of every process that allows it.
void TrimWorkingSets();
