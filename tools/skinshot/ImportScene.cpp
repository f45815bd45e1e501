/*
 * Shows the import window over two temporary folders that stand in for the common and the user's
 * desktop. The folders are made and filled with shortcuts first, then the desktop lookup is
 * switched to them, and only then is the window built and its tiles read. The two paths are shared
 * state between the scene and the lookup function. After the message loop ends, or if building
 * fails, the former lookup is put back and the folders are removed.
 */
#include "skinshot/ImportScene.h"

#include <string>

#include "Shortcut.h"
#include "builder/XmlBuilder.h"
#include "desktop/DesktopShortcuts.h"
#include "import/ImportIconItem.h"
#include "import/ImportIconWnd.h"
#include "logic/LogicServices.h"

namespace {

// The lookup function takes no arguments, so the paths reach it through these; they must be set
// before it is installed.
std::wstring g_common, g_user;

DesktopFolders SceneDesktops() {
    return DesktopFolders{g_common, g_user};
}

// GetTempPathW ends its result with a backslash, so the name is appended directly. If the folder
// is left from an earlier run, CreateDirectoryW fails and the existing one is used.
std::wstring MakeFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"ql-shot-" + name;
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// Deletes only the .lnk files. RemoveDirectoryW takes only an empty directory, so a folder holding
// anything else stays.
void RemoveFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*.lnk").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do DeleteFileW((folder + L"\\" + data.cFileName).c_str());
        while (FindNextFileW(find, &data));
        // An open search handle keeps the directory in use, so it is closed before the removal.
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

// Shortcuts named like a user's, to programs of the system folder.
void FillDesktops() {
    struct Link {
        const wchar_t* name;
        const wchar_t* program;
        bool common;
    };
    // Two links go to the common desktop and ten to the user's. The last has a longer name and
    // shares its program with the first.
    const Link links[] = {
        {L"Notepad", L"notepad.exe", true},
        {L"Registry Editor", L"regedit.exe", true},
        {L"Minesweeper", L"winemine.exe", false},
        {L"Task Manager", L"taskmgr.exe", false},
        {L"Command Prompt", L"cmd.exe", false},
        {L"WordPad", L"wordpad.exe", false},
        {L"About Wine", L"winver.exe", false},
        {L"Control Panel", L"control.exe", false},
        {L"File Manager", L"winefile.exe", false},
        {L"Internet Explorer", L"iexplore.exe", false},
        {L"Help", L"winhlp32.exe", false},
        {L"Paint Studio Pro 2024", L"notepad.exe", false},
    };
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    for (const Link& link : links) {
        const std::wstring target = std::wstring(system) + L"\\" + link.program;
        const std::wstring lnk = (link.common ? g_common : g_user) + L"\\" + link.name + L".lnk";
        CreateShortcut(lnk.c_str(), target.c_str());
    }
}

// Hiding the window does not end this loop; only its destruction, a quit message or a GetMessageW
// error does.
void RunUntilGone(HWND hwnd) {
    MSG msg;
    while (IsWindow(hwnd) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace

int ImportScene(const SceneArgs& args) {
    const std::wstring look = args.words.size() > 1 ? args.words[1] : L"";
    g_common = MakeFolder(L"common");
    g_user = MakeFolder(L"user");
    FillDesktops();
    const DesktopFoldersFn saved = SetDesktopFoldersFn(&SceneDesktops);
    // No app manager: the window is only looked at, nothing is imported.
    GetAppLogicServices().appManager = [] { return static_cast<IAppManager*>(nullptr); };

    // Stays 3 unless the window was created and its loop has ended; failures fall through to the
    // cleanup below instead of returning early.
    int code = 3;
    CXElement* built = nullptr;
    if (LoadElementFromFile(L"\\ImportIcon\\ImportIcon.xml", "ImportIconWnd", &built,
                            args.packageName.c_str()) == S_OK &&
        built) {
        // This is a second reference beside the one in built, so both are released.
        CImportIconWnd* wnd = QueryElement<CImportIconWnd>(built);
        if (wnd) {
            const RECT rc = wnd->GetCreateRect();
            HWND hwnd = wnd->Create(nullptr, &rc, L"", WS_POPUP, 0x80088);
            if (hwnd) {
                const std::vector<CImportIconItem*> tiles = wnd->Tiles();
                // The size test guards index 2; with fewer than three tiles the window is shown
                // unchanged.
                if (look == L"unticked" && tiles.size() > 2) tiles[2]->ToggleCheck();
                if (look == L"done") {
                    // The completion look is set by hand: these two bars are hidden and the next
                    // two shown. A name that is not found is skipped, and each found frame's
                    // reference is released.
                    for (const wchar_t* name : {L"InfoBar", L"BottomBar"}) {
                        CXFrame* part = nullptr;
                        if (wnd->GetRootFrame()->FindFrameByName(name, &part) == S_OK && part) {
                            part->SetVisible(FALSE);
                            part->Release();
                        }
                    }
                    for (const wchar_t* name : {L"TipsBar", L"BottomBar2"}) {
                        CXFrame* part = nullptr;
                        if (wnd->GetRootFrame()->FindFrameByName(name, &part) == S_OK && part) {
                            part->SetVisible(TRUE);
                            part->Release();
                        }
                    }
                    // The visible bars have changed, so a new layout is requested before the
                    // window is shown and rendered.
                    wnd->GetRootFrame()->RequestRelayout();
                }
                ShowWindow(hwnd, SW_SHOW);
                wnd->UpdateLayered();
                SetSceneWindow(hwnd);
                RunUntilGone(hwnd);
                code = 0;
            }
            wnd->Release();
        }
        built->Release();
    }
    // The former lookup returns before the folders go, so it never names deleted ones.
    SetDesktopFoldersFn(saved);
    RemoveFolder(g_common);
    RemoveFolder(g_user);
    return code;
}
