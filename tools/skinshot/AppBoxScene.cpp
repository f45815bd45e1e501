// appbox <page>: the app box of \AppBox\PageApp.xml on a panel-coloured
// window, built the way the app page builds it (the skin's images first,
// then the tiles): 20 fixture tiles on two pages in edit mode, one of them
// loading, one a folder of four and the last the add tile; <page> is the
// page shown.
#include "skinshot/AppBoxScene.h"

#include <cwchar>
#include <string>
#include <vector>

#include "box/XAppBox.h"
#include "box/XNBBox.h"
#include "builder/XmlBuilder.h"
#include "controls/XProgressCtrl.h"
#include "draw/ZenpaImage.h"
#include "tile/XNBItem.h"
#include "window/LayerdWindow.h"

namespace {

// Nineteen titles for twenty tiles: the last index, 19, is the add tile, which NewTile titles
// itself. Raising kTileCount needs a title for each further ordinary tile, or NewTile reads past
// the end.
const wchar_t* const kTitles[] = {L"Browser",  L"Mail",   L"Music Player", L"Photos", L"Notes",
                                  L"Calendar", L"Tools",  L"Terminal",     L"Maps",   L"Chat",
                                  L"Games",    L"Office", L"Weather",      L"Video",  L"Reader",
                                  L"Backup",   L"Paint",  L"Downloads",    L"Clock"};
const int kTileCount = 20;
// Indexes into both kTitles and the tile vector: "Photos" loads, "Tools" is the folder and "Mail"
// is hovered. They stay below 19, the add tile's index.
const int kLoading = 3, kFolder = 6, kHovered = 1;
const int kBoxLeft = 12, kBoxTop = 12;

// The panel behind the box: opaque, alpha included, as a skin image paints.
class PanelBackground : public CXFrame {
public:
    HRESULT Paint(HDC hdc, int l, int t, int r, int b) override {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = 1;
        bi.bmiHeader.biHeight = 1;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        // One 32-bit pixel is enough, since the blend below stretches it over the whole rectangle.
        // GDI's plain fills would leave the alpha byte at zero, which shows as transparent in a
        // layered window.
        HBITMAP dot = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!dot) return E_FAIL;
        *static_cast<DWORD*>(bits) = 0xFF1F2A36;
        HDC mem = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(mem, dot);
        // With source alpha 255 and constant alpha 255 the blend replaces the destination, its
        // alpha included.
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(hdc, l, t, r - l, b - t, mem, 0, 0, 1, 1, blend);
        // The bitmap has to leave the DC before DeleteObject, which fails on a selected one.
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(dot);
        return S_OK;
    }
};

// Hands back an image with one reference, which the caller must release.
CZenpaImage* Image(const std::wstring& package, const wchar_t* file) {
    CZenpaImage* image = new CZenpaImage;
    image->AddRef();
    image->SetPackageName(package.c_str());
    image->LoadFile(file);
    return image;
}

// Returns a tile with one reference for the caller. The index runs from 0 to kTileCount - 1; index
// 6, for example, gives data 1006, the title "Tools" and the folder icon.
CXNBItem* NewTile(const std::wstring& package, int index) {
    CXNBItem* tile = new CXNBItem;
    tile->AddRef();
    tile->SetPackageName(package.c_str());
    tile->CreateParts();
    const bool add = index == kTileCount - 1;
    tile->SetData(add ? CXNBItem::kAddTileId : 1000 + index);
    tile->SetAddTile(add);
    tile->SetFolder(index == kFolder);
    tile->SetTitle(add ? L"Add" : kTitles[index]);
    const wchar_t* iconFile = add                ? L"\\AppBox\\iconAdd.png"
                              : index == kFolder ? L"\\AppBox\\iconFolder.png"
                                                 : L"\\UnitedBkg\\icon_default48.png";
    CZenpaImage* icon = Image(package, iconFile);
    tile->SetIcon(icon);
    icon->Release();
    if (index == kFolder) {
        for (int i = 0; i < 4; ++i) {
            CZenpaImage* mini = Image(package, L"\\UnitedBkg\\icon_default16.png");
            tile->AddMiniIcon(mini);
            mini->Release();
        }
    }
    return tile;
}

}  // namespace

int AppBoxScene(const SceneArgs& args) {
    // A missing or non-numeric word gives 0; the number goes to SetPage as it is.
    const int page = args.words.size() > 1 ? int(wcstol(args.words[1].c_str(), nullptr, 10)) : 0;
    CXElement* built = nullptr;
    if (LoadElementFromFile(L"\\AppBox\\PageApp.xml", "AppBox", &built, args.packageName.c_str()) !=
            S_OK ||
        !built)
        return 3;
    // The box carries its own reference from here, released at the end, so the one on the built
    // element can go at once.
    CXAppBox* box = QueryElement<CXAppBox>(built);
    built->Release();
    if (!box) return 3;
    // Only the size of the described rectangle is kept. A box 600 wide would span 12 to 612 in a
    // window 624 wide, with equal margins.
    const RECT size = box->GetRect();
    const int w = size.right - size.left, h = size.bottom - size.top;
    box->SetRect(kBoxLeft, kBoxTop, kBoxLeft + w, kBoxTop + h);

    // Layered, as the panel that holds the box is.
    CXWindow* window = new CLayerdWindow();
    window->AddRef();
    CXFrame* root = new PanelBackground;
    box->SetParent(root);
    std::vector<CXNBItem*> tiles;
    for (int i = 0; i < kTileCount; ++i) {
        // The vector keeps NewTile's reference, so the tiles can be reached by index below and
        // outlive their removal from the grid.
        tiles.push_back(NewTile(args.packageName, i));
        box->AddItem(tiles.back());
    }
    CXNBBox* grid = box->GetGrid();
    grid->SetEditMode(TRUE);
    tiles[kLoading]->GetProgressBar()->SetVisible(TRUE);
    tiles[kLoading]->GetProgressBar()->SetPos(0.45f);
    tiles[kLoading]->SetEnabled(FALSE);
    // The enter message is sent straight to the tile, so the hover look needs no real mouse.
    tiles[kHovered]->OnMessage(tiles[kHovered], XWM_MOUSEENTER, 0, 0, nullptr);
    grid->SetPage(page);
    window->SetRootFrame(root);
    const RECT rc = {200, 200, 200 + w + 2 * kBoxLeft, 200 + h + 2 * kBoxTop};
    HWND hwnd = window->Create(nullptr, &rc, L"", WS_POPUP, 0x80088);
    if (!hwnd) {
        window->Release();
        return 3;
    }
    SetCursorPos(0, 0);  // no tile under the cursor but the one hovered above
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    SetSceneWindow(hwnd);
    MSG msg;
    // IsWindow is tested before each wait: closing the window posts no quit message here, and
    // GetMessageW could block for good once it is gone.
    while (IsWindow(hwnd) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The grid lets go of the tiles first, then the scene drops its references to them, the box
    // and the window.
    grid->RemoveAllItems();
    for (CXNBItem* t : tiles) t->Release();
    box->Release();
    window->Release();
    return 0;
}
