// A modal pop-up of the default skin package run as the panel's commands run
// theirs: built from its description, created owned by the owner at the
// rectangle the description gives (WS_POPUP, topmost, tool and layered),
// centred over the owner and run until it ends; the owner gets the focus
// back and the window is released.
#pragma once
#include <windows.h>

// The window's modal result; -1 when the description does not build a
// window or its window cannot be created.
int RunModalSkinWindow(const wchar_t* file, const char* element, HWND owner);
