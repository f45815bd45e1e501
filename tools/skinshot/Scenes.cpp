#include "skinshot/Scenes.h"

#include <cwchar>
#include <vector>

#include "builder/XmlBuilder.h"
#include "draw/XBrush.h"
#include "draw/ZenpaImage.h"
#include "frame/XFrame.h"
#include "skinshot/AppBoxScene.h"
#include "skinshot/PopupScenes.h"
#include "skinshot/ImportScene.h"
#include "skinshot/SettingsScene.h"
#include "skinshot/FolderScene.h"
#include "msgbox/ShowMessageBox.h"
#include "window/LayerdWindow.h"

namespace {

HWND g_sceneWindow = nullptr;
std::vector<HWND> g_extraWindows;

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

// Runs the thread's messages until the window is gone, or hidden once the
// session has asked it to close (the panel hides on WM_CLOSE).
void RunUntilClosed(HWND hwnd) {
    MSG msg;
    while (IsWindow(hwnd) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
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
    // A layered window is put on the screen by its own rendering.
    if (CLayerdWindow* layeredWindow = QueryElement<CLayerdWindow>(window)) {
        layeredWindow->UpdateLayered();
        layeredWindow->Release();
    }
    SetSceneWindow(hwnd);
    RunUntilClosed(hwnd);
    window->Release();
    return 0;
}

// images <file>...: the package's pictures, one below the other at their own
// size, on a taskbar-coloured backdrop (the button's strips are drawn for
// the taskbar), so that their alpha is blended as it would be there.
int ImagesScene(const SceneArgs& args) {
    if (args.words.size() < 2) return 2;
    const int gap = 12;
    CXFrame* root = new CXFrame();
    root->AddRef();
    CXBrush* backdrop = new CXBrush();
    backdrop->AddRef();
    backdrop->SetColor(RGB(60, 74, 92));
    root->SetBackground(backdrop);
    backdrop->Release();
    int width = 0, y = gap;
    for (size_t i = 1; i < args.words.size(); ++i) {
        CZenpaImage* image = new CZenpaImage();
        image->AddRef();
        image->SetPackageName(args.packageName.c_str());
        if (image->LoadFile(args.words[i].c_str()) != S_OK) {
            image->Release();
            root->Release();
            return 3;
        }
        const SIZE size = image->GetBitmapSize();
        CXFrame* frame = new CXFrame();
        frame->SetRect(gap, y, gap + size.cx, y + size.cy);
        frame->SetBackground(image);
        image->Release();
        root->AppendFrame(frame);
        y += size.cy + gap;
        if (size.cx > width) width = size.cx;
    }
    CXWindow* window = new CXWindow();
    window->AddRef();
    window->SetRootFrame(root);
    root->Release();
    const RECT rc = {100, 100, 100 + width + 2 * gap, 100 + y};
    HWND hwnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    if (!hwnd) {
        window->Release();
        return 3;
    }
    ShowWindow(hwnd, SW_SHOW);
    SetSceneWindow(hwnd);
    RunUntilClosed(hwnd);
    window->Release();
    return 0;
}

}  // namespace

void SetSceneWindow(HWND window) {
    g_sceneWindow = window;
}

void AddSceneExtraWindow(HWND window) {
    g_extraWindows.push_back(window);
}

RECT GetSceneRect(HWND window) {
    RECT rc = {0, 0, 0, 0};
    GetWindowRect(window, &rc);
    for (HWND extra : g_extraWindows) {
        RECT more;
        if (IsWindow(extra) && IsWindowVisible(extra) && GetWindowRect(extra, &more))
            UnionRect(&rc, &rc, &more);
    }
    return rc;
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
    if (args.words[0] == L"images") return ImagesScene(args);
    if (args.words[0] == L"appbox") return AppBoxScene(args);
    if (args.words[0] == L"addapp") return AddAppScene(args);
    if (args.words[0] == L"liveinstall") return LiveInstallScene(args);
    if (args.words[0] == L"guide") return GuideScene(args);
    if (args.words[0] == L"urledit") return UrlEditScene(args);
    if (args.words[0] == L"droplist") return DropListScene(args);
    if (args.words[0] == L"settings") return SettingsScene(args);
    if (args.words[0] == L"menu") return MenuScene(args);
    if (args.words[0] == L"import") return ImportScene(args);
    if (args.words[0] == L"folder") return FolderScene(args);
    return 2;
}
