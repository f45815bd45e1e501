// 64-bit proxy: the 32-bit program cannot load the 64-bit hook library that
// must enter the 64-bit taskbar, so it starts this program, which loads
// ZQLauncher64.dll from its own folder and calls one export.
#include <windows.h>
#include <shlwapi.h>

#include "CommandLine.h"
#include "hook/HookExports.h"

using namespace launcher;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
    CCommandLine args;
    args.Parse(commandLine);
    if (!args.HasSwitch(L"64bitlauncher")) return 0;
    wchar_t path[MAX_PATH] = L"";
    if (!::GetModuleFileNameW(nullptr, path, MAX_PATH) || !::PathAppendW(path, L"..\\ZQLauncher64.dll"))
        return 0;
    std::wstring value = args.GetValue(L"64bitlauncher");
    const char* exportName = nullptr;
    if (value == L"install")
        exportName = kHookTaskBarExport;
    else if (value == L"uninstall")
        exportName = kUnHookTaskBarExport;
    else
        return 0;
    if (!::PathFileExistsW(path)) return 0;
    HMODULE lib = ::LoadLibraryW(path);
    if (!lib) return 0;
    if (auto fn = reinterpret_cast<HookExportProc>(reinterpret_cast<void*>(::GetProcAddress(lib, exportName)))) fn();
    ::FreeLibrary(lib);
    return 0;
}
