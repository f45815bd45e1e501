/*
 * Formats a file's fixed version numbers as dotted text, starting from zeros that stand when the
 * resource cannot be read.
 */
#include "FileVersion.h"

#include <windows.h>
#include <shlwapi.h>

#include <cwchar>
#include <vector>

std::wstring GetFileVersionText(const std::wstring& path) {
    if (path.empty() || !PathFileExistsW(path.c_str())) return {};
    DWORD ms = 0, ls = 0;
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size) {
        std::vector<uint8_t> info(size);
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT fixedSize = 0;
        // The fixed pointer leads into info, so the numbers are copied out before the buffer goes.
        if (GetFileVersionInfoW(path.c_str(), 0, size, info.data()) &&
            VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) &&
            fixed && fixedSize >= sizeof(VS_FIXEDFILEINFO)) {
            ms = fixed->dwFileVersionMS;
            ls = fixed->dwFileVersionLS;
        }
    }
    wchar_t text[64];
    // Each half is a 16-bit number: ms 0x00060001 gives 6.1 as the first two parts.
    swprintf(text, 64, L"%d.%d.%d.%d", int(HIWORD(ms)), int(LOWORD(ms)), int(HIWORD(ls)),
             int(LOWORD(ls)));
    return text;
}
