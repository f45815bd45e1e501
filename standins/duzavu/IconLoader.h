// Icons of files at the sizes the program asks for.
#pragma once

#include <windows.h>

#include <string>

// An icon of size x size pixels from the icon file and index, else the
// file's shell icon; 0 when there is none. The caller destroys it.
HICON LoadFileIcon(const std::wstring& iconPath, int iconIndex, const std::wstring& filePath,
                   int size);
