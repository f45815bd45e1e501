#include <shlobj.h>

#include <cstdint>

#include "resource/ImageDecoders.h"

namespace {

std::wstring BmpTempFolder() {
    wchar_t appData[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)))
        return L"";
    std::wstring folder = std::wstring(appData) + L"\\Brevane2";
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\Temp";
    CreateDirectoryW(folder.c_str(), nullptr);
    return GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES ? L"" : folder;
}

// Premultiplies a loaded 32-bit DIB section. A bitmap whose alpha bytes are
// all 0 carries no alpha at all (most 32-bit BMP writers leave it 0): it is
// made opaque instead of invisible.
void FixAlpha(HBITMAP bitmap) {
    DIBSECTION dib = {};
    if (GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib || !dib.dsBm.bmBits ||
        dib.dsBm.bmBitsPixel != 32 || dib.dsBm.bmHeight <= 0)
        return;
    uint8_t* bits = static_cast<uint8_t*>(dib.dsBm.bmBits);
    const LONG width = dib.dsBm.bmWidth, height = dib.dsBm.bmHeight;
    const LONG stride = dib.dsBm.bmWidthBytes;
    bool anyAlpha = false;
    for (LONG y = 0; y < height && !anyAlpha; ++y)
        for (LONG x = 0; x < width; ++x)
            if (bits[y * stride + x * 4 + 3]) {
                anyAlpha = true;
                break;
            }
    for (LONG y = 0; y < height; ++y) {
        uint8_t* p = bits + y * stride;
        for (LONG x = 0; x < width; ++x, p += 4) {
            if (!anyAlpha) {
                p[3] = 255;
                continue;
            }
            p[0] = uint8_t(p[0] * p[3] / 255);
            p[1] = uint8_t(p[1] * p[3] / 255);
            p[2] = uint8_t(p[2] * p[3] / 255);
        }
    }
}

}  // namespace

HBITMAP CreateBitmapFromBmpBytes(const unsigned char* bytes, int count) {
    if (!bytes || count <= 0) return nullptr;
    const std::wstring folder = BmpTempFolder();
    if (folder.empty()) return nullptr;
    // A name of its own per load (the call creates the file), so two
    // programs or a leftover locked file never make a load fail.
    wchar_t path[MAX_PATH];
    if (!GetTempFileNameW(folder.c_str(), L"~mytmp", 0, path)) return nullptr;
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileW(path);
        return nullptr;
    }
    DWORD written = 0;
    bool ok = WriteFile(file, bytes, DWORD(count), &written, nullptr) && written == DWORD(count);
    CloseHandle(file);
    HBITMAP bitmap = nullptr;
    if (ok)
        bitmap = static_cast<HBITMAP>(
            LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE));
    DeleteFileW(path);
    if (bitmap) FixAlpha(bitmap);
    return bitmap;
}
