// Version text of a file's fixed version information.
#pragma once
#include <string>

// "a.b.c.d" from the file's version resource; "0.0.0.0" when it has none;
// empty for an empty path or a missing file.
std::wstring GetFileVersionText(const std::wstring& path);
