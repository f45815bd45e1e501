/*
 * Reads a module's file version and compares it with a fixed minimum. A path is first resolved
 * against the program's folder, then looked up in a process-wide cache, and only a miss opens the
 * file. Versions travel as two 32-bit halves, the high one deciding before the low one. A failed
 * read yields zeros, which the gate treats as too old.
 */
#include "version/ModuleVersion.h"

#include <shlwapi.h>

#include <cwchar>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Paths.h"

const wchar_t kRequiredModuleVersion[] = L"2.0.0.1030";

namespace {

const size_t kMaxVersionText = 255;
const DWORD kMaxVersionBlock = 8191;
const DWORD kFixedFileInfoSignature = 0xFEEF04BD;

typedef std::pair<DWORD, DWORD> VersionPair;

std::map<std::wstring, VersionPair>& VersionCache() {
    static std::map<std::wstring, VersionPair> cache;
    return cache;
}

// The path as the program resolves it: appended to its own folder, which
// leaves an absolute path as it is.
std::wstring ResolveModulePath(const wchar_t* path) {
    std::wstring exe = GetExeFullPath();
    wchar_t buf[MAX_PATH] = L"";
    // The copy below has no bound of its own, so the length is checked here.
    if (exe.empty() || exe.size() >= MAX_PATH) return std::wstring();
    wcscpy(buf, exe.c_str());
    PathRemoveFileSpecW(buf);
    if (!PathAppendW(buf, path)) return std::wstring();
    return buf;
}

// The fixed part of the file's version block, when the block is small
// enough and the part is whole and signed.
bool ReadFixedFileInfo(const std::wstring& file, VS_FIXEDFILEINFO* out) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    // Zero means no version information; the upper limit bounds the allocation that follows.
    if (size == 0 || size > kMaxVersionBlock) return false;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return false;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", &value, &length) || !value) return false;
    // A block that an outside file brings is not trusted by its word alone.
    if (length < sizeof(VS_FIXEDFILEINFO)) return false;
    const BYTE* begin = block.data();
    const BYTE* at = static_cast<const BYTE*>(value);
    // The whole structure must lie inside the buffer before it is copied out.
    if (at < begin || at + sizeof(VS_FIXEDFILEINFO) > begin + block.size()) return false;
    VS_FIXEDFILEINFO info;
    memcpy(&info, at, sizeof(info));
    if (info.dwSignature != kFixedFileInfoSignature) return false;
    *out = info;
    return true;
}

}  // namespace

void ParseVersionString(const wchar_t* text, DWORD* high, DWORD* low) {
    DWORD parts[4] = {0, 0, 0, 0};
    if (text) {
        wchar_t copy[kMaxVersionText + 1] = L"";
        // wcsncpy adds no terminator when it fills the count, hence the explicit one after it. The
        // copy is also needed because wcstok writes into its text.
        wcsncpy(copy, text, kMaxVersionText);
        copy[kMaxVersionText] = L'\0';
        int index = 0;
        // A run of dots counts as one separator, so "2..5" gives the parts 2 and 5.
        for (wchar_t* part = wcstok(copy, L"."); part && index < 4; part = wcstok(nullptr, L"."))
            parts[index++] = static_cast<DWORD>(_wtoi(part));
    }
    // For "2.0.0.1030" high becomes 0x00020000 and low becomes 0x00000406.
    if (high) *high = (parts[0] << 16) | parts[1];
    if (low) *low = (parts[2] << 16) | parts[3];
}

bool GetModuleFileVersion(const wchar_t* path, DWORD* high, DWORD* low) {
    // Cleared first, so each early return leaves zeros behind.
    if (high) *high = 0;
    if (low) *low = 0;
    if (!path || !*path || wcslen(path) > MAX_PATH) return false;
    const std::wstring file = ResolveModulePath(path);
    if (file.empty()) return false;

    std::map<std::wstring, VersionPair>& cache = VersionCache();
    // Keyed by the resolved path, compared with case: two spellings of one file get separate
    // entries. A hit does not look at the disk, so a replaced file keeps its old version until the
    // cache is cleared.
    std::map<std::wstring, VersionPair>::const_iterator hit = cache.find(file);
    VersionPair version;
    if (hit != cache.end()) {
        version = hit->second;
    } else {
        const DWORD attributes = GetFileAttributesW(file.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return false;
        VS_FIXEDFILEINFO info;
        if (!ReadFixedFileInfo(file, &info)) return false;
        version = VersionPair(info.dwFileVersionMS, info.dwFileVersionLS);
        cache[file] = version;
    }
    if (high) *high = version.first;
    if (low) *low = version.second;
    return true;
}

int IsModuleVersionAtLeast(const wchar_t* path) {
    DWORD wantHigh = 0, wantLow = 0;
    ParseVersionString(kRequiredModuleVersion, &wantHigh, &wantLow);
    DWORD high = 0, low = 0;
    // The result can be ignored because a failure leaves 0.0, below the required version.
    GetModuleFileVersion(path, &high, &low);
    return (high > wantHigh || (high == wantHigh && low >= wantLow)) ? 1 : 0;
}

void ClearModuleVersionCache() {
    VersionCache().clear();
}
