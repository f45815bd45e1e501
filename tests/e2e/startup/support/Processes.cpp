/*
 * Starts, watches and ends child processes for the tests while this thread's window messages keep
 * flowing. The longer waits fix a deadline once, then alternate between a short or bounded wait
 * and PumpMessages, so a child that sends a message to a test window gets its answer. FakeInstance
 * ties the process and event types together.
 */
#include "Processes.h"

#include "AppPathsScope.h"
#include "TestFolder.h"

namespace e2e {

Process::~Process() {
    if (!m_pi.hProcess) return;
    if (Running()) {
        // TerminateProcess returns before the process is gone, hence the wait, bounded at ten
        // seconds.
        TerminateProcess(m_pi.hProcess, 1);
        WaitForSingleObject(m_pi.hProcess, 10000);
    }
    CloseHandle(m_pi.hThread);
    CloseHandle(m_pi.hProcess);
}

bool Process::Start(const std::wstring& exe, const std::wstring& args, DWORD flags) {
    // CreateProcessW may write into its command line, so it gets this local string. The quotes
    // keep a path with blanks together.
    std::wstring cmd = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    return CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                          &si, &m_pi) != FALSE;
}

DWORD Process::WaitForExit(DWORD watchdogMs) {
    if (!m_pi.hProcess) return STILL_ACTIVE;
    const DWORD end = GetTickCount() + watchdogMs;
    for (;;) {
        const DWORD now = GetTickCount();
        // The signed difference survives the tick counter's wrap: with end at 0x10 and now at
        // 0xFFFFFFF0 it is 32 ms. Past the deadline, 0 still polls once.
        const DWORD left = int(end - now) > 0 ? end - now : 0;
        const DWORD r = MsgWaitForMultipleObjects(1, &m_pi.hProcess, FALSE, left, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) break;
        if (r != WAIT_OBJECT_0 + 1) return STILL_ACTIVE;
        PumpMessages();
    }
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(m_pi.hProcess, &code);
    return code;
}

bool Process::Running() const {
    return m_pi.hProcess && WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT;
}

NamedEvent::NamedEvent(const std::wstring& name) : m_name(name) {
    m_event = CreateEventW(nullptr, TRUE, FALSE, m_name.c_str());
}

NamedEvent::~NamedEvent() {
    if (m_event) CloseHandle(m_event);
}

bool NamedEvent::Wait(HANDLE process, DWORD watchdogMs) {
    HANDLE waits[2] = {m_event, process};
    const DWORD count = process ? 2 : 1;
    const DWORD end = GetTickCount() + watchdogMs;
    for (;;) {
        const DWORD now = GetTickCount();
        const DWORD left = int(end - now) > 0 ? end - now : 0;
        // New input is reported as index count: 2 with a process, 1 without. If event and process
        // are both signalled, the lower index wins, so the event counts.
        const DWORD r = MsgWaitForMultipleObjects(count, waits, FALSE, left, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0) return true;
        if (r != WAIT_OBJECT_0 + count) return false;
        PumpMessages();
    }
}

FakeInstance::FakeInstance(const std::wstring& folder, const std::wstring& exeName,
                           const wchar_t* mode)
    : m_base(UniqueName(L"fake")),
      m_record(folder + L"\\fake.record.txt"),
      m_readyEvent(m_base + L"-ready"),
      m_posted(m_base + L"-posted") {
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring exe = folder + L"\\" + exeName;
    if (!CopyFileW(BuildPath(QL_FAKE_INSTANCE_EXE).c_str(), exe.c_str(), FALSE)) return;
    // Both events already exist here, created by the initializers before the child starts.
    if (!m_process.Start(exe, std::wstring(mode) + L" \"" + m_record + L"\" " + m_base)) return;
    m_ready = m_readyEvent.Wait(m_process.Handle());
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

HWND WaitForProcessWindow(const wchar_t* className, DWORD pid, HANDLE process, DWORD watchdogMs) {
    const DWORD end = GetTickCount() + watchdogMs;
    for (;;) {
        for (HWND wnd = FindWindowExW(nullptr, nullptr, className, nullptr); wnd;
             wnd = FindWindowExW(nullptr, wnd, className, nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(wnd, &owner);
            if (owner == pid) return wnd;
        }
        if (int(end - GetTickCount()) <= 0) return nullptr;
        // This wait is also the 20 ms pause between searches; a process that has ended can bring
        // no window.
        if (process && WaitForSingleObject(process, 20) != WAIT_TIMEOUT) return nullptr;
        PumpMessages();
    }
}

}  // namespace e2e
