#pragma once
// State of the hook library in the process it runs in. Inside the taskbar's
// process two threads use it: the taskbar's thread (hook procedure, Init,
// subclass procedures) and the library's UI thread (CLauncherWnd). The flags
// are plain 32-bit values; a change takes effect with the next message.
#include <windows.h>

#include "SharedMemory.h"

struct HookState {
    volatile LONG firstHookCall = 1;
    volatile LONG workMask = 0;
    volatile LONG startBtnState = 0;
    HWND volatile taskBarBtnWnd = nullptr;
    HMODULE module = nullptr;
    HANDLE shellTrayChanged = nullptr;
    HANDLE shellTrayChanging = nullptr;
    HANDLE rebarChanged = nullptr;
    HANDLE rebarChanging = nullptr;
    HANDLE startBtn = nullptr;
    HWND shellTrayWnd = nullptr;  // the subclassed taskbar
    WNDPROC shellTrayProc = nullptr;
    WNDPROC rebarProc = nullptr;
    WNDPROC startBtnProc = nullptr;
    HWND launcherWnd = nullptr;
    HANDLE threadUiEvent = nullptr;
    HANDLE uiThread = nullptr;
};

HookState& GetHookState();
CSharedMemory& GetNotifyMemory();

// "--- Fun(<fun>) Working :<text>" with the empty tag.
void HookLog(const wchar_t* fun, const wchar_t* text);
void HookLogFormat(const wchar_t* fun, const wchar_t* format, ...);

// Keeps the library loaded in this process after the hook ends; true once
// it is pinned.
bool PinLibrary(HMODULE module);
using PinFn = bool (*)(HMODULE module);
// The hook's first call in the taskbar's process: pins the library with pin,
// confirms the hook to the installer ("ZQHookComplete") and runs Init. When
// the pin fails it starts and confirms nothing and returns false.
bool StartInTaskbar(PinFn pin);
BOOL Init();
DWORD WINAPI ThreadProcUi(LPVOID);
void SubclassTaskBarWindows();
BOOL ShellExecuteFromDesktop(const wchar_t* path);
