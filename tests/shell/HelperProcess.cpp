/*
 * Copies the shell helper under the requested name, starts it and waits for its named event, so
 * that a test checks Ready() before relying on the process; the destructor ends it.
 */
#include "HelperProcess.h"

#include "AppPathsScope.h"

HelperProcess::HelperProcess(const std::wstring& exeName, const std::wstring& args) {
    m_exe = m_dir.File(exeName);
    if (!CopyFileW(BuildPath(QL_SHELLHELPER_EXE).c_str(), m_exe.c_str(), FALSE)) return;
    std::wstring eventName = UniqueName(L"ready");
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    std::wstring cmd = L"\"" + m_exe + L"\" " + args + L" " + eventName;
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    if (CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                       &m_pi)) {
        // Waiting on the process too lets a helper that exits early end the wait at index 1,
        // leaving m_ready false without the full 20 seconds.
        HANDLE waits[2] = {ready, m_pi.hProcess};
        m_ready = WaitForMultipleObjects(2, waits, FALSE, 20000) == WAIT_OBJECT_0;
    }
    CloseHandle(ready);
}

HelperProcess::~HelperProcess() {
    if (m_pi.hProcess) {
        TerminateProcess(m_pi.hProcess, 0);
        WaitForSingleObject(m_pi.hProcess, 10000);
        CloseHandle(m_pi.hThread);
        CloseHandle(m_pi.hProcess);
    }
}
