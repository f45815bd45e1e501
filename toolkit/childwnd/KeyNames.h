// Display names of keys as the system's keyboard layout gives them
// (GetKeyNameTextW). Under Wine they follow X keysyms ("Control"); tests put
// names of their own in through the seam.
#pragma once
#include <windows.h>

#include <string>

typedef int(WINAPI* KeyNameTextFn)(LONG lParam, LPWSTR buffer, int size);
// Replaces the name source; null restores GetKeyNameTextW. Returns the old one.
KeyNameTextFn SetKeyNameTextFn(KeyNameTextFn fn);

// The name of a virtual key: GetKeyNameTextW of its scan code shifted into
// bits 16-23, with bit 24 for an extended key. The buffer starts at 64
// characters and doubles while the name fills it.
std::wstring GetKeyDisplayName(UINT virtualKey, bool extended);
