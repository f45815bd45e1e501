#pragma once
// Shell-link (.lnk) files. Each function initialises COM for its own call,
// so it can be used from any thread and from the detection library.
#include <windows.h>

#include <string>

// Target, arguments and (when asked for) working folder of a shortcut;
// TRUE only when every step succeeded.
BOOL ResolveShortcut(const wchar_t* shortcutPath, std::wstring& target, std::wstring& arguments,
                     std::wstring* workingDir = nullptr);

BOOL GetShortcutIconLocation(const wchar_t* shortcutPath, std::wstring* iconFile, int* iconIndex);

// Writes a shortcut to target (icon: the target's first icon, working
// folder: the target's folder); TRUE when it was saved.
BOOL CreateShortcut(const wchar_t* shortcutPath, const wchar_t* target,
                    const wchar_t* arguments = nullptr);
