// folder <items> [edit] [hint]: the folder window of \AppBox\FolderWnd.xml
// over a panel-sized window of the panel's colour, filled the way its logic
// fills it: <items> fixture tiles (more than nine scroll, the bar shown as
// under the mouse), "edit" shows their badges, "hint" the drag-out hint.
#include "skinshot/FolderScene.h"

#include <cwchar>
#include <string>
#include <vector>

#include "animation/XAnimationEx.h"
#include "builder/XmlBuilder.h"
#include "draw/XBrush.h"
#include "draw/ZenpaImage.h"
#include "folder/FolderWnd.h"
#include "scroll/XScrollFrame.h"
#include "tile/XNBItem.h"

namespace {

const wchar_t* const kTitles[] = {L"Browser", L"Mail",     L"Music Player", L"Photos",
                                  L"Notes",   L"Calendar", L"Terminal",     L"Maps",
                                  L"Chat",    L"Office",   L"Weather",      L"Reader"};

bool HasWord(const SceneArgs& args, const wchar_t* word) {
    for (size_t i = 2; i < args.words.size(); ++i)
        if (args.words[i] == word) return true;
    return false;
}

CXNBItem* NewTile(const std::wstring& package, int index, BOOL edit) {
    CXNBItem* tile = new CXNBItem;
    tile->AddRef();
    tile->SetPackageName(package.c_str());
    tile->CreateParts();
    tile->SetData(2000 + index);
    tile->SetInFolderWindow(true);
    tile->SetHoldingFolderId(2000);
    tile->SetTitle(kTitles[index % (sizeof(kTitles) / sizeof(kTitles[0]))]);
    CZenpaImage* icon = new CZenpaImage;
    icon->AddRef();
    icon->SetPackageName(package.c_str());
    icon->LoadFile(L"\\UnitedBkg\\icon_default48.png");
    tile->SetIcon(icon);
    icon->Release();
    tile->ShowBadge(edit);
    return tile;
}

}  // namespace

int FolderScene(const SceneArgs& args) {
    const int items = args.words.size() > 1 ? int(wcstol(args.words[1].c_str(), nullptr, 10)) : 4;
    const BOOL edit = HasWord(args, L"edit") ? TRUE : FALSE;
    CXElement* built = nullptr;
    if (LoadElementFromFile(L"\\AppBox\\FolderWnd.xml", "FolderWnd", &built,
                            args.packageName.c_str()) != S_OK ||
        !built)
        return 3;
    CFolderWnd* folder = QueryElement<CFolderWnd>(built);
    built->Release();
    if (!folder) return 3;

    // The panel under it, as the program shows the window over the panel.
    CXWindow* panel = new CXWindow();
    panel->AddRef();
    CXFrame* panelRoot = new CXFrame;
    CXBrush* colour = new CXBrush;
    colour->AddRef();
    colour->SetColor(RGB(0x1F, 0x2A, 0x36));
    panelRoot->SetBackground(colour);
    colour->Release();
    panel->SetRootFrame(panelRoot);
    const RECT panelRect = {150, 150, 150 + 678, 150 + 440};
    HWND panelHwnd = panel->Create(nullptr, &panelRect, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    const RECT rc = folder->GetCreateRect();
    HWND hwnd = panelHwnd ? folder->Create(panelHwnd, &rc, L"", WS_POPUP, 0x80088) : nullptr;
    if (!hwnd) {
        folder->Release();
        panel->Release();
        return 3;
    }
    ShowWindow(panelHwnd, SW_SHOWNOACTIVATE);
    folder->PlaceOverParent();

    std::vector<CXNBItem*> tiles;
    for (int i = 0; i < items; ++i) {
        tiles.push_back(NewTile(args.packageName, i, edit));
        folder->ApplyTileLook(tiles.back());
    }
    folder->SetEditMode(edit);
    const int rows = (items + 2) / CFolderWnd::kColumns;
    folder->SetPageHeight(
        (rows < CFolderWnd::kMaxVisibleRows ? rows : CFolderWnd::kMaxVisibleRows) *
            CFolderWnd::kRowHeight +
        CFolderWnd::kPageEdges);
    folder->SetTitle(L"Tools");
    if (HasWord(args, L"hint")) {
        CXAnimationEx* hint = folder->GetAnimateFrame();
        hint->BuildFrames();
        for (int i = 0; i < 3; ++i) hint->NextFrame();
        hint->SetVisible(TRUE);
    }
    // The bar of a scrolling folder shows while the mouse is over it: the
    // cursor rests beside the tiles, over the bar.
    CXScrollFrame* scroll = folder->GetScrollFrame();
    const RECT view = scroll->GetScreenRect();
    SetCursorPos(view.right - 3, (view.top + view.bottom) / 2);
    scroll->Layout();
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    SetSceneWindow(hwnd);
    MSG msg;
    while (IsWindow(hwnd) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    folder->ClearFolder();
    for (CXNBItem* t : tiles) t->Release();
    DestroyWindow(panelHwnd);
    panel->Release();
    folder->Release();
    return 0;
}
