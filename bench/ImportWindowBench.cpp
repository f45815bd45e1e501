// The desktop-shortcut import window: built, created and rendered with 60
// shortcuts on the desktops (to ten different programs) beside the same
// window with none, and one tile's hover repaint of the full window. The
// first opening extracts the programs' icons; later ones find them in the
// icon cache. COM is initialised on the thread, as the program's start-up
// does, so the shortcuts' reads do not start it each time.
#include <shlwapi.h>

#include <string>

#include "Bench.h"
#include "Shortcut.h"
#include "builder/XmlBuilder.h"
#include "classes/AppBoxClasses.h"
#include "desktop/DesktopShortcuts.h"
#include "import/ImportIconItem.h"
#include "import/ImportIconWnd.h"
#include "logic/LogicServices.h"
#include "resource/ResourcePackage.h"

namespace {

std::wstring g_common, g_user;

// Reads both globals at the time of the call, so they must be filled before a window is opened
// with this hook in place.
DesktopFolders BenchDesktops() {
    return DesktopFolders{g_common, g_user};
}

std::wstring MakeFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its result with a backslash, so none is added. The process id keeps two
    // benches running at once out of each other's folders.
    const std::wstring folder =
        std::wstring(temp) + L"ql-bench-" + name + L"-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// Deletes the files directly inside and then the folder. Directory entries, "." and ".." among
// them, are skipped, so a folder with a subfolder in it would stay behind. The search handle is
// closed first because an open one can keep the directory from going away.
void RemoveFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((folder + L"\\" + data.cFileName).c_str());
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

// Returns a shown and painted window holding one reference that CloseWindow gives back, or null if
// loading, the type query or creation fails.
CImportIconWnd* OpenWindow() {
    CXElement* element = nullptr;
    if (LoadElementFromFile(L"\\ImportIcon\\ImportIcon.xml", "ImportIconWnd", &element, L"") !=
            S_OK ||
        !element)
        return nullptr;
    CImportIconWnd* wnd = QueryElement<CImportIconWnd>(element);
    element->Release();
    if (!wnd) return nullptr;
    const RECT rc = wnd->GetCreateRect();
    if (!wnd->Create(nullptr, &rc, L"", WS_POPUP, 0x80088)) {
        wnd->Release();
        return nullptr;
    }
    ShowWindow(wnd->m_hWnd, SW_SHOWNOACTIVATE);
    // Renders at once instead of waiting for a message, so the drawing falls inside the timed
    // call.
    wnd->UpdateLayered();
    return wnd;
}

// Accepts the null of a failed OpenWindow. The queue is drained at the end so that messages left
// by this window do not run during the next measurement.
void CloseWindow(CImportIconWnd* wnd) {
    if (!wnd) return;
    DestroyWindow(wnd->m_hWnd);
    wnd->Release();
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

// Each run opens a window of its own and closes it within the timed body, so none is left over for
// the next run.
double OpenMs(int runs) {
    return BenchBestMs(runs, [] { CloseWindow(OpenWindow()); });
}

}  // namespace

QL_BENCH(import_window) {
    // Kept for the end: CoUninitialize may only balance a successful call, and S_FALSE, for COM
    // already initialised on the thread, counts as one.
    const HRESULT com = CoInitialize(nullptr);
    RegisterAppBoxClasses();
    GetResourcePackage(L"")->Open(QL_BENCH_DEFAULT_SKIN);
    auto& services = GetAppLogicServices();
    const auto savedManager = services.appManager;
    services.appManager = [] { return static_cast<IAppManager*>(nullptr); };
    // Both folders exist before the hook that hands them out is installed.
    g_common = MakeFolder(L"common");
    g_user = MakeFolder(L"user");
    const DesktopFoldersFn saved = SetDesktopFoldersFn(&BenchDesktops);

    // Has to run while the two folders are still empty.
    const double emptyMs = OpenMs(5);

    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const wchar_t* programs[] = {L"notepad.exe", L"regedit.exe", L"winemine.exe", L"taskmgr.exe",
                                 L"cmd.exe",     L"wordpad.exe", L"winver.exe",   L"control.exe",
                                 L"msiexec.exe", L"explorer.exe"};
    for (int i = 0; i < 60; ++i) {
        // The ten programs repeat, six shortcuts each: shortcuts 1, 11, 21, 31, 41 and 51 all
        // point to notepad.exe.
        const std::wstring target = std::wstring(system) + L"\\" + programs[i % 10];
        // The first 20 shortcuts go to the common desktop, the other 40 to the user's.
        const std::wstring& folder = i < 20 ? g_common : g_user;
        CreateShortcut((folder + L"\\Shortcut " + std::to_wstring(i + 1) + L".lnk").c_str(),
                       target.c_str());
    }
    // One run only, and before the next line: once it is over the icons are cached, and a best of
    // several would report a cached opening.
    const double firstMs = OpenMs(1);
    const double fullMs = OpenMs(5);

    CImportIconWnd* wnd = OpenWindow();
    double hoverMs = 0;
    // With no window or no tile the hover figure stays 0.
    if (wnd && !wnd->Tiles().empty()) {
        CImportIconItem* tile = wnd->Tiles()[0];
        int flip = 0;
        hoverMs = BenchBestMs(20, [&] {
            BOOL handled = FALSE;
            // The two messages take turns, starting with 0x5F7, so that successive runs do not
            // send the tile the same one twice.
            tile->OnMessage(tile, (flip++ % 2) ? 0x5F8 : 0x5F7, 0, 0, &handled);
            wnd->UpdateLayered();
        });
    }
    CloseWindow(wnd);

    report.Time("open to painted, no shortcut", emptyMs);
    report.Time("open to painted, 60 shortcuts, icons extracted", firstMs);
    report.Time("open to painted, 60 shortcuts, icons cached", fullMs);
    report.Time("hover repaint of one tile, 60 shortcuts", hoverMs);
    // The empty opening is the divisor of all three ratios. With 10 ms empty and 30 ms full, the
    // first one reads 3.
    if (emptyMs > 0) {
        report.Ratio("60 shortcuts (cached) / no shortcut", fullMs / emptyMs);
        report.Ratio("60 shortcuts (extracted) / no shortcut", firstMs / emptyMs);
        report.Ratio("hover repaint / open with no shortcut", hoverMs / emptyMs);
    }

    // The real desktop lookup returns before the folders it was diverted to are deleted.
    SetDesktopFoldersFn(saved);
    services.appManager = savedManager;
    RemoveFolder(g_common);
    RemoveFolder(g_user);
    if (SUCCEEDED(com)) CoUninitialize();
}
