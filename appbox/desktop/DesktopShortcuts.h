#pragma once
// The two desktop folders the app box reads and writes shortcuts in, and
// the test whether there are enough shortcuts on them to offer an import.
#include <windows.h>

#include <string>

struct DesktopFolders {
    std::wstring common;  // the all-users desktop
    std::wstring user;    // the user's own desktop
};

// Where the desktops are; tests replace it so that they never count or
// write files on the desktops of a shared prefix. Null restores the real
// folders. Returns the function it replaced (null for the real one).
using DesktopFoldersFn = DesktopFolders (*)();
DesktopFoldersFn SetDesktopFoldersFn(DesktopFoldersFn fn);
DesktopFolders GetDesktopFolders();

// TRUE as soon as the common desktop, then the user's, hold three "*.lnk"
// files between them; FALSE when both run out first.
BOOL HasDesktopShortcuts();
