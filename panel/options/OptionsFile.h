// The per-user profile file "Quenlow\Options.ini" under the user's
// application-data folder. Every access opens the file anew through the
// profile functions; nothing is cached.
#pragma once
#include <windows.h>

#include <string>

// The file's path; the folder that holds it exists afterwards, so the first
// write also works for a user who never ran the program. "" when the path
// cannot be built.
std::wstring GetOptionsFilePath();

// Points the options file into another folder (tests give each case its
// own); an empty text restores the user's folder. The folder also stands
// for "Quenlow" in the paths of the user's own skins.
void SetOptionsFolderOverride(const std::wstring& folder);
// The folder "Quenlow" (or the override), without a trailing backslash.
std::wstring GetOptionsFolder();

// The value as decimal text. A missing key, a missing file or a value that
// does not start with a number reads as the default.
int ReadOptionInt(const wchar_t* section, const wchar_t* key, int defaultValue);
// Up to 260 characters.
std::wstring ReadOptionText(const wchar_t* section, const wchar_t* key,
                            const wchar_t* defaultValue);

// WritePrivateProfileStringW's result.
BOOL WriteOptionInt(const wchar_t* section, const wchar_t* key, int value);
// "1" for any non-zero flag, else "0".
BOOL WriteOptionFlag(const wchar_t* section, const wchar_t* key, int flag);
BOOL WriteOptionText(const wchar_t* section, const wchar_t* key, const wchar_t* value);

// Parses decimal text with an optional sign and leading blanks; false when
// no digit follows. Values beyond 32 bits wrap as the profile functions do.
bool ParseOptionInt(const wchar_t* text, int* value);
