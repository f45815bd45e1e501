// The icon and the name a desktop shortcut shows in the import window.
#pragma once
#include <windows.h>

#include <string>

// The icon of the path at size x size from the process-wide icon cache (the
// cache keeps it), or null. A missing path or one on the network gives none,
// and so does an icon source on the network: the window never waits on a
// share.
HICON GetIconForPath(const wchar_t* path, int size);

// The file name without ".lnk" for a path ending in ".lnk" (in any letter
// case); "" for any other path.
std::wstring GetShortcutDisplayName(const wchar_t* path);
