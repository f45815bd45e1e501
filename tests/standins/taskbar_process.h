#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <utility>

// A hidden top-level window that counts the "TaskbarCreated" broadcasts it
// receives, as any program with a taskbar presence would.
class TaskbarCreatedListener {
public:
    TaskbarCreatedListener();
    ~TaskbarCreatedListener();
    TaskbarCreatedListener(const TaskbarCreatedListener&) = delete;
    TaskbarCreatedListener& operator=(const TaskbarCreatedListener&) = delete;

    HWND hwnd() const { return hwnd_; }
    int count() const { return count_; }
    // Pumps messages until the count exceeds `seen`, `process` ends (when
    // given) or the time-out passes; true when a broadcast came.
    bool WaitBeyond(int seen, DWORD timeoutMs, HANDLE process = nullptr);

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    UINT message_;
    int count_ = 0;
    HWND hwnd_ = nullptr;
};

// The stand-in taskbar run as a child process. Start returns once the new
// taskbar has announced itself with "TaskbarCreated"; the destructor ends a
// process that is still running.
class FakeTaskbarProcess {
public:
    // The stand-in beside the test program, or another build of it.
    FakeTaskbarProcess() : exe_(ExePath()) {}
    explicit FakeTaskbarProcess(std::wstring exe) : exe_(std::move(exe)) {}
    ~FakeTaskbarProcess();
    FakeTaskbarProcess(const FakeTaskbarProcess&) = delete;
    FakeTaskbarProcess& operator=(const FakeTaskbarProcess&) = delete;

    // The stand-in's file, copied beside the test program by the build.
    static std::wstring ExePath();
    // Runs it with the switches and waits for its exit code (for switches
    // that end it at once); -1 when it did not end in time.
    static int RunToExit(const std::wstring& switches);

    bool Start(const std::wstring& switches);
    // Posts the restart message and follows the new process; false when no
    // new taskbar came up.
    bool Restart();
    // Takes over the taskbar process that owns the current "Shell_TrayWnd"
    // after `listener` has seen it announce itself.
    bool AdoptCurrentTaskbar();
    // WM_CLOSE, then waits for the end; returns the exit code or -1.
    int Close();

    HWND tray() const { return tray_; }
    DWORD pid() const { return pid_; }
    HANDLE process() const { return process_; }
    TaskbarCreatedListener& listener() { return listener_; }

private:
    void Forget();
    std::wstring exe_;
    TaskbarCreatedListener listener_;
    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
    HWND tray_ = nullptr;
};

std::wstring ClassOf(HWND hwnd);
RECT WindowRectOf(HWND hwnd);

// Checks `done` every few milliseconds until it holds or the time-out
// passes; for state that another process settles on its own time.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs);
