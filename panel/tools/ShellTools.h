// The panel's shortcuts into the system: the control panel and the network
// connections, both shown by rundll32 from the system folder.
#pragma once
#include <string>

// The file in the system folder (GetSystemDirectoryW), or "" when the
// folder cannot be read.
std::wstring GetSystemFolderFile(const wchar_t* file);

// rundll32 "shell32.dll,Control_RunDLL".
void OpenControlPanel();
// rundll32 "shell32.dll,Control_RunDLL Ncpa.cpl".
void OpenNetworkConnections();
