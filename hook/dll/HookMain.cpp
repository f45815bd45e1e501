// Entry points of the taskbar hook library: installation from the calling
// process and the hook procedure that carries the library into the taskbar.
#include <shlwapi.h>

#include "HookState.h"
#include "TaskbarWindows.h"
#include "hook/HookExports.h"
#include "hook/LauncherProtocol.h"

#include <type_traits>

using namespace launcher;

// One hook handle for every process that maps the library, so that the
// taskbar's copy passes the hook on and the installer can remove it.
__attribute__((section(".menu_sh"), shared)) HHOOK g_sharedHookHandle = nullptr;

static LRESULT CALLBACK GetMsgProc(int code, WPARAM wParam, LPARAM lParam) {
    HookState& s = GetHookState();
    if (::InterlockedExchange(&s.firstHookCall, 0) == 1) {
        HookLog(L"GetMsgProc", L"First In");
        StartInTaskbar(PinLibrary);
    }
    return ::CallNextHookEx(g_sharedHookHandle, code, wParam, lParam);
}

static int SetHook() {
    HookLog(L"SetHook", L"In");
    HWND existing = ::FindWindowExW(nullptr, nullptr, kLauncherWndClass, nullptr);
    if (existing || g_sharedHookHandle) {
        HookLog(L"SetHook", L"XLauncherWnd Exist");
        if (existing) {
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
    if (!done || ::GetLastError() == ERROR_ALREADY_EXISTS) {
        HookLog(L"SetHook", L"CreateEvent Fail");
        if (done) ::CloseHandle(done);
        return 0;
    }
    g_sharedHookHandle =
        ::SetWindowsHookExW(WH_GETMESSAGE, GetMsgProc, GetHookState().module, threadId);
    if (!g_sharedHookHandle) {
        DWORD error = ::GetLastError();
        HookLogFormat(L"SetHook", L"The Fun SetWindowsHookEx Is Return 0 ,and ERROR code is %d",
                      static_cast<int>(error));
        if (error == ERROR_ACCESS_DENIED) {
            HookLog(L"SetHook", L"Error With ERROR_ACCESS_DENIED and Will Execute ORV");
            wchar_t program[MAX_PATH] = L"";
            if (::GetModuleFileNameW(GetHookState().module, program, MAX_PATH) &&
                ::PathAppendW(program, L"..\\Quenlow.exe") && ::PathFileExistsW(program) &&
                SUCCEEDED(
                    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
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

extern "C" int WINAPI HookTaskBar() { return SetHook(); }

extern "C" int WINAPI UnHookTaskBar() {
    HookLog(L"UnHook", L"In");
    if (!g_sharedHookHandle) return 0;
    HookLog(L"UnHook", L"Will UnhookWindowsHookEx");
    BOOL ok = ::UnhookWindowsHookEx(g_sharedHookHandle);
    g_sharedHookHandle = nullptr;
    return ok;
}

// The callers' one type: a definition of another calling convention fails
// here even where no declaration came first.
static_assert(std::is_same<decltype(&HookTaskBar), HookExportProc>::value, "HookTaskBar");
static_assert(std::is_same<decltype(&UnHookTaskBar), HookExportProc>::value, "UnHookTaskBar");

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        GetHookState().module = instance;
        ::DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
