// The user's theme choice in Options.ini, section [SkinSet].
#pragma once
#include <windows.h>

#include <string>

// 0 the default skin, a positive id a theme package, -1 a picture file.
int ReadThemeId();
// For a theme: three parts separated by "/", the second the skin name; for
// a picture: its path.
std::wstring ReadThemeValue();
BOOL WriteThemeValue(const std::wstring& value);

// A picture file as a bitmap through GDI+ (transparent where the file is),
// or 0 when GDI+ cannot read it. GDI+ must be running.
HBITMAP LoadHBitmapFromFile(const std::wstring& path);
