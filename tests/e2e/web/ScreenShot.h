// Saves a rectangle of the screen as a PNG file, for a reviewer to look at.
#pragma once
#include <windows.h>

#include <string>

bool SaveScreenRect(const RECT& rect, const std::wstring& pngPath);
