#include "skinshot/Scenes.h"

#include <cwchar>

#include "builder/XmlBuilder.h"
#include "msgbox/ShowMessageBox.h"
#include "window/LayerdWindow.h"

namespace {

HWND g_sceneWindow = nullptr;

// msgbox <flag word> <text> [caption]: the layered message box of the
// default package, run as the program runs it.
int MessageBoxScene(const SceneArgs& args) {
    if (args.words.size() < 3) return 2;
    const int flags = static_cast<int>(wcstol(args.words[1].c_str(), nullptr, 0));
    const wchar_t* caption = args.words.size() > 3 ? args.words[3].c_str() : nullptr;
    int remind = 0;
    const int result = ShowLayeredMessageBox(args.words[2].c_str(), flags, caption, nullptr,
                                             nullptr, nullptr, &remind, nullptr);
    return result < 0 ? 3 : 0;
}

// window <description file> <element>: a window of the package built from
// its description at its own rectangle, layered windows as the window
// factory creates them.
int WindowScene(const SceneArgs& args) {
    if (args.words.size() < 3) return 2;
    std::string element(args.words[2].begin(), args.words[2].end());
    CXElement* built = nullptr;
    if (LoadElementFromFile(args.words[1].c_str(), element.c_str(), &built,
                            args.packageName.c_str()) != S_OK ||
        !built)
        return 3;
    CXWindow* window = QueryElement<CXWindow>(built);
    built->Release();
    if (!window) return 3;
    CLayerdWindow* asLayered = QueryElement<CLayerdWindow>(window);
    const bool layered = asLayered != nullptr;
    if (asLayered) asLayered->Release();
    const RECT rc = window->GetCreateRect();
    const DWORD exStyle = layered ? 0x80088 : WS_EX_TOOLWINDOW;
    HWND hwnd = window->Create(nullptr, &rc, L"", WS_POPUP, exStyle);
    if (!hwnd) {
        window->Release();
        return 3;
    }
    ShowWindow(hwnd, SW_SHOW);
    SetSceneWindow(hwnd);
    MSG msg;
    while (IsWindow(hwnd) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    window->Release();
    return 0;
}

}  // namespace

void SetSceneWindow(HWND window) {
    g_sceneWindow = window;
}

HWND GetSceneWindow() {
    if (g_sceneWindow && IsWindow(g_sceneWindow)) return g_sceneWindow;
    // The message box makes its window inside its own call.
    HWND box = FindWindowW(L"ZQLayeredMsgbox", nullptr);
    return box && IsWindowVisible(box) ? box : nullptr;
}

int RunScene(const SceneArgs& args) {
    if (args.words.empty()) return 2;
    if (args.words[0] == L"msgbox") return MessageBoxScene(args);
    if (args.words[0] == L"window") return WindowScene(args);
    return 2;
}
