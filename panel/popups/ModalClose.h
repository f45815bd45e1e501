// What the program's small modal dialogs share about closing: the modal
// result starts at 1 (OK), so every close that is not OK sets 2 before the
// window goes, whichever way it goes (a close button, WM_CLOSE, Alt+F4 or
// the system menu, DestroyWindow from outside).
#pragma once
#include <windows.h>

class CXWindow;

// For the dialog's WM_CLOSE, WM_SYSCOMMAND and WM_DESTROY: sets result 2
// when the message closes the window and the modal run has not already
// ended (OK ends it with 1 before the window is destroyed). Never handles
// the message: the base's closing and clean-up still run.
void MarkCancelOnClose(CXWindow* window, UINT msg, WPARAM wParam);
