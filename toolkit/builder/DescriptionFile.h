// Reading a UI description file through its resource package.
#pragma once
#include <windows.h>

#include <vector>

// The file's bytes followed by one zero byte; false when nothing was read.
bool ReadDescriptionFile(const wchar_t* packageName, const wchar_t* path, std::vector<char>* bytes);
