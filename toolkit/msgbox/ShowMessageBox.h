// The one entry to the layered message box.
#pragma once
#include <windows.h>

// Builds the box from the default package, fills it, runs it modally over
// the owner and returns 1 (OK), 2 (Cancel or Close), 0 (closed another way)
// or -1 (no box could be built or created). A null text leaves the skin's
// own. A state pointer gives its state to the reminder box; with a
// reminder text it also receives the box's final state.
int ShowLayeredMessageBox(const wchar_t* text, int flags, const wchar_t* caption,
                          const wchar_t* okText, const wchar_t* cancelText,
                          const wchar_t* reminderText, int* reminderState, HWND owner);
