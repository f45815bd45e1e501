#include "tools/ShellTools.h"

#include <windows.h>

#include "Paths.h"
#include "tools/SystemCalls.h"

namespace {

void RunDll32(const wchar_t* arguments) {
    // By its full path: a rundll32.exe in the working folder or earlier on
    // the search path is not the system's.
    const std::wstring rundll32 = GetSystemFolderFile(L"rundll32.exe");
    if (rundll32.empty()) return;
    GetSystemCalls().shellExecute(nullptr, nullptr, rundll32.c_str(), arguments, nullptr, SW_SHOW);
}

}  // namespace

std::wstring GetSystemFolderFile(const wchar_t* file) {
    wchar_t folder[MAX_PATH] = L"";
    const UINT n = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::wstring();
    return AppendPath(folder, file);
}

void OpenControlPanel() {
    RunDll32(L"shell32.dll,Control_RunDLL");
}

void OpenNetworkConnections() {
    RunDll32(L"shell32.dll,Control_RunDLL Ncpa.cpl");
}
