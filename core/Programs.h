#pragma once
// The run-at-logon value, the software manager and web addresses.
#include <windows.h>

#include <string>

// Writes the "Tavrin" Run value of the current user (REG_SZ, the given
// bytes); returns the registry result.
LONG WriteAutorunValue(const void* data, DWORD size);

// What the program's own starts (the software manager, web addresses) go
// through: ShellExecuteW unless a test put a recorder here. Null puts
// ShellExecuteW back; returns the function it replaced.
typedef HINSTANCE(WINAPI* ShellExecuteFn)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
ShellExecuteFn SetShellExecuteFn(ShellExecuteFn fn);
// The function those starts call now.
ShellExecuteFn GetShellExecuteFn();

// Starts the software manager when its program exists.
BOOL LaunchCorvellor();

// Opens a web address through explorer.exe with the parameter URL="address".
// An address that could end the quotes early (a double quote or a control
// character) is refused, so it can never add arguments of its own.
BOOL OpenUrlWithExplorer(const wchar_t* address);

// The parameters OpenUrlWithExplorer passes; false for a refused address.
bool BuildExplorerUrlParameters(const wchar_t* address, std::wstring& parameters);
