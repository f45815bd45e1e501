#pragma once
// What the placement tests share: the stand-in taskbar of the prefix's
// bitness, the StartButtonDock key and the small-icons value they reset,
// and rectangles as the placement reads them.
#include <windows.h>

#include <string>

// On 64-bit Windows the taskbar is a 64-bit process: the staged 64-bit
// stand-in; on 32-bit Windows the 32-bit one.
std::wstring PlacementTaskbarExe();

// Empties the StartButtonDock key (32-bit view) now and when it goes.
class DockKeyScope {
public:
    DockKeyScope() { Clear(); }
    ~DockKeyScope() { Clear(); }
    DockKeyScope(const DockKeyScope&) = delete;
    DockKeyScope& operator=(const DockKeyScope&) = delete;
    static void Clear();
};

// Puts "TaskbarSmallIcons" back as it was.
class SmallIconsScope {
public:
    SmallIconsScope();
    ~SmallIconsScope();
    SmallIconsScope(const SmallIconsScope&) = delete;
    SmallIconsScope& operator=(const SmallIconsScope&) = delete;

private:
    DWORD value_ = 0;
    bool had_ = false;
};

// A window's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND child);
std::string RectText(const RECT& r);

// The log file of an executable of that name whose xLogConfig.ini names
// the log folder dirName.
std::wstring LogFilePath(const std::wstring& dirName, const std::wstring& exeName);
// The UTF-16 log's lines, converted to narrow text (the lines are ASCII).
std::string ReadLogText(const std::wstring& path);
