/*
 * Reads and writes single values of one profile file through the Windows profile functions.
 * Readers and writers alike ask GetOptionsFilePath for the path on each call, so a changed folder
 * override takes effect at the next access. Numbers are fetched as text and parsed here, while the
 * int and flag writers format their value and end in WriteOptionText.
 */
#include "OptionsFile.h"

#include <shlwapi.h>

#include "Paths.h"

namespace {

// Built on first use, so it is ready even when a call comes during another file's static
// initialisation.
std::wstring& FolderOverride() {
    static std::wstring folder;
    return folder;
}

const int kTextChars = 260;

}  // namespace

void SetOptionsFolderOverride(const std::wstring& folder) {
    FolderOverride() = folder;
}

std::wstring GetOptionsFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    return GetAppDataFilePath(L"Quenlow");
}

std::wstring GetOptionsFilePath() {
    if (FolderOverride().empty()) return GetAppDataFilePath(L"Quenlow\\Options.ini");
    std::wstring path = AppendPath(FolderOverride(), L"Options.ini");
    if (!path.empty()) CreateFolderForFile(path);
    return path;
}

bool ParseOptionInt(const wchar_t* text, int* value) {
    if (!text) return false;
    while (*text == L' ' || *text == L'\t') ++text;
    bool negative = false;
    if (*text == L'-' || *text == L'+') negative = *text++ == L'-';
    if (*text < L'0' || *text > L'9') return false;
    unsigned int n = 0;
    // Unsigned arithmetic wraps without undefined behaviour, so "4294967295" gives -1. The loop
    // stops at the first other character, so "12abc" gives 12.
    for (; *text >= L'0' && *text <= L'9'; ++text) n = n * 10u + unsigned(*text - L'0');
    *value = static_cast<int>(negative ? 0u - n : n);
    return true;
}

int ReadOptionInt(const wchar_t* section, const wchar_t* key, int defaultValue) {
    // GetPrivateProfileIntW reads a value without digits as 0, which would
    // turn a damaged switch off; such a value keeps the default instead.
    const std::wstring path = GetOptionsFilePath();
    if (path.empty()) return defaultValue;
    wchar_t buf[64] = L"";
    // A missing key comes back as empty text, which has no digit and so leads to defaultValue
    // below.
    GetPrivateProfileStringW(section, key, L"", buf, 64, path.c_str());
    int value = 0;
    return ParseOptionInt(buf, &value) ? value : defaultValue;
}

std::wstring ReadOptionText(const wchar_t* section, const wchar_t* key,
                            const wchar_t* defaultValue) {
    const std::wstring path = GetOptionsFilePath();
    if (path.empty()) return defaultValue ? defaultValue : L"";
    wchar_t buf[kTextChars + 1] = L"";
    GetPrivateProfileStringW(section, key, defaultValue ? defaultValue : L"", buf, kTextChars + 1,
                             path.c_str());
    return buf;
}

BOOL WriteOptionText(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    const std::wstring path = GetOptionsFilePath();
    if (path.empty()) return FALSE;
    // A null value would make WritePrivateProfileStringW delete the key, so it is stored as empty
    // text instead.
    return WritePrivateProfileStringW(section, key, value ? value : L"", path.c_str());
}

BOOL WriteOptionInt(const wchar_t* section, const wchar_t* key, int value) {
    wchar_t buf[16];
    wsprintfW(buf, L"%d", value);
    return WriteOptionText(section, key, buf);
}

BOOL WriteOptionFlag(const wchar_t* section, const wchar_t* key, int flag) {
    return WriteOptionText(section, key, flag ? L"1" : L"0");
}
