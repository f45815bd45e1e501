// The address tests of the browser's navigation reports.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <string>

// The address text of an event argument: a BSTR, or a by-reference BSTR or
// variant holding one (a null BSTR reads as ""). False for anything else.
bool ReadAddressArgument(const VARIANT& arg, std::wstring& address);

// The address lower-cased; with `removeBlanks` every space and tab goes too.
std::wstring NormalizeEventAddress(const std::wstring& address, bool removeBlanks);

// Empty or "about:blank" (of a normalised address).
bool IsBlankUrl(const std::wstring& normalized);

// Holds "javascript:" anywhere (of a normalised address).
bool HoldsJavascript(const std::wstring& normalized);
