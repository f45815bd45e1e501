// Entry points of the taskbar hook library: installation from the calling
// process, the hook procedure and the set-up inside the taskbar's process.
#include <shlwapi.h>

#include <cstdarg>
#include <cwchar>

#include "HookState.h"
#include "LauncherWnd.h"
#include "Logger.h"
#include "TaskbarWindows.h"
#include "hook/LauncherProtocol.h"

using namespace launcher;

// One hook handle for every process that maps the library, so that the
// taskbar's copy passes the hook on and the installer can remove it.
__attribute__((section(".menu_sh"), shared)) HHOOK g_sharedHookHandle = nullptr;

namespace {
const wchar_t kFunLine[] = L"--- Fun(%ls) Working :%ls";
}  // namespace

// Built at first use and separate in each process, unlike g_sharedHookHandle: what the installer
// sets here is not seen in the taskbar.
HookState& GetHookState() {
    static HookState state;
    return state;
}

CSharedMemory& GetNotifyMemory() {
    static CSharedMemory memory;
    return memory;
}

void HookLog(const wchar_t* fun, const wchar_t* text) { g_xLogger.LogFormat(L"", kFunLine, fun, text); }

void HookLogFormat(const wchar_t* fun, const wchar_t* format, ...) {
    wchar_t text[512];
    va_list args;
    va_start(args, format);
    // _vsnwprintf writes no terminator when the text fills the count, so the last element is set
    // by hand. A result of 600 characters is logged as its first 511.
    _vsnwprintf(text, 511, format, args);
    va_end(args);
    text[511] = 0;
    HookLog(fun, text);
}

// Runs on the taskbar's thread each time it takes a message from its queue. The first call does
// the set-up; every call passes the message on to the next hook.
static LRESULT CALLBACK GetMsgProc(int code, WPARAM wParam, LPARAM lParam) {
    HookState& s = GetHookState();
    // The exchange returns 1 once and 0 from then on. The flag is cleared before the work starts,
    // so a nested call during the set-up goes straight to CallNextHookEx.
    if (::InterlockedExchange(&s.firstHookCall, 0) == 1) {
        HookLog(L"GetMsgProc", L"First In");
        // Pins the library: it stays in this process after the hook ends.
        wchar_t self[MAX_PATH] = L"";
        if (::GetModuleFileNameW(s.module, self, MAX_PATH)) ::LoadLibraryW(self);
        if (HANDLE done = ::OpenEventW(EVENT_ALL_ACCESS, FALSE, kHookCompleteEvent)) {
            ::SetEvent(done);
            ::CloseHandle(done);
        }
        // The installer has been signalled already, so its wait on the event does not include the
        // time Init spends waiting for the UI thread.
        Init();
    }
    return ::CallNextHookEx(g_sharedHookHandle, code, wParam, lParam);
}

// Returns 1 only after the hook procedure has answered from the taskbar's process. An existing
// launcher window or hook also gives 0, since no new hook was set.
int SetHook() {
    HookLog(L"SetHook", L"In");
    HWND existing = ::FindWindowExW(nullptr, nullptr, kLauncherWndClass, nullptr);
    // Either sign is enough: the window can outlive the hook because the library stays loaded, and
    // the shared handle shows a hook set by another process.
    if (existing || g_sharedHookHandle) {
        HookLog(L"SetHook", L"XLauncherWnd Exist");
        if (existing) {
            // The running copy is told to start work again; the limit of 1000 ms keeps a hung
            // window from blocking the caller.
            DWORD_PTR result = 0;
            ::SendMessageTimeoutW(existing, UM_LAUNCHER_INIT, 0, 0, SMTO_NORMAL, 1000, &result);
        }
        return 0;
    }
    HWND tray = FindShellTrayWnd();
    if (!tray) {
        HookLog(L"SetHook", L"Not Found ShellTrayWnd Final");
        return 0;
    }
    DWORD threadId = ::GetWindowThreadProcessId(tray, nullptr);
    if (!threadId) {
        HookLog(L"SetHook", L"Will Hook's Tread Value Is 0");
        return 0;
    }
    HANDLE done = ::CreateEventW(nullptr, FALSE, FALSE, kHookCompleteEvent);
    // For a name already in use CreateEventW still returns a valid handle, so only the last error
    // tells that another installation is under way, and the handle must be closed here. The event
    // has to exist before the hook is set, as the hook procedure opens it by name.
    if (!done || ::GetLastError() == ERROR_ALREADY_EXISTS) {
        HookLog(L"SetHook", L"CreateEvent Fail");
        if (done) ::CloseHandle(done);
        return 0;
    }
    // Limited to the taskbar's thread; the module handle tells the system which library to map
    // into that process.
    g_sharedHookHandle = ::SetWindowsHookExW(WH_GETMESSAGE, GetMsgProc, GetHookState().module, threadId);
    if (!g_sharedHookHandle) {
        DWORD error = ::GetLastError();
        HookLogFormat(L"SetHook", L"The Fun SetWindowsHookEx Is Return 0 ,and ERROR code is %d",
                      static_cast<int>(error));
        if (error == ERROR_ACCESS_DENIED) {
            HookLog(L"SetHook", L"Error With ERROR_ACCESS_DENIED and Will Execute ORV");
            wchar_t program[MAX_PATH] = L"";
            // PathAppendW resolves the "..", which drops the library's own file name:
            // C:\App\hook.dll leads to the program in C:\App. CoInitializeEx comes last in the
            // chain because ShellExecuteFromDesktop ends with the matching CoUninitialize.
            if (::GetModuleFileNameW(GetHookState().module, program, MAX_PATH) &&
                ::PathAppendW(program, L"..\\Quenlow.exe") && ::PathFileExistsW(program) &&
                SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
                ShellExecuteFromDesktop(program);
        }
        ::CloseHandle(done);
        return 0;
    }
    // The hook procedure runs when the taskbar's thread takes a posted
    // message; the sent WM_SIZE makes it pump, the posted WM_NULL gives it
    // one to take even when its queue is idle.
    ::PostMessageW(tray, WM_NULL, 0, 0);
    DWORD_PTR result = 0;
    // Only a timeout ends the installation here; after another failure the wait on the event below
    // decides.
    if (!::SendMessageTimeoutW(tray, WM_SIZE, 0, 0, SMTO_NORMAL, 20000, &result) &&
        ::GetLastError() == ERROR_TIMEOUT) {
        HookLog(L"SetHook", L"SendMessage To ShellTrayWnd Fail With TimeOut");
        ::CloseHandle(done);
        return 0;
    }
    DWORD wait = ::WaitForSingleObject(done, 20000);
    ::CloseHandle(done);
    if (wait != WAIT_OBJECT_0) {
        HookLog(L"SetHook", L"WaitForSingleObject Event Fail With The Event No Signal");
        return 0;
    }
    return 1;
}

// Runs the launcher window on a thread of its own, as a window's messages go to the thread that
// created it. The loop ends at WM_QUIT (0) or an error (-1).
DWORD WINAPI ThreadProcUi(LPVOID) {
    HookLog(L"ThreadProcUi", L"In");
    HookState& s = GetHookState();
    // Lives as long as the process: the window and its thread are never
    // torn down while the taskbar runs.
    static CLauncherWnd* wnd = new CLauncherWnd;
    s.launcherWnd = wnd->Create(nullptr, nullptr, nullptr, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                WS_EX_TOOLWINDOW);
    if (!s.launcherWnd) HookLog(L"Init", L"LauncherWnd Create Fail");
    // Signalled only for a window that exists: if the creation fails, Init waits its full 10
    // seconds and then goes on without the window.
    if (s.launcherWnd && s.threadUiEvent) ::SetEvent(s.threadUiEvent);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    HookLog(L"ThreadProcUi", L"Quit Message Loop");
    return 1;
}

// Runs on the taskbar's thread and blocks it until the launcher window exists or 10 seconds pass.
// FALSE means that the event or the thread could not be created and nothing was subclassed; later
// failures are only logged.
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
    // The field is cleared before the handle is closed, so a UI thread that gets to its check
    // later finds null and signals nothing.
    HANDLE uiEvent = s.threadUiEvent;
    s.threadUiEvent = nullptr;
    ::CloseHandle(uiEvent);
    // The flag and the shared memory come before the subclassing, because the new window
    // procedures read both.
    s.workMask = 1;
    GetNotifyMemory().Create(kLauncherNotifyMemory);
    SubclassTaskBarWindows();
    // These events reset themselves after releasing one waiter. The window procedures test each
    // handle for null, so a failed creation costs only that signal.
    s.shellTrayChanged = ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventShellTrayPosChanged]);
    s.shellTrayChanging = ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventShellTrayPosChanging]);
    if (!s.shellTrayChanged || !s.shellTrayChanging) HookLog(L"Init", L"ShellTrayEvent Create Fail");
    s.rebarChanged = ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventRebarPosChanged]);
    s.rebarChanging = ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventRebarPosChanging]);
    if (!s.rebarChanged || !s.rebarChanging) HookLog(L"Init", L"RebarEvent Create Fail");
    s.startBtn = ::CreateEventW(nullptr, FALSE, FALSE, kLauncherEventNames[kEventStartBtn]);
    if (!s.startBtn) HookLog(L"Init", L"StartBtnEvent Create Fail");
    return TRUE;
}

extern "C" int HookTaskBar() { return SetHook(); }

// Returns 0 when no hook is set. Clearing the shared handle lets SetHook pass its handle check
// again in every process; the taskbar's window procedures stay replaced.
extern "C" int UnHookTaskBar() {
    HookLog(L"UnHook", L"In");
    if (!g_sharedHookHandle) return 0;
    HookLog(L"UnHook", L"Will UnhookWindowsHookEx");
    BOOL ok = ::UnhookWindowsHookEx(g_sharedHookHandle);
    g_sharedHookHandle = nullptr;
    return ok;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // Stored at load time because SetHook and GetMsgProc both need this library's own handle,
        // in whichever process they run.
        GetHookState().module = instance;
        ::DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
