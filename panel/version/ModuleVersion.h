// File versions of outside modules and the gate that the software manager's
// core library must pass (2.0.0.1030 or newer) before the panel shows its
// tab "TabUrl" and the settings show the URL hotkey.
#pragma once
#include <windows.h>

// The version every gate asks for.
extern const wchar_t kRequiredModuleVersion[];

// "a.b.c.d" -> high = a << 16 | b, low = c << 16 | d. Missing parts count 0,
// parts after the fourth are ignored, a text longer than 255 characters is
// cut there. Either out pointer may be null.
void ParseVersionString(const wchar_t* text, DWORD* high, DWORD* low);

// The fixed file version of the module, as its two 32-bit halves; either
// out pointer may be null. A path is taken relative to the program's folder
// unless it is absolute. 0.0.0.0 (and false) for a path longer than 260
// characters, a missing file, a version block over 8191 bytes or one whose
// fixed part is too short or lacks its signature. Versions read are kept
// per path for the life of the process; failures are not, so the next call
// reads the file again.
bool GetModuleFileVersion(const wchar_t* path, DWORD* high, DWORD* low);

// 1 when the module's file version is at least kRequiredModuleVersion.
int IsModuleVersionAtLeast(const wchar_t* path);

// Forgets every version read so far.
void ClearModuleVersionCache();
