// Name and file helpers of the skin package reader.
#pragma once
#include <windows.h>
#include <oleauto.h>

// Turns an entry name into its directory key, in place: one leading '\' or
// '/' is dropped, 'a'-'z' are upper-cased and '/' becomes '\'. Returns the
// key start inside `text`, or null for a null name or one that begins with
// two slashes.
wchar_t* NormalizePackagePath(wchar_t* text);

// Creation and last-write time of a file opened for reading.
bool GetFileTimes(const wchar_t* path, FILETIME* creation, FILETIME* lastWrite);

// A new BSTR converted from the thread's ANSI code page; null for null.
BSTR AnsiToBstr(const char* text);
