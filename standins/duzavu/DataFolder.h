// The component's own folder "Quenlow" under the user's application-data
// folder. The APPDATA environment variable names that folder when it is set
// (as the system sets it for every user), so a test run can use its own.
#pragma once

#include <string>

std::wstring DataFolder();
std::wstring DataFilePath(const wchar_t* fileName);
// Creates the folder when it is missing; false when it cannot exist.
bool EnsureDataFolder();
