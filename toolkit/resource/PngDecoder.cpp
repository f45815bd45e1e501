/*
 * Finds the PNG decoder library, loads it on first need and hands image bytes to its exported
 * function. The entry point sits in one static that both GetDecodePNG and DecodePngBytes consult,
 * so once it is set the search and the path argument no longer matter.
 */
#include <shlwapi.h>

#include "resource/ExeFolder.h"
#include "resource/ImageDecoders.h"

namespace {

DecodePNGProc& CachedDecoder() {
    static DecodePNGProc decoder = nullptr;
    return decoder;
}

bool FileExists(const std::wstring& path) {
    return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Appended(const std::wstring& base, const wchar_t* more) {
    wchar_t buffer[MAX_PATH];
    // Leaves room for the terminator in the fixed buffer.
    if (base.size() >= MAX_PATH) return L"";
    wcscpy(buffer, base.c_str());
    return PathAppendW(buffer, more) ? buffer : L"";
}

}  // namespace

std::wstring FindGlimrelPath() {
    const std::wstring folder = GetExeFolder();
    std::wstring beside = folder + GLIMREL_DLL_NAME;
    if (FileExists(beside)) return beside;
    // PathAppendW resolves the "..": "C:\App\Bin\" leads to the library in "C:\App".
    std::wstring parent = Appended(folder, L"..\\" GLIMREL_DLL_NAME);
    if (FileExists(parent)) return parent;
    wchar_t product[MAX_PATH] = {};
    // The size is in bytes and holds back one character, so the zeroed array stays terminated.
    DWORD size = sizeof(product) - sizeof(wchar_t);
    if (SHGetValueW(HKEY_LOCAL_MACHINE,
                    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Tolvane.exe",
                    nullptr, nullptr, product, &size) != ERROR_SUCCESS)
        return L"";
    // The ".." cancels the program's file name: "C:\P\app.exe" leads to "C:\P\corvell". Existence
    // is checked later, by GetDecodePNG.
    return Appended(product, L"..\\corvell\\" GLIMREL_DLL_NAME);
}

DecodePNGProc GetDecodePNG(const std::wstring& path) {
    DecodePNGProc& decoder = CachedDecoder();
    if (decoder) return decoder;
    if (!FileExists(path)) return nullptr;
    HMODULE library = LoadLibraryW(path.c_str());
    if (!library) return nullptr;
    // Never unloaded: bitmaps and the cached entry point outlive any caller.
    decoder = reinterpret_cast<DecodePNGProc>(
        reinterpret_cast<void*>(GetProcAddress(library, GLIMREL_DECODE_EXPORT)));
    return decoder;
}

HBITMAP DecodePngBytes(const unsigned char* bytes, int count) {
    DecodePNGProc decoder = CachedDecoder();
    // A failed search is not remembered, so the next image tries again.
    if (!decoder) decoder = GetDecodePNG(FindGlimrelPath());
    return decoder ? decoder(bytes, count) : nullptr;
}
