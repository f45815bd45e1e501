// Child processes of the end-to-end tests; each is ended when its object
// goes, so a failed test leaves nothing running.
#pragma once
#include <windows.h>

#include <string>

namespace e2e {

const DWORD kWatchdogMs = 20000;

class Process {
public:
    Process() = default;
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The program with the arguments exactly as given after one blank.
    bool Start(const std::wstring& exe, const std::wstring& args, DWORD flags = 0);
    // Waits for the end while this thread's messages are dispatched (a
    // window of the test may be sent messages meanwhile). The exit code, or
    // STILL_ACTIVE when the watchdog ran out.
    DWORD WaitForExit(DWORD watchdogMs = kWatchdogMs);
    bool Running() const;
    DWORD Pid() const { return m_pi.dwProcessId; }
    HANDLE Handle() const { return m_pi.hProcess; }

private:
    PROCESS_INFORMATION m_pi = {};
};

// A manual-reset event under a name no other test uses.
class NamedEvent {
public:
    explicit NamedEvent(const std::wstring& name);
    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;
    const std::wstring& Name() const { return m_name; }
    // TRUE when the event is set within the time (messages are dispatched
    // meanwhile); FALSE also when `process` ends first.
    bool Wait(HANDLE process, DWORD watchdogMs = kWatchdogMs);

private:
    std::wstring m_name;
    HANDLE m_event = nullptr;
};

// The fake first instance, copied as Quenlow.exe (or another name) into a
// folder of its own.
class FakeInstance {
public:
    // mode: "responsive", "blocked" or "window".
    FakeInstance(const std::wstring& folder, const std::wstring& exeName, const wchar_t* mode);
    bool Ready() const { return m_ready; }
    bool Running() const { return m_process.Running(); }
    DWORD Pid() const { return m_process.Pid(); }
    const std::wstring& RecordFile() const { return m_record; }
    // Waits for the posted 11110.
    bool WaitPosted(DWORD watchdogMs = 5000) {
        return m_posted.Wait(m_process.Handle(), watchdogMs);
    }

private:
    std::wstring m_base;
    std::wstring m_record;
    NamedEvent m_readyEvent, m_posted;
    Process m_process;
    bool m_ready = false;
};

// Dispatches this thread's pending messages.
void PumpMessages();
// The top-level window of the class that belongs to the process, or null;
// waits up to the time for it to appear.
HWND WaitForProcessWindow(const wchar_t* className, DWORD pid, HANDLE process,
                          DWORD watchdogMs = kWatchdogMs);

}  // namespace e2e
