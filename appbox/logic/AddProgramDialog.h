// The open-file dialog through which the user adds a program to the app
// box: any file, a shortcut kept as the .lnk file itself.
#pragma once
#include <windows.h>

#include <string>

// OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST | OFN_EXPLORER |
// OFN_NODEREFERENCELINKS | OFN_ENABLESIZING.
constexpr DWORD kAddProgramDialogFlags = 0x981024;

// The chosen path, or "" when the dialog was cancelled or could not open.
std::wstring AskForProgramFile(HWND owner);

// The dialog's hook: it changes nothing, but the flags ask for one and the
// dialog does not open without it.
UINT_PTR CALLBACK AddProgramDialogHook(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
