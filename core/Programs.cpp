/*
 * Writes the logon start value and starts other programs through one replaceable function pointer.
 * LaunchCorvellor and OpenUrlWithExplorer check their input first, return FALSE without starting
 * anything when it fails, and otherwise judge the pointer's result. The pointer is a plain global
 * without a lock, so it should not be swapped while another thread starts something.
 */
#include "Programs.h"

#include <shellapi.h>

#include "Paths.h"

namespace {
ShellExecuteFn g_shellExecute = &ShellExecuteW;
}  // namespace

ShellExecuteFn SetShellExecuteFn(ShellExecuteFn fn) {
    ShellExecuteFn old = g_shellExecute;
    // The pointer is never null, so its callers need no check.
    g_shellExecute = fn ? fn : &ShellExecuteW;
    return old;
}

ShellExecuteFn GetShellExecuteFn() {
    return g_shellExecute;
}

LONG WriteAutorunValue(const void* data, DWORD size) {
    HKEY key = nullptr;
    LONG rc =
        RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", 0,
                        nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    // The size is in bytes and should include the terminator: a value of three characters takes 8.
    rc = RegSetValueExW(key, L"Tavrin", 0, REG_SZ, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
    return rc;
}

BOOL LaunchCorvellor() {
    std::wstring exe = GetCorvellorExePath();
    if (exe.empty() || GetFileAttributesW(exe.c_str()) == INVALID_FILE_ATTRIBUTES) return FALSE;
    HINSTANCE rc = g_shellExecute(nullptr, nullptr, exe.c_str(), nullptr, nullptr, SW_SHOW);
    // The result is no real handle: values above 32 mean success, the others are error codes.
    return reinterpret_cast<INT_PTR>(rc) > 32;
}

bool BuildExplorerUrlParameters(const wchar_t* address, std::wstring& parameters) {
    if (!address || !*address) return false;
    std::wstring text = address;
    for (wchar_t c : text) {
        if (c == L'"' || c < 0x20 || c == 0x7F) return false;
    }
    // Backslashes before the closing quote would escape it: double them.
    size_t trailing = text.size() - (text.find_last_not_of(L'\\') + 1);
    // An address ending in one backslash gets a second, which the argument parser reads as one
    // literal backslash before the closing quote. For an address of backslashes alone, npos + 1
    // wraps to 0 and all are doubled.
    text.append(trailing, L'\\');
    parameters = L"URL=\"" + text + L"\"";
    return true;
}

BOOL OpenUrlWithExplorer(const wchar_t* address) {
    std::wstring parameters;
    if (!BuildExplorerUrlParameters(address, parameters)) return FALSE;
    HINSTANCE rc = g_shellExecute(nullptr, nullptr, L"explorer.exe", parameters.c_str(), nullptr,
                                  SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(rc) > 32;
}
