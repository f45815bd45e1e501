/*
 * Answers which Windows is running, as bits to compare with masks, and where its shortcut folders
 * lie. Each system query is made on first use and its result kept in a function-local static, so
 * later calls repeat no query and simultaneous first calls are serialised by the language.
 */
#include "SystemInfo.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <array>

uint16_t WindowsVersionMask() {
    static const uint16_t mask = [] {
        OSVERSIONINFOW vi = {};
        // The version call fails unless the size is set first.
        vi.dwOSVersionInfoSize = sizeof(vi);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        if (!GetVersionExW(&vi)) return uint16_t(0);
#pragma GCC diagnostic pop
        // 6.1 becomes 61; 10.0 becomes 100 and falls to the default.
        const DWORD v = vi.dwMajorVersion * 10 + vi.dwMinorVersion;
        switch (v) {
            case 50:
                return uint16_t(2);
            case 51:
                return uint16_t(4);
            case 52:
                return uint16_t(8);
            case 60:
                return uint16_t(32);
            case 61:
                return uint16_t(64);
            case 62:
                return uint16_t(128);
            default:
                return uint16_t(0);
        }
    }();
    return mask;
}

uint16_t GetOSVersionMask(uint16_t mask) {
    // A mask of 96 gives 64 on 6.1 and 32 on 6.0; an unlisted version matches no mask.
    return uint16_t(mask & WindowsVersionMask());
}

bool IsWow64Host() {
    static const bool wow64 = [] {
        typedef BOOL(WINAPI * IsWow64ProcessFn)(HANDLE, PBOOL);
        HMODULE kernel = GetModuleHandleW(L"Kernel32.dll");
        auto fn = kernel ? reinterpret_cast<IsWow64ProcessFn>(
                               reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")))
                         : nullptr;
        BOOL result = FALSE;
        // A system without the function counts as not WOW64.
        return fn && fn(GetCurrentProcess(), &result) && result;
    }();
    return wow64;
}

uint32_t BitnessBit() {
    return IsWow64Host() ? 4u : 2u;
}

int ShellFolderCsidl(int index) {
    static const int csidl[kShellFolderCount] = {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS,
                                                 CSIDL_DESKTOP, CSIDL_COMMON_DESKTOPDIRECTORY};
    return index >= 0 && index < kShellFolderCount ? csidl[index] : -1;
}

const std::wstring& ShellFolderPath(int index) {
    static const std::array<std::wstring, kShellFolderCount> paths = [] {
        std::array<std::wstring, kShellFolderCount> p;
        for (int i = 0; i < kShellFolderCount; ++i) {
            wchar_t buf[MAX_PATH + 1] = L"";
            // A folder that fails stays empty but keeps its slot, so the indexes stay aligned with
            // ShellFolderCsidl.
            if (SHGetSpecialFolderPathW(nullptr, buf, ShellFolderCsidl(i), FALSE) && buf[0]) {
                PathAddBackslashW(buf);
                p[size_t(i)] = buf;
            }
        }
        return p;
    }();
    static const std::wstring none;
    // The returned reference stays valid between calls because both sources are static.
    return index >= 0 && index < kShellFolderCount ? paths[size_t(index)] : none;
}
