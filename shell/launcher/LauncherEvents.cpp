/*
 * One thread waits on the record's whole event array, and the index that fires becomes the offset
 * of the message posted to the button window, so the order of the events is part of the protocol.
 * CreateLauncherEvents comes before StartLauncherEventThread, because the thread quits at once on
 * a null handle. The thread works on the caller's record by address, so the record has to outlive
 * it.
 */
#include "LauncherEvents.h"

#include <shellapi.h>
#include <shlwapi.h>

#include "OSVersion.h"
#include "hook/HookExports.h"

using namespace launcher;

BOOL CreateLauncherEvents(LauncherEvents& record) {
    for (HANDLE h : record.events)
        if (h) return TRUE;
    BOOL all = TRUE;
    for (int i = 0; i < kLauncherEventCount; ++i) {
        record.events[i] = ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[i]);
        if (!record.events[i]) all = FALSE;
    }
    return all;
}

DWORD WINAPI LauncherEventThreadProc(LPVOID param) {
    auto* record = static_cast<LauncherEvents*>(param);
    if (!record) return 0;
    for (HANDLE h : record->events)
        if (!h) return 0;
    for (;;) {
        // These are auto-reset events, so a wait that returns has also consumed the signal. When
        // several are set, the lowest index is reported and the others stay set for the next
        // round.
        DWORD r = ::WaitForMultipleObjects(kLauncherEventCount, record->events, FALSE, INFINITE);
        if (r == WAIT_OBJECT_0 + kEventMonitor) return 0;
        // Index 3 posts UM_LAUNCHER_EVENT_BASE + 3; index 0 posts nothing.
        if (r > WAIT_OBJECT_0 && r < WAIT_OBJECT_0 + kLauncherEventCount) {
            HWND button = record->buttonWnd;
            if (button && ::IsWindow(button))
                ::PostMessageW(button, UM_LAUNCHER_EVENT_BASE + (r - WAIT_OBJECT_0), 0, 0);
            continue;
        }
        if (r == WAIT_FAILED) {
            // A handle closed under the thread would fail every wait at once;
            // back off instead of spinning until the monitor event ends it.
            ::Sleep(50);
        }
    }
}

BOOL StartLauncherEventThread(LauncherEvents& record) {
    if (record.thread) return TRUE;
    record.thread = ::CreateThread(nullptr, 0, LauncherEventThreadProc, &record, 0, nullptr);
    return record.thread != nullptr;
}

BOOL StopLauncherEventThread(LauncherEvents& record) {
    if (record.events[kEventMonitor]) ::SetEvent(record.events[kEventMonitor]);
    if (record.thread) {
        if (::WaitForSingleObject(record.thread, 500) != WAIT_OBJECT_0)
            ::TerminateThread(record.thread, 0);
        ::CloseHandle(record.thread);
        record.thread = nullptr;
    }
    return TRUE;
}

BOOL InstallTaskBarHook() {
    wchar_t path[MAX_PATH] = L"";
    if (!::GetModuleFileNameW(nullptr, path, MAX_PATH)) return TRUE;
    DetectOSVersion();
    if (IsOS64Bit()) {
        // PathAppendW resolves the "..", which drops the program's own name: C:\App\a.exe becomes
        // C:\App\ZQProxy64.exe.
        if (::PathAppendW(path, L"..\\ZQProxy64.exe") && ::PathFileExistsW(path))
            ::ShellExecuteW(nullptr, nullptr, path, L"/64BitLauncher=Install", nullptr, SW_SHOWNORMAL);
        return TRUE;
    }
    if (!::PathAppendW(path, L"..\\ZQLauncher.dll") || !::PathFileExistsW(path)) return TRUE;
    HMODULE lib = ::LoadLibraryW(path);
    if (!lib) return TRUE;
    auto hook = reinterpret_cast<HookExportProc>(
        reinterpret_cast<void*>(::GetProcAddress(lib, kHookTaskBarExport)));
    if (hook) hook();
    ::FreeLibrary(lib);
    return TRUE;
}
