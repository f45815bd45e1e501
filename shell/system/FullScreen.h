#pragma once
// Whether a full-screen program is in front, so the program keeps quiet.
// Explorer (a folder in full-screen mode) and the task manager never count.
#include <windows.h>

BOOL IsFullScreenAppActive();

// The parts of the decision, each usable on its own.
// Width and height of the screen (or of a larger shell window); FALSE when
// either is 0.
BOOL GetFullScreenSize(int& width, int& height);
// With no foreground window: a visible, not minimised, topmost top-level
// window covering exactly the screen.
BOOL FindTopmostFullScreenWindow();
// Whether the window at pt is the foreground window (or inside it), or
// belongs to process pid once the foreground window was missed.
BOOL IsPointOnWindow(POINT pt, DWORD pid, HWND& foreground);
// Whether the four screen corners show one program that is not Explorer.
BOOL AreScreenCornersOneApp();
// Explorer or the task manager, by the executable's file name.
BOOL IsExcludedForegroundProgram(const wchar_t* path);
