// The item menu's path rules and the two item actions that act on a path:
// the location in Explorer and the desktop shortcut. Shared by the page and
// the folder window.
#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>

#include "contracts/AppManager.h"
#include "desktop/DesktopShortcuts.h"
#include "logic/LogicApp.h"
#include "menus/ItemLocation.h"
#include "menus/ShortcutFileName.h"

namespace {

std::wstring Lower(const wchar_t* text) {
    std::wstring out = text ? text : L"";
    if (!out.empty()) CharLowerBuffW(&out[0], static_cast<DWORD>(out.size()));
    return out;
}

// The folder a Get*DirectoryW function gives, lower-cased; "" when it fails.
std::wstring LowerFolder(UINT(WINAPI* get)(LPWSTR, UINT)) {
    wchar_t folder[MAX_PATH] = L"";
    const UINT n = get(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::wstring();
    return Lower(folder);
}

bool HasPath(IAppItem* item) {
    const wchar_t* path = item ? item->GetPath() : nullptr;
    return path && *path;
}

}  // namespace

BOOL CLogicApp::CanOpenLocation(const wchar_t* path) {
    // Nothing to show for an item without a file (a folder of the manager).
    if (!path || !*path) return FALSE;
    if (lstrcmpiW(PathFindExtensionW(path), L".lnk") != 0) return TRUE;
    wchar_t appData[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData)) || !appData[0])
        return TRUE;
    return wcsstr(path, appData) ? FALSE : TRUE;
}

BOOL CLogicApp::IsOrdinaryProgramPath(const wchar_t* path) {
    if (!path || !*path) return FALSE;
    const std::wstring lower = Lower(path);
    if (lower.find(L".exe") == std::wstring::npos) return FALSE;
    if (lower.find(L"zenpawapp.exe") != std::wstring::npos) return FALSE;
    const std::wstring system = LowerFolder(&GetSystemDirectoryW);
    const std::wstring windows = LowerFolder(&GetWindowsDirectoryW);
    if (!system.empty() && lower.find(system) != std::wstring::npos) return FALSE;
    if (!windows.empty() && lower.find(windows) != std::wstring::npos) return FALSE;
    return TRUE;
}

ItemMenuFacts CLogicApp::ReadItemMenuFacts(IAppItem* item) {
    ItemMenuFacts facts;
    if (!item) return facts;
    facts.isFolder = item->GetKind() == kAppItemKindFolder;
    if (facts.isFolder) {
        IAppFolder* folder = nullptr;
        if (item->QueryInterface(IID_IAppFolder, reinterpret_cast<void**>(&folder)) && folder) {
            facts.childCount = folder->GetCount();
            folder->Release();
        }
    }
    const wchar_t* path = item->GetPath();
    facts.hasPath = path && *path;
    facts.canOpenLocation = facts.hasPath && CanOpenLocation(path);
    facts.ordinaryProgram = facts.hasPath && IsOrdinaryProgramPath(path);
    return facts;
}

BOOL CLogicApp::OpenLocationOf(IAppItem* item) {
    if (!HasPath(item)) return FALSE;
    return OpenLocationInExplorer(item->GetPath());
}

std::wstring CLogicApp::CreateDesktopShortcutOf(IAppItem* item) {
    if (!HasPath(item)) return std::wstring();
    return CreateShortcutInFolder(GetDesktopFolders().user, item->GetName(), item->GetPath(),
                                  item->GetArguments());
}
