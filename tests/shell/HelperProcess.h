#pragma once
// Runs the shell test helper (a copy under a chosen file name in a folder of
// its own) in one of its modes and ends it when the object goes.
#include <windows.h>

#include <string>

#include "TestFolder.h"

class HelperProcess {
public:
    // args: the mode and its arguments, without the event name.
    HelperProcess(const std::wstring& exeName, const std::wstring& args);
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    bool Ready() const { return m_ready; }
    DWORD Pid() const { return m_pi.dwProcessId; }
    HANDLE Process() const { return m_pi.hProcess; }
    const std::wstring& ExePath() const { return m_exe; }

private:
    TestFolder m_dir{L"helper"};
    std::wstring m_exe;
    PROCESS_INFORMATION m_pi = {};
    bool m_ready = false;
};
