// The single-instance rule: a second start hands its command line to the
// running instance's button window and ends; when that cannot be done the
// older copies of the program are ended and the start goes on.
#pragma once
#include <windows.h>

#include <string>

#include "CommandLine.h"
#include "system/ProcessUtil.h"

// Creates the mutex (kept open). TRUE only when the mutex existed already
// and at least one other process named "Quenlow.exe" runs; pids then holds
// them (never the current process).
BOOL FindOtherInstances(PidSet& pids);

// Sends the command line's complete text by WM_COPYDATA (dwData 1824) and
// returns SendMessageTimeoutW's result: non-zero when it was delivered
// within the time-out. 0 at once for a null handle or no window.
LRESULT SendCommandLineToWindow(HWND wnd, const CCommandLine& commandLine);

// Runs the rule. Does not return when the command line was handed over (the
// process ends with exit code 0); otherwise returns 1.
int HandOverToRunningInstance();

// The first top-level "ZQTaskBarBtn" window that belongs to one of the
// processes; a window of that class in any other process does not count.
HWND FindInstanceButtonWindow(const PidSet& instances);

// The processes of the set whose executable is the file at imagePath;
// processes whose image cannot be read are left out.
PidSet SelectSameImageProcesses(const PidSet& pids, const std::wstring& imagePath);

// Whether two paths name the same file: compared ignoring case after both
// were expanded to their long form where they exist.
bool IsSameImagePath(const std::wstring& a, const std::wstring& b);
