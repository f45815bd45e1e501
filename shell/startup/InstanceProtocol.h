// How a second start of the program hands its command line to the running
// instance: the single-instance mutex, the file name instances are found by,
// and the two messages sent to the running instance's button window.
#pragma once
#include <windows.h>

namespace instance {

// Created with initial ownership by the first instance and kept open until
// the process ends.
inline const wchar_t kSingleInstanceMutex[] = L"ZQSingleInstance";
// Running instances are found by this executable file name (any letter
// case), not by the name the current process was started under.
inline const wchar_t kProgramFileName[] = L"Quenlow.exe";

// WM_COPYDATA's dwData for a handed-over command line. lpData is the text
// as the second start received it, with its terminating zero; cbData counts
// that zero too.
const ULONG_PTR kCommandLineCopyDataId = 1824;
// Posted to the same window after a delivered command line; wParam and
// lParam are 0.
const UINT UM_COMMANDLINE_HANDED_OVER = 11110;
// How long the second start waits for the running instance to take the
// command line.
const UINT kHandOverTimeoutMs = 3000;

}  // namespace instance
