// OrvaneConfigEx.ini beside the program's executable: settings written by
// the installer, only ever read here.
#pragma once
#include <windows.h>

#include <string>

// GetPrivateProfileIntW on the file: the default when the file, the
// section or the key is missing. Negative numbers come back as the profile
// functions give them, wrapped to unsigned.
unsigned ReadOrvaneConfigInt(const wchar_t* section, const wchar_t* key, int defaultValue);

// The file read; tests running side by side beside one executable point
// each process at a file of its own. An empty text restores the default.
void SetOrvaneConfigPathOverride(const std::wstring& path);
std::wstring GetOrvaneConfigPath();
