// Waiting for what another process writes, with a watchdog.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Processes.h"

namespace e2e {

// Polls the lines until one starts with the prefix; its index, or -1 when
// the watchdog ran out. This thread's messages are dispatched meanwhile.
int WaitForLine(const std::function<std::vector<std::string>()>& lines, const std::string& prefix,
                DWORD watchdogMs = kWatchdogMs);
// Waits until no process of that executable file name runs; false when the
// watchdog ran out.
bool WaitForNoProcess(const wchar_t* exeName, DWORD watchdogMs = kWatchdogMs);

}  // namespace e2e
