// What a shell link (.lnk) points at, read once when the shortcut is added.
#pragma once

#include <string>

struct ShortcutTarget {
    std::wstring path;  // empty for a link to something that is no file
    std::wstring arguments;
    std::wstring workingDir;
    std::wstring iconPath;  // empty when the link names no icon of its own
    int iconIndex = 0;
};

bool IsShortcutPath(const std::wstring& path);
// False when the file is no readable shell link.
bool ReadShortcut(const std::wstring& linkPath, ShortcutTarget& target);
