// Tiles for the grid tests: a skin package of the test's own with the hover
// frame, and tiles with parts, a 48 x 48 icon, a title and 16 x 16 badge
// images, as the page logic builds them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/PackageWriter.h"
#include "resource/ResourcePackage.h"
#include "tile/XNBItem.h"

// The hover frame of the test package: 80 x 60, opaque magenta.
const COLORREF kHoverColor = RGB(255, 0, 255);
const int kHoverWidth = 80, kHoverHeight = 60;

// The package's name, opened once per process from a folder of its own.
inline const wchar_t* TestTilePackage() {
    static std::wstring name;
    static fixtures::TempDir* dir = nullptr;
    if (name.empty()) {
        dir = new fixtures::TempDir;  // kept: the package reads from it for the whole run
        const std::string hover =
            fixtures::MakePng(kHoverWidth, kHoverHeight,
                              std::vector<fixtures::Bgra>(kHoverWidth * kHoverHeight,
                                                          fixtures::Bgra{255, 0, 255, 255}));
        fixtures::WriteBytes(dir->File(L"Tiles.uiz"),
                             fixtures::BuildZip({{"AppBox/Item_Hover.png", hover}}).bytes);
        name = L"AppBoxTiles" + std::to_wstring(GetCurrentProcessId());
        GetResourcePackage(name.c_str())->Open(dir->File(L"Tiles").c_str());
    }
    return name.c_str();
}

// A drawable the tiles hold; the test keeps its own reference too.
inline SizedFill* NewFill(int w, int h, COLORREF color) {
    SizedFill* fill = new SizedFill(w, h, color);
    fill->AddRef();
    return fill;
}

// A tile with its parts, one reference held for the caller.
template <class Tile = CXNBItem>
Tile* NewTile(const std::wstring& name, int data, COLORREF iconColor) {
    Tile* tile = new Tile;
    tile->AddRef();
    tile->SetName(name);
    tile->SetPackageName(TestTilePackage());
    tile->CreateParts();
    tile->SetData(data);
    tile->SetTitle(name);
    SizedFill* icon = NewFill(48, 48, iconColor);
    tile->SetIcon(icon);
    icon->Release();
    SizedFill* badge[3] = {NewFill(16, 16, RGB(250, 60, 60)), NewFill(16, 16, RGB(250, 90, 90)),
                           NewFill(16, 16, RGB(200, 40, 40))};
    tile->SetBadgeImages(badge[0], badge[1], badge[2]);
    for (SizedFill* b : badge) b->Release();
    return tile;
}

inline int TileParam(CXFrame* tile) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(tile));
}
