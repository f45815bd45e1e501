/*
 * Lets tests share registry state and a log with the code under test without leaving traces. Two
 * scope classes do the registry part: one deletes the dock key at both ends of its life, the other
 * remembers a user setting on construction and restores it on destruction, so tests may change it
 * in between. The free functions only read, turning window positions and UTF-16 log files into
 * values that a test can compare.
 */
#include "PlacementTestSupport.h"

#include <shlobj.h>

#include <cstdio>

#include "OSVersion.h"
#include "placement/StartButtonDock.h"

std::wstring PlacementTaskbarExe() {
    DetectOSVersion();
    return IsOS64Bit() ? QL_PLACEMENT_TASKBAR64 : QL_PLACEMENT_TASKBAR32;
}

void DockKeyScope::Clear() {
    HKEY explorer = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer",
                      0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &explorer) != ERROR_SUCCESS)
        return;
    // Deletes the key itself with all its entries; the parent is opened in the 32-bit view, so a
    // 64-bit view stays untouched.
    RegDeleteTreeW(explorer, L"StartButtonDock");
    RegCloseKey(explorer);
}

namespace {
const wchar_t kAdvanced[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
const wchar_t kSmallIcons[] = L"TaskbarSmallIcons";
}  // namespace

SmallIconsScope::SmallIconsScope() {
    DWORD size = sizeof(value_);
    // A missing value, or one that is not a DWORD, leaves had_ false, and the destructor then
    // deletes whatever was set meanwhile.
    had_ = RegGetValueW(HKEY_CURRENT_USER, kAdvanced, kSmallIcons, RRF_RT_REG_DWORD, nullptr,
                        &value_, &size) == ERROR_SUCCESS;
}

SmallIconsScope::~SmallIconsScope() {
    if (had_)
        RegSetKeyValueW(HKEY_CURRENT_USER, kAdvanced, kSmallIcons, REG_DWORD, &value_,
                        sizeof(value_));
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kAdvanced, kSmallIcons);
}

RECT PlaceInParent(HWND child) {
    RECT r = {};
    GetWindowRect(child, &r);
    // The RECT is mapped as two points, its top-left and bottom-right corners.
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string RectText(const RECT& r) {
    char buf[64];
    snprintf(buf, sizeof(buf), "%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
    return buf;
}

std::wstring LogFilePath(const std::wstring& dirName, const std::wstring& exeName) {
    wchar_t appData[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData);
    return std::wstring(appData) + L"\\Tolvane\\" + dirName + L"\\Logs\\" + exeName + L".log";
}

std::string ReadLogText(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::string();
    std::string text;
    wchar_t buf[2048];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got)
        for (DWORD i = 0; i < got / sizeof(wchar_t); ++i) text += static_cast<char>(buf[i]);
    CloseHandle(h);
    return text;
}
