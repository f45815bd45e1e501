// Process-wide facts about the running Windows, each computed on first use.
#pragma once
#include <cstdint>
#include <string>

// Bits by Windows version: 2 for 5.0, 4 for 5.1, 8 for 5.2, 32 for 6.0,
// 64 for 6.1, 128 for 6.2; 0 for any other version. A host without a
// manifest for later versions is told 6.2 there.
uint16_t WindowsVersionMask();
uint16_t GetOSVersionMask(uint16_t mask);

// Whether this 32-bit process runs on 64-bit Windows.
bool IsWow64Host();
// 4 on 64-bit Windows, else 2.
uint32_t BitnessBit();

// The folders searched for shortcuts, each with a trailing backslash (empty
// when the shell could not say): 0 common Start-menu programs, 1 the user's
// Start-menu programs, 2 the user's desktop, 3 the common desktop.
constexpr int kShellFolderCount = 4;
const std::wstring& ShellFolderPath(int index);
int ShellFolderCsidl(int index);
