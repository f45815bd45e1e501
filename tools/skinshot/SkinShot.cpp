// SkinShot: shows one window of a skin package so that scripts/skin-shots.sh
// can photograph the display. When the window has been shown for half a
// second its screen rectangle is written to the "ready" file; once the
// script creates the "done" file the window is closed and the program ends.
//
//   SkinShot.exe --package <package path without .uiz, or a package folder>
//                [--name <package>]
//                --ready <file> --done <file> <scene words...>
//
// Without --name the package is the default one (the name ""). Scenes are
// listed in Scenes.cpp; windows of classes outside the toolkit need their
// library's registration function called here before the scene runs.
#include <windows.h>

#include <cstdio>
#include <string>

#include "PanelClasses.h"
#include "classes/AppBoxClasses.h"
#include "resource/ResourcePackage.h"
#include "skinshot/Scenes.h"

namespace {

std::wstring g_readyFile, g_doneFile;
int g_visibleTicks = 0;
int g_ticks = 0;
bool g_ready = false;
bool g_closing = false;

const UINT kTick = 100;
const int kTicksBeforeReady = 5;
const int kGiveUpTicks = 600;  // one minute

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WriteReady(HWND window) {
    const RECT rc = GetSceneRect(window);
    FILE* f = _wfopen(g_readyFile.c_str(), L"w");
    if (!f) return;
    fprintf(f, "%ld %ld %ld %ld\n", rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    fclose(f);
    g_ready = true;
}

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
    ++g_ticks;
    HWND window = GetSceneWindow();
    if (g_closing) {
        // A window that hides on WM_CLOSE (the panel) instead of going away.
        if (window && !IsWindowVisible(window)) PostQuitMessage(0);
        return;
    }
    if (!g_ready) {
        g_visibleTicks = window ? g_visibleTicks + 1 : 0;
        if (window && g_visibleTicks >= kTicksBeforeReady) WriteReady(window);
    }
    if ((g_ready && FileExists(g_doneFile)) || g_ticks > kGiveUpTicks) {
        g_closing = true;
        if (window) PostMessageW(window, WM_CLOSE, 0, 0);
        if (!window || g_ticks > kGiveUpTicks) PostQuitMessage(4);
    }
}

int Usage() {
    fwprintf(stderr,
             L"usage: SkinShot --package <path> [--name <package>] --ready <file> --done <file> "
             L"<scene...>\n");
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring packagePath;
    SceneArgs scene;
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        const std::wstring option = argv[i];
        if (option == L"--package")
            packagePath = argv[i + 1];
        else if (option == L"--name")
            scene.packageName = argv[i + 1];
        else if (option == L"--ready")
            g_readyFile = argv[i + 1];
        else if (option == L"--done")
            g_doneFile = argv[i + 1];
        else
            break;
    }
    for (; i < argc; ++i) scene.words.push_back(argv[i]);
    if (packagePath.empty() || g_readyFile.empty() || g_doneFile.empty() || scene.words.empty())
        return Usage();
    // A folder opens as a package read from disk (a test package).
    const DWORD attributes = GetFileAttributesW(packagePath.c_str());
    const bool folder =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (GetResourcePackage(scene.packageName.c_str())->Open(packagePath.c_str()) != S_OK &&
        !folder) {
        fwprintf(stderr, L"SkinShot: %ls.uiz does not open\n", packagePath.c_str());
        return 3;
    }
    RegisterPanelClasses();
    RegisterAppBoxClasses();
    SetTimer(nullptr, 0, kTick, &OnTick);
    const int code = RunScene(scene);
    if (code != 0) fwprintf(stderr, L"SkinShot: the scene could not be shown (%d)\n", code);
    return code;
}
