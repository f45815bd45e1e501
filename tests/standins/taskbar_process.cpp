/*
 * Starts, restarts and closes the fake taskbar program and waits until its taskbar is announced. A
 * hidden listener window counts the TaskbarCreated broadcasts. Start and Restart read that count
 * before they act and then wait for it to grow, so an earlier broadcast is not mistaken for the
 * new one. The process handle, its id and the tray window describe one taskbar and are replaced
 * together when a restarted one is adopted.
 */
#include "taskbar_process.h"

#include <vector>

#include "fake_taskbar_protocol.h"

namespace {

const wchar_t kListenerClass[] = L"QLTestTaskbarCreatedListener";
constexpr DWORD kStartTimeoutMs = 20000;

DWORD Remaining(DWORD start, DWORD timeoutMs) {
    // The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 32 ms, so a timeout of 100 leaves 68.
    const DWORD spent = GetTickCount() - start;
    return spent >= timeoutMs ? 0 : timeoutMs - spent;
}

}  // namespace

TaskbarCreatedListener::TaskbarCreatedListener()
    : message_(RegisterWindowMessageW(L"TaskbarCreated")) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kListenerClass;
    RegisterClassW(&wc);  // fails harmlessly when a previous listener registered it
    // Broadcasts reach top-level windows but not message-only ones, so this is an ordinary popup
    // that is never shown. The this pointer arrives in WndProc with WM_NCCREATE.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kListenerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, wc.hInstance, this);
}

TaskbarCreatedListener::~TaskbarCreatedListener() {
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT CALLBACK TaskbarCreatedListener::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Messages sent before WM_NCCREATE find no object and go to DefWindowProcW. WM_NCCREATE itself
    // also continues there, because a zero result would cancel the window.
    if (msg == WM_NCCREATE) {
        SetWindowLongPtrW(
            hwnd, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    }
    auto* self = reinterpret_cast<TaskbarCreatedListener*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && msg == self->message_) {
        ++self->count_;
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

bool TaskbarCreatedListener::WaitBeyond(int seen, DWORD timeoutMs, HANDLE process) {
    const DWORD start = GetTickCount();
    // The count changes only when WndProc runs, which happens on the thread that made the window.
    // The wait therefore has to be called on that thread and pump its messages.
    while (count_ <= seen) {
        const DWORD left = Remaining(start, timeoutMs);
        if (left == 0) return false;
        // Without a process there are no handles, and WAIT_OBJECT_0 then means that a message
        // arrived. That is why the result is read as a process exit only when a process was given.
        const DWORD r =
            MsgWaitForMultipleObjects(process ? 1 : 0, &process, FALSE, left, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        // The process ended: only a broadcast already queued can still come.
        if (process && r == WAIT_OBJECT_0) return count_ > seen;
    }
    return true;
}

std::wstring FakeTaskbarProcess::ExePath() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, n);
    dir.erase(dir.find_last_of(L"\\/") + 1);
    return dir + FAKE_TASKBAR_EXE;
}

namespace {

HANDLE Launch(const std::wstring& exe, const std::wstring& switches, DWORD* pid) {
    // CreateProcessW may write to its command line, so this has to be a modifiable buffer. The
    // quotes keep a path with spaces as one argument.
    std::wstring line = L"\"" + exe + L"\" " + switches;
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return nullptr;
    // Only the process handle is passed on, and the caller has to close it.
    CloseHandle(pi.hThread);
    *pid = pi.dwProcessId;
    return pi.hProcess;
}

}  // namespace

int FakeTaskbarProcess::RunToExit(const std::wstring& switches) {
    DWORD pid = 0;
    HANDLE process = Launch(ExePath(), switches, &pid);
    if (!process) return -1;
    // The value stays -1 when the process has to be terminated, so a timeout gives the same result
    // as a failed launch.
    DWORD code = DWORD(-1);
    if (WaitForSingleObject(process, kStartTimeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process, &code);
    else
        TerminateProcess(process, 1);
    CloseHandle(process);
    return static_cast<int>(code);
}

FakeTaskbarProcess::~FakeTaskbarProcess() {
    if (process_) {
        TerminateProcess(process_, 1);
        // TerminateProcess returns before the process is gone. The wait keeps its tray window from
        // being found by the next test.
        WaitForSingleObject(process_, 5000);
    }
    Forget();
}

void FakeTaskbarProcess::Forget() {
    // This closes the handle but does not stop the process; the destructor and Close see to that
    // beforehand.
    if (process_) CloseHandle(process_);
    process_ = nullptr;
    pid_ = 0;
    tray_ = nullptr;
}

bool FakeTaskbarProcess::Start(const std::wstring& switches) {
    // The count is read before the launch, since a broadcast counted earlier than this reading
    // would be missed and the wait would run to its limit.
    const int seen = listener_.count();
    process_ = Launch(exe_, switches, &pid_);
    if (!process_) return false;
    if (!listener_.WaitBeyond(seen, kStartTimeoutMs, process_)) return false;
    tray_ = FindWindowW(L"Shell_TrayWnd", nullptr);
    // The owner stays 0 when no tray window is found and then cannot match the new process. A
    // taskbar of another process fails the comparison too.
    DWORD owner = 0;
    GetWindowThreadProcessId(tray_, &owner);
    return owner == pid_;
}

bool FakeTaskbarProcess::AdoptCurrentTaskbar() {
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    DWORD owner = 0;
    GetWindowThreadProcessId(tray, &owner);
    if (!tray || owner == 0) return false;
    HANDLE process =
        OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, owner);
    if (!process) return false;
    // The old handle is given up only once the new one is open, so a failed call leaves the fields
    // as they were.
    if (process_) CloseHandle(process_);
    process_ = process;
    pid_ = owner;
    tray_ = tray;
    return true;
}

bool FakeTaskbarProcess::Restart() {
    if (!process_) return false;
    const int seen = listener_.count();
    PostMessageW(tray_, RegisterWindowMessageW(FAKE_TASKBAR_RESTART_MESSAGE), 0, 0);
    // This wait does not pump messages. A broadcast that comes in meanwhile is counted when
    // WaitBeyond pumps.
    if (WaitForSingleObject(process_, kStartTimeoutMs) != WAIT_OBJECT_0) return false;
    // The tracked process has already ended, so it is not passed on: its signalled handle would
    // end the wait at once.
    if (!listener_.WaitBeyond(seen, kStartTimeoutMs)) return false;
    return AdoptCurrentTaskbar();
}

int FakeTaskbarProcess::Close() {
    if (!process_) return -1;
    PostMessageW(tray_, WM_CLOSE, 0, 0);
    DWORD code = DWORD(-1);
    // After a timeout the handle is kept, so the destructor can still terminate the process.
    if (WaitForSingleObject(process_, kStartTimeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process_, &code);
    else
        return -1;
    Forget();
    return static_cast<int>(code);
}

std::wstring ClassOf(HWND hwnd) {
    // The buffer starts empty, so a failed call gives an empty name.
    wchar_t name[256] = L"";
    GetClassNameW(hwnd, name, 256);
    return name;
}

RECT WindowRectOf(HWND hwnd) {
    // A failed call leaves the rectangle at zero.
    RECT r = {};
    GetWindowRect(hwnd, &r);
    return r;
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    // The condition is tested before the time, so it runs at least once even with a timeout of 0.
    // The loop only sleeps, so windows of this thread get no messages unless done pumps them.
    while (!done()) {
        if (Remaining(start, timeoutMs) == 0) return false;
        Sleep(10);
    }
    return true;
}
