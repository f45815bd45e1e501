// Where a path's icon lives: a shortcut's own icon location or its
// target's icon, the file itself for programs and icon files, the file
// type's registry entries, and at last the shell's icon handler.
#pragma once
#include <windows.h>

#include <string>

// Each fills `file` (MAX_PATH characters) and `index`; 1 when a source was
// found, 0 otherwise and for a null argument.
int GetIconSource(const wchar_t* path, wchar_t* file, int* index);
int GetShortcutIconSource(const wchar_t* lnkPath, wchar_t* file, int* index);
int GetIconSourceFromRegistry(const wchar_t* path, wchar_t* file, int* index);

// "path,index" as DefaultIcon values hold it; both parts trimmed, the
// index read as a decimal (negative for a resource id), "0" when missing.
void ParseIconLocation(const wchar_t* text, std::wstring* path, int* index);
