#pragma once
// The taskbar's windows and rectangles that one placement works from.
#include <windows.h>

struct TaskbarScene {
    HWND tray = nullptr;
    HWND band = nullptr;
    HWND notify = nullptr;
    RECT trayRect = {};    // screen
    RECT notifyRect = {};  // screen
    POINT clientOrigin = {};
    SIZE client = {};
};

// FALSE unless "Shell_TrayWnd", its task band and its notification area
// all exist.
BOOL ReadTaskbarScene(TaskbarScene* scene);

// Whether a docked button's window can stand beside ours: a top-level
// window other than ours and other than the taskbar, lying wholly within
// the taskbar's rectangle. A stale registry entry, or a handle that now
// names some unrelated window, does not.
bool LiesWithinTaskbar(HWND window, HWND ourButton);
bool LiesWithinRect(HWND window, HWND ourButton, HWND tray, const RECT& trayRect);
