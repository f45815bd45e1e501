// Opens Explorer at an item's file with the file selected ("/select,"
// and the path in double quotes). A path that could end the quotes early
// (a double quote or a control character) is refused, so an item's path
// can never add arguments of its own to Explorer's command line; so is an
// empty one.
#pragma once
#include <windows.h>

#include <string>

// The parameters for explorer; false for a refused path.
bool BuildExplorerSelectParameters(const wchar_t* path, std::wstring& parameters);

// Starts "explorer" with them through the program's shell-execute function
// (GetShellExecuteFn, which tests replace); TRUE when it started.
BOOL OpenLocationInExplorer(const wchar_t* path);
