/*
 * Resolves a path to an icon file and index for the icon cache, and cuts a shortcut's path down to
 * its bare name.
 */
#include "import/ImportPaths.h"

#include <shlwapi.h>

#include "icons/IconCache.h"
#include "icons/IconSource.h"

HICON GetIconForPath(const wchar_t* path, int size) {
    if (!path || !path[0]) return nullptr;
    wchar_t file[MAX_PATH] = L"";
    int index = 0;
    if (!PathIsNetworkPathW(path) && PathFileExistsW(path)) {
        // A failed lookup that left no file name falls back to the path itself at index 0; one
        // that did name a file keeps it.
        if (!GetIconSource(path, file, &index) && !file[0]) {
            lstrcpynW(file, path, MAX_PATH);
            index = 0;
        }
    }
    if (!file[0] || PathIsNetworkPathW(file)) return nullptr;
    return CIconCache::GetInstance()->ExtractIcon(file, index, size, size);
}

std::wstring GetShortcutDisplayName(const wchar_t* path) {
    if (!path || lstrcmpiW(PathFindExtensionW(path), L".lnk") != 0) return std::wstring();
    wchar_t name[MAX_PATH];
    lstrcpynW(name, PathFindFileNameW(path), MAX_PATH);
    PathRemoveExtensionW(name);
    return name;
}
