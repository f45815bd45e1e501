// CLogicApp without the grid: the manager reference, the item icons of each
// kind with the cache, the icon conversion by pixels, and the folder
// window's opening through the window manager's factory.
#include <gtest/gtest.h>

#include "FakeAppManager.h"
#include "IconFixtures.h"
#include "LogicTestSupport.h"
#include "draw/ZenpaImage.h"
#include "logic/AlphaIcon.h"
#include "logic/LogicApp.h"
#include "singletons/Singletons.h"

namespace {

// The icon side of CLogicApp is tested with a bare element as its view, so no page or tiles are
// involved. GetItemIcon turns what the scripted item offers into an image that the caller must
// release, and may also put it in the cache, which holds a reference of its own. The tests follow
// these references and the bitmaps behind them through replacing, erasing and clearing. The
// manager is declared before the object that installs it: members are destroyed in reverse, so it
// is withdrawn before it goes.
class LogicAppIconTest : public ::testing::Test {
protected:
    LogicAppIconTest() : m_use(&m_fake) {}

    FakeAppManager m_fake;
    UseFakeAppManager m_use;
    TestSkin m_skin;
    CXElement m_view;
};

TEST_F(LogicAppIconTest, HoldsItsOwnReferenceOnTheManager) {
    // The installed manager has one reference. The logic takes a second in its constructor and
    // gives it back in its destructor, so the count goes 1, 2, 1.
    EXPECT_EQ(1, m_fake.GetRefCount());
    {
        CLogicApp logic(&m_view);
        EXPECT_EQ(&m_fake, static_cast<FakeAppManager*>(logic.GetManager()));
        EXPECT_EQ(2, m_fake.GetRefCount());
    }
    EXPECT_EQ(1, m_fake.GetRefCount());
}

TEST_F(LogicAppIconTest, WithoutAManagerNothingHappens) {
    // Replaces the fixture's manager for this test, so the logic is built with none and must cope
    // with that.
    UseFakeAppManager none(nullptr);
    CLogicApp logic(&m_view);
    EXPECT_EQ(nullptr, logic.GetManager());
    EXPECT_EQ(nullptr, logic.GetItemIcon(nullptr, 48, TRUE));
}

TEST_F(LogicAppIconTest, ItemIconsOfEachKind) {
    HICON icon = icons::MakeIcon(
        48, [](int, int) { return 0xFF204060u; }, [](int, int) { return false; });
    HBITMAP bitmap = icons::MakeDib(48, 48, [](int, int) { return 0x80102030u; });
    FakeAppItem* none = m_fake.AddProgram(1, L"NoIcon");
    FakeAppItem* bmp = m_fake.AddProgram(2, L"Bitmap");
    // The second value tells the kind of handle: TRUE for a bitmap, FALSE for an icon.
    bmp->icons[48] = {bitmap, TRUE};
    FakeAppItem* ico = m_fake.AddProgram(3, L"Icon");
    ico->icons[48] = {icon, FALSE};
    ico->icons[16] = {icon, FALSE};

    struct Case {
        FakeAppItem* item;
        int size;
        BOOL cache;
        int drawType;
        bool cached;
    };
    // Only an icon asked for with the cache flag is converted to an alpha bitmap and cached.
    // Without the flag it stays an icon and is drawn unscaled. A ready bitmap is used as it is,
    // and neither it nor a default image enters the cache, even when the flag is TRUE.
    const Case cases[] = {
        {none, 48, TRUE, CZenpaImage::kUnscaled, false},
        {none, 16, FALSE, CZenpaImage::kUnscaled, false},
        {bmp, 48, TRUE, CZenpaImage::kStretch, false},
        {ico, 16, FALSE, CZenpaImage::kUnscaled, false},
        {ico, 48, TRUE, CZenpaImage::kStretch, true},
    };
    CLogicApp logic(&m_view);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item->GetId() << " at " << c.size);
        CZenpaImage* image = logic.GetItemIcon(c.item, c.size, c.cache);
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(c.drawType, image->GetDrawType());
        EXPECT_EQ(c.cached, logic.FindCachedIcon(c.item->GetId()) == image);
        if (c.item == none) {
            // The default is the skin's own bitmap, the same handle and not a copy.
            EXPECT_EQ(TestSkin::Image(c.size == 16 ? L"\\UnitedBkg\\icon_default16.png"
                                                   : L"\\UnitedBkg\\icon_default48.png"),
                      image->GetBitmap());
            // Without this check, two missing images would compare equal and pass.
            EXPECT_NE(nullptr, image->GetBitmap());
        } else if (c.item == bmp) {
            EXPECT_EQ(bitmap, image->GetBitmap());
        } else if (!c.cache) {
            EXPECT_EQ(icon, image->GetIcon());
            EXPECT_EQ(nullptr, image->GetBitmap());
        } else {
            EXPECT_NE(nullptr, image->GetBitmap());
            EXPECT_TRUE(image->HasPerPixelAlpha());
        }
        // Gives back the caller's reference. The cached image lives on through the cache's own.
        image->Release();
    }
    // The one entry is item 3 at 48 pixels.
    EXPECT_EQ(1u, logic.GetIconCacheSize());
    DestroyIcon(icon);
}

TEST_F(LogicAppIconTest, IconWithoutAlphaIsDrawnThroughItsMaskAndAlphaIsKept) {
    StartGdiplus();
    // Red, alpha 0 everywhere; the mask leaves the right half transparent.
    HICON masked = icons::MakeIcon(
        16, [](int, int) { return 0x00FF0000u; }, [](int x, int) { return x >= 8; });
    // Green at alpha 0x80 on the top half, alpha 0 below, though the mask
    // says opaque everywhere: the alpha decides.
    HICON alpha = icons::MakeIcon(
        16, [](int, int y) { return y < 8 ? 0x8000FF00u : 0x0000FF00u; },
        [](int, int) { return false; });

    // The conversion decides for the icon as a whole: if it has any alpha, the alpha counts and
    // the mask is ignored; if all alpha is zero, the mask supplies it.
    HBITMAP fromMask = CreateAlphaBitmapFromIcon(masked);
    HBITMAP fromAlpha = CreateAlphaBitmapFromIcon(alpha);
    int w = 0, h = 0;
    std::vector<uint32_t> p = icons::Pixels(fromMask, &w, &h);
    ASSERT_EQ(16, w);
    ASSERT_EQ(16, h);
    // Pixels lie row by row: 3 * 16 + 2 is row 3, column 2, in the half that the mask keeps, so
    // alpha 0 becomes 0xFF. Column 12 of the same row is masked out.
    EXPECT_EQ(0xFFFF0000u, p[3 * 16 + 2]);  // opaque red
    EXPECT_EQ(0u, p[3 * 16 + 12] >> 24);    // transparent by the mask

    p = icons::Pixels(fromAlpha, &w, &h);
    ASSERT_EQ(256u, p.size());
    // Row 2 is in the half-transparent top and keeps 0x80.
    EXPECT_EQ(0x80u, p[2 * 16 + 5] >> 24);
    // Premultiplied: 0xFF green at half alpha.
    EXPECT_NEAR(0x80, int((p[2 * 16 + 5] >> 8) & 0xFF), 1);
    // Row 12 has alpha 0 and stays transparent, although the mask calls it opaque.
    EXPECT_EQ(0u, p[12 * 16 + 5] >> 24);

    EXPECT_EQ(nullptr, CreateAlphaBitmapFromIcon(nullptr));
    DeleteObject(fromMask);
    DeleteObject(fromAlpha);
    DestroyIcon(masked);
    DestroyIcon(alpha);
}

TEST_F(LogicAppIconTest, CacheEntriesAreReplacedErasedAndCleared) {
    HICON icon = icons::MakeIcon(
        48, [](int, int) { return 0xFF336699u; }, [](int, int) { return false; });
    // Both items offer the same icon handle, but each conversion makes a bitmap of its own, so
    // erasing one entry can't harm the other.
    m_fake.AddProgram(1, L"One")->icons[48] = {icon, FALSE};
    m_fake.AddProgram(2, L"Two")->icons[48] = {icon, FALSE};
    CLogicApp logic(&m_view);

    CZenpaImage* first = logic.GetItemIcon(m_fake.Item(1), 48, TRUE);
    first->AddRef();  // held as a tile would
    CZenpaImage* second = logic.GetItemIcon(m_fake.Item(1), 48, TRUE);
    // The newer image replaced the older in the cache, which let it go but
    // left its bitmap to the tile that shows it.
    EXPECT_EQ(second, logic.FindCachedIcon(1));
    // The image had three references: the caller's from GetItemIcon, the extra one above and the
    // cache's. Replacing it dropped the cache's, which leaves two.
    EXPECT_EQ(2u, first->GetRefCount());
    EXPECT_TRUE(icons::IsBitmapAlive(first->GetBitmap()));

    HBITMAP kept = second->GetBitmap();
    // TRUE drops the entry but spares the bitmap, so an image still on show keeps its picture.
    logic.EraseIconCache(1, TRUE);
    EXPECT_EQ(nullptr, logic.FindCachedIcon(1));
    EXPECT_TRUE(icons::IsBitmapAlive(kept));
    EXPECT_EQ(kept, second->GetBitmap());

    CZenpaImage* third = logic.GetItemIcon(m_fake.Item(2), 48, TRUE);
    HBITMAP erased = third->GetBitmap();
    // FALSE deletes the bitmap too. The image that others still hold then has a null handle, not a
    // dead one that could be drawn.
    logic.EraseIconCache(2, FALSE);
    EXPECT_FALSE(icons::IsBitmapAlive(erased));
    EXPECT_EQ(nullptr, third->GetBitmap());

    CZenpaImage* fourth = logic.GetItemIcon(m_fake.Item(2), 48, TRUE);
    HBITMAP cleared = fourth->GetBitmap();
    // Clearing treats the bitmaps as an erase with FALSE does.
    logic.ClearIconCache();
    EXPECT_EQ(0u, logic.GetIconCacheSize());
    EXPECT_FALSE(icons::IsBitmapAlive(cleared));
    // Unknown ids change nothing.
    logic.EraseIconCache(77, FALSE);

    // The first image is listed twice because of the extra reference taken above.
    for (CZenpaImage* image : {first, first, second, third, fourth}) image->Release();
    // The erase with TRUE left this bitmap alive, so it is deleted here.
    DeleteObject(kept);
    DestroyIcon(icon);
}

TEST_F(LogicAppIconTest, FolderWindowOpensOnlyWhenTheFactoryGivesIt) {
    NotifyRecorder notes({L"OnSetPoint", L"OnShowFolder", L"OnSetEdit"});
    CLogicApp logic(&m_view);
    // A made-up handle, standing for the panel's window.
    HWND panelHwnd = reinterpret_cast<HWND>(0x1234);
    {
        StandInWnd panel(L"ZQOrvaneWnd", panelHwnd);
        // The folder window's row builds nothing yet: nothing opens.
        logic.ShowFolderWnd(5, TRUE, 100, 200);
        EXPECT_TRUE(notes.entries.empty());
        EXPECT_EQ(nullptr, GetWndMgr()->FindWnd(L"ZQFloderWnd"));

        // Once a window of this name is registered, the same call goes through.
        StandInWnd folder(L"ZQFloderWnd", nullptr);
        logic.ShowFolderWnd(5, TRUE, 100, 200);
    }
    // The order counts: the window is told its place first, then which folder to show, then
    // whether it is in edit mode. The values are the arguments of the call: (100, 200), 5 and
    // TRUE.
    ASSERT_EQ((std::vector<std::wstring>{L"OnSetPoint", L"OnShowFolder", L"OnSetEdit"}),
              notes.Names());
    EXPECT_EQ(100, notes.entries[0].point.x);
    EXPECT_EQ(200, notes.entries[0].point.y);
    EXPECT_EQ(5, notes.entries[1].param);
    EXPECT_EQ(1, notes.entries[2].pointed);
}

TEST_F(LogicAppIconTest, FireAddAppFiresOnAddApp) {
    NotifyRecorder notes({L"OnAddApp"});
    CLogicApp logic(&m_view);
    EXPECT_EQ(1, logic.FireAddApp());
    EXPECT_EQ(1, notes.Count(L"OnAddApp"));
}

}  // namespace
