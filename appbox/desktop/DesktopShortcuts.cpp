/*
 * Counts shortcut files on the common and the user's desktop to tell whether an import is worth
 * offering. The folders come from the replacement function when one is set, otherwise from the
 * real paths. One running count passes through both folders, so the search ends at the third file.
 */
#include "desktop/DesktopShortcuts.h"

#include "Paths.h"

namespace {

DesktopFoldersFn g_foldersFn = nullptr;

// Counts "*.lnk" in folder onto count; true once count reached limit.
bool CountShortcuts(const std::wstring& folder, int limit, int& count) {
    if (folder.empty()) return false;
    const std::wstring pattern = folder + L"\\*.lnk";
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool reached = false;
    do {
        if (++count >= limit) {
            reached = true;
            break;
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return reached;
}

}  // namespace

DesktopFoldersFn SetDesktopFoldersFn(DesktopFoldersFn fn) {
    DesktopFoldersFn old = g_foldersFn;
    g_foldersFn = fn;
    return old;
}

DesktopFolders GetDesktopFolders() {
    if (g_foldersFn) return g_foldersFn();
    return DesktopFolders{GetCommonDesktopDir(), GetUserDesktopDir()};
}

BOOL HasDesktopShortcuts() {
    const DesktopFolders folders = GetDesktopFolders();
    // Carried across both calls: two links on the common desktop and one on the user's make 3,
    // hence TRUE.
    int count = 0;
    if (CountShortcuts(folders.common, 3, count)) return TRUE;
    return CountShortcuts(folders.user, 3, count) ? TRUE : FALSE;
}
