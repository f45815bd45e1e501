/*
 * Extracts an icon at the requested size, and asks the shell for the file's icon when that yields
 * nothing.
 */
#include "IconLoader.h"

#include <shellapi.h>

HICON LoadFileIcon(const std::wstring& iconPath, int iconIndex, const std::wstring& filePath,
                   int size) {
    HICON icon = nullptr;
    const std::wstring& source = iconPath.empty() ? filePath : iconPath;
    if (!source.empty()) {
        UINT id = 0;
        if (PrivateExtractIconsW(source.c_str(), iconIndex, size, size, &icon, &id, 1, 0) != 1)
            icon = nullptr;
        if (icon == reinterpret_cast<HICON>(-1)) icon = nullptr;
    }
    if (!icon && !filePath.empty()) {
        SHFILEINFOW info = {};
        // The shell offers two sizes here: 16 takes the small icon, 48 the large one, whatever its
        // actual pixel size.
        UINT flags = SHGFI_ICON | (size <= 16 ? SHGFI_SMALLICON : SHGFI_LARGEICON);
        if (SHGetFileInfoW(filePath.c_str(), 0, &info, sizeof info, flags)) icon = info.hIcon;
    }
    return icon;
}
