// The hook library's set-up inside the taskbar's process, run by the hook
// procedure's first call on the taskbar's thread.
#include "HookState.h"
#include "LauncherWnd.h"
#include "hook/LauncherProtocol.h"

using namespace launcher;

bool PinLibrary(HMODULE module) {
    // A name cut at the buffer's end could name another file: pinning that
    // would leave this library unpinned.
    wchar_t self[MAX_PATH] = L"";
    DWORD length = ::GetModuleFileNameW(module, self, MAX_PATH);
    if (!module || !length || length >= MAX_PATH) return false;
    HMODULE pinned = ::LoadLibraryW(self);
    if (pinned == module) return true;
    if (pinned) ::FreeLibrary(pinned);
    return false;
}

bool StartInTaskbar(PinFn pin) {
    // The subclass procedures and the window thread run this library's code:
    // in a library that is not pinned they would outlive it once the hook
    // ends, and the taskbar would crash.
    if (!pin(GetHookState().module)) {
        HookLog(L"GetMsgProc", L"LoadLibrary Fail");
        return false;
    }
    if (HANDLE done = ::OpenEventW(EVENT_ALL_ACCESS, FALSE, kHookCompleteEvent)) {
        ::SetEvent(done);
        ::CloseHandle(done);
    }
    Init();
    return true;
}

DWORD WINAPI ThreadProcUi(LPVOID) {
    HookLog(L"ThreadProcUi", L"In");
    HookState& s = GetHookState();
    // Lives as long as the process: the window and its thread are never
    // torn down while the taskbar runs.
    static CLauncherWnd* wnd = new CLauncherWnd;
    s.launcherWnd = wnd->Create(nullptr, nullptr, nullptr,
                                WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW);
    if (!s.launcherWnd) HookLog(L"Init", L"LauncherWnd Create Fail");
    if (s.launcherWnd && s.threadUiEvent) ::SetEvent(s.threadUiEvent);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    HookLog(L"ThreadProcUi", L"Quit Message Loop");
    return 1;
}

BOOL Init() {
    HookLog(L"Init", L"In");
    HookState& s = GetHookState();
    s.threadUiEvent = ::CreateEventW(nullptr, TRUE, FALSE, kLauncherThreadUIEvent);
    if (!s.threadUiEvent) {
        HookLog(L"Init", L"ThreadUIEvent CreateEvent Fail");
        return FALSE;
    }
    s.uiThread = ::CreateThread(nullptr, 0, ThreadProcUi, nullptr, 0, nullptr);
    if (!s.uiThread) {
        HookLog(L"Init", L"CreateThread Fail");
        ::CloseHandle(s.threadUiEvent);
        s.threadUiEvent = nullptr;
        return FALSE;
    }
    ::WaitForSingleObject(s.threadUiEvent, 10000);
    HANDLE uiEvent = s.threadUiEvent;
    s.threadUiEvent = nullptr;
    ::CloseHandle(uiEvent);
    s.workMask = 1;
    GetNotifyMemory().Create(kLauncherNotifyMemory);
    SubclassTaskBarWindows();
    s.shellTrayChanged =
        ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventShellTrayPosChanged]);
    s.shellTrayChanging =
        ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventShellTrayPosChanging]);
    if (!s.shellTrayChanged || !s.shellTrayChanging)
        HookLog(L"Init", L"ShellTrayEvent Create Fail");
    s.rebarChanged =
        ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventRebarPosChanged]);
    s.rebarChanging =
        ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventRebarPosChanging]);
    if (!s.rebarChanged || !s.rebarChanging) HookLog(L"Init", L"RebarEvent Create Fail");
    s.startBtn = ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventStartBtn]);
    if (!s.startBtn) HookLog(L"Init", L"StartBtnEvent Create Fail");
    return TRUE;
}
