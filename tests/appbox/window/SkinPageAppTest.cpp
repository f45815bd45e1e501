/*
 * Loads the packed default skin, builds the app box from its PageApp.xml and checks the sizes,
 * gaps and images that come out. The package is opened first, under a name that the XML load and
 * the image lookups then share. The box then goes under a bare root frame and takes sixteen tiles,
 * enough to fill a second page, before the references are given back.
 */
#include <gtest/gtest.h>

#include <string>

#include "AppBoxTestSupport.h"
#include "TileFixtures.h"
#include "box/XAppBox.h"
#include "box/XNBBox.h"
#include "builder/XmlBuilder.h"
#include "classes/AppBoxClasses.h"
#include "controls/XButton.h"
#include "dots/XNBNavBar.h"
#include "draw/ZenpaImage.h"
#include "resource/ResourcePackage.h"

namespace {

// The default skin as the build packed it, beside the test's build folder.
std::wstring DefaultSkinPath() {
    // A null module means the running program. The cut keeps the last backslash, so the relative
    // part can follow it directly.
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.find_last_of(L'\\') + 1);
    return folder + L"..\\..\\skins\\ZQ_DefaultSkin";
}

}  // namespace

TEST(SkinPageApp, DefaultSkinBuildsTheBoxWithItsImagesAndSizes) {
    AppBoxSeams seams;
    RegisterAppBoxClasses();
    const std::wstring package = L"DefaultSkinAppBox" + std::to_wstring(GetCurrentProcessId());
    ASSERT_EQ(GetResourcePackage(package.c_str())->Open(DefaultSkinPath().c_str()), S_OK);
    CXElement* built = nullptr;
    ASSERT_EQ(LoadElementFromFile(L"\\AppBox\\PageApp.xml", "AppBox", &built, package.c_str()),
              S_OK);
    // The classes must be registered before the load, or the XML could not yield this type. The
    // reference to give back stays with built.
    CXAppBox* box = dynamic_cast<CXAppBox*>(built);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetName(), L"AppBox");
    const RECT rc = box->GetRect();
    EXPECT_EQ(rc.right - rc.left, 464);
    EXPECT_GE(rc.bottom - rc.top, 340);
    CXNBBox* grid = box->GetGrid();
    EXPECT_TRUE(SameRect(grid->GetGaps(), RECT{5, 15, 5, 15}));
    EXPECT_EQ(grid->GetItemSize().cx, 86);
    EXPECT_EQ(grid->GetItemSize().cy, 90);
    EXPECT_EQ(grid->GetItemGaps().cx, 6);
    EXPECT_EQ(grid->GetItemGaps().cy, 16);
    for (int state = 0; state < 3; ++state) EXPECT_NE(box->GetBadgeImage(state), nullptr);
    ASSERT_NE(box->GetProgressBackground(), nullptr);
    EXPECT_NE(box->GetProgressFore(), nullptr);
    int w = 0, h = 0;
    box->GetProgressBackground()->GetSize(&w, &h);
    EXPECT_GT(w, 0);
    // The dots: 12 pixels, there before the first tile.
    CXFrame* root = new CXFrame;
    root->AddRef();
    // Five tiles fit across: 5 * 86 + 4 * 6 + 5 + 5 = 464. Three rows need 3 * 90 + 2 * 16 + 30 =
    // 332, so a page holds 15 and the sixteenth tile brings the second dot.
    root->SetRect(0, 0, 464, 350);
    root->SetParentVisible(TRUE);
    box->SetParent(root);
    std::vector<CXNBItem*> tiles;
    for (int i = 0; i < 16; ++i) {
        tiles.push_back(NewTile(L"S" + std::to_wstring(i), i, RGB(5, 5, 5)));
        box->AddItem(tiles.back());
    }
    CXNBNavBar* dots = box->GetNavBar();
    ASSERT_EQ(dots->GetFrameCount(), 2);
    EXPECT_EQ(dots->GetFrame(0)->GetWidth(), 12);
    EXPECT_EQ(dots->GetFrame(0)->GetHeight(), 12);
    // Every tile got the badge.
    int bw = 0, bh = 0;
    box->GetBadgeImage(0)->GetSize(&bw, &bh);
    EXPECT_EQ(tiles[15]->GetBadge()->GetWidth(), bw);
    // The images the tiles load themselves are in the package too.
    for (const wchar_t* file :
         {L"\\AppBox\\Item_Hover.png", L"\\AppBox\\iconAdd.png", L"\\AppBox\\iconFolder.png",
          L"\\UnitedBkg\\edit.png", L"\\UnitedBkg\\icon_default16.png",
          L"\\UnitedBkg\\icon_default48.png"})
        EXPECT_NE(GetResourcePackage(package.c_str())->GetImage(file), nullptr);
    CZenpaImage add;
    add.SetPackageName(package.c_str());
    add.LoadFile(L"\\AppBox\\iconAdd.png");
    add.GetSize(&w, &h);
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 48);
    // The grid lets go of the tiles before the test drops its own references, and the box leaves
    // the root before either is released.
    box->GetGrid()->RemoveAllItems();
    for (CXNBItem* t : tiles) t->Release();
    root->RemoveFrame(box);
    built->Release();
    root->Release();
}
