// From process start to the taskbar button visible in the stand-in taskbar,
// against a minimal program that creates and shows one window, over several
// runs in the same prefix.
#include <cstring>
#include <string>

#include "Bench.h"

namespace {

const wchar_t kMinimalClass[] = L"QlBenchMinimalWindow";
const int kRuns = 5;

// The staged folder as a path the prefix's Z: drive gives.
std::wstring StagedPath(const wchar_t* relative) {
    std::wstring path = L"Z:" QL_BENCH_STAGE_DIR;
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path + L"\\" + relative;
}

PROCESS_INFORMATION Start(const std::wstring& exe, const std::wstring& args) {
    std::wstring cmd = L"\"" + exe + L"\" " + args;
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    return pi;
}

void End(PROCESS_INFORMATION& pi) {
    if (!pi.hProcess) return;
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    pi = {};
}

struct Visible {
    const wchar_t* className;
    DWORD pid;
    bool found;
};
BOOL CALLBACK FindVisible(HWND hwnd, LPARAM lp) {
    Visible* v = reinterpret_cast<Visible*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    if (pid == v->pid && IsWindowVisible(hwnd) && wcscmp(cls, v->className) == 0) {
        v->found = true;
        return FALSE;
    }
    return TRUE;
}

// Milliseconds from the start of the process to its window being visible;
// -1 when it did not show within 20 s.
double TimeToWindow(const std::wstring& exe, const std::wstring& args, const wchar_t* className) {
    LARGE_INTEGER freq, a, b;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&a);
    PROCESS_INFORMATION pi = Start(exe, args);
    if (!pi.hProcess) return -1;
    Visible v = {className, pi.dwProcessId, false};
    const DWORD deadline = GetTickCount() + 20000;
    while (!v.found && GetTickCount() < deadline) {
        EnumWindows(&FindVisible, reinterpret_cast<LPARAM>(&v));
        if (!v.found) Sleep(1);
    }
    QueryPerformanceCounter(&b);
    End(pi);
    return v.found ? double(b.QuadPart - a.QuadPart) * 1000.0 / double(freq.QuadPart) : -1;
}

std::wstring SelfPath() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

double Best(const std::wstring& exe, const std::wstring& args, const wchar_t* className) {
    double best = -1;
    for (int i = 0; i < kRuns; ++i) {
        const double ms = TimeToWindow(exe, args, className);
        if (ms >= 0 && (best < 0 || ms < best)) best = ms;
    }
    return best;
}

}  // namespace

// The window the minimal program shows: ql_bench.exe --minimal-window.
int RunMinimalWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kMinimalClass;
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, kMinimalClass, L"", WS_POPUP, 0, 0, 48, 40, nullptr,
                                nullptr, wc.hInstance, nullptr);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    return 0;
}

QL_BENCH(button_start_to_visible) {
    PROCESS_INFORMATION taskbar = Start(StagedPath(L"standins\\ZQFakeTaskbar.exe"), L"");
    Sleep(2000);  // the stand-in announces itself once
    const double button = Best(StagedPath(L"Quenlow.exe"), L"", L"ZQTaskBarBtn");
    const double minimal = Best(SelfPath(), L"--minimal-window", kMinimalClass);
    End(taskbar);
    report.Time("Quenlow.exe start to button visible, best of 5", button);
    report.Time("minimal program start to its window visible, best of 5", minimal);
    if (button > 0 && minimal > 0) report.Ratio("button / minimal window", button / minimal);
}
