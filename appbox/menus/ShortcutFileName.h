// The file a desktop shortcut of an item is saved as. The item's name comes
// from the user and the app manager, so it is made a plain file name that
// stays in the folder: the characters not allowed in file names become "_",
// blanks at either end and dots at the end go (Windows would drop them),
// a device name such as "CON" gets a "_" in front, and a name left empty or
// of dots only becomes "Shortcut". A file of that name already there is
// never replaced: the new one is named with " (2)", " (3)" ...
#pragma once
#include <windows.h>

#include <string>

std::wstring SafeShortcutName(const wchar_t* name);

// folder\<safe name>[ (n)].lnk that does not exist yet, shortened to fit
// MAX_PATH; "" when the folder is empty or no free name is left.
std::wstring FreeShortcutPath(const std::wstring& folder, const wchar_t* name);

// Writes a shortcut to target (with its arguments) under the first free
// name in folder; the file written, or "" when there is no target or the
// shortcut could not be saved.
std::wstring CreateShortcutInFolder(const std::wstring& folder, const wchar_t* name,
                                    const wchar_t* target, const wchar_t* arguments);
