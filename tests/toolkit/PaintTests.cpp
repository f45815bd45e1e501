/*
 * Paints frames into an in-memory canvas and checks single pixels, which covers the tree painter,
 * alpha and outlines, cached painting, background brushes, the default font and text measuring.
 * Most tests build frames, lay them out and paint them over a canvas filled with a known value, so
 * a pixel that kept the value was not touched. Frames are reference counted: a test holds the root
 * by AddRef and Release, and children go with their parent.
 */
#include <gtest/gtest.h>

#include <string>

#include "draw/XBrush.h"
#include "fixtures/Canvas.h"
#include "frame/XFrame.h"
#include "paint/DefaultFont.h"
#include "paint/PaintTree.h"
#include "paint/QuickPaintFrame.h"

using fixtures::Canvas;

namespace {

const uint32_t kSentinel = 0xFF102030;

// A frame that paints a solid colour (as a brush background would).
struct Solid : CXFrame {
    explicit Solid(COLORREF color) : color(color) {}
    HRESULT Paint(HDC hdc, int l, int t, int r, int b) override {
        // Leaves before the counter is raised, so paints counts only calls that drew something.
        if (IsSuppressDraw()) return S_OK;
        ++paints;
        HBRUSH brush = CreateSolidBrush(color);
        RECT rc = {l, t, r, b};
        FillRect(hdc, &rc, brush);
        DeleteObject(brush);
        return S_OK;
    }
    COLORREF color;
    int paints = 0;
};

// DIB pixels are 0x00RRGGBB; COLORREF is 0x00BBGGRR.
DWORD Pixel(COLORREF c) {
    // Swaps red and blue: RGB(200, 10, 10) is 0x000A0AC8 as a COLORREF and 0x00C80A0A as a pixel.
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Owns one reference to the root. The root has no parent to pass visibility down to it, so it is
// told directly that its parent is visible.
struct Tree {
    Tree() : root(new Solid(RGB(0, 0, 255))) {
        root->AddRef();
        root->SetParentVisible(TRUE);
    }
    ~Tree() { root->Release(); }
    // The rect is relative to the parent. The returned pointer carries no reference of its own and
    // is good only while the tree lives. Layout has to be called on the root after the last Add
    // and before painting.
    Solid* Add(CXFrame* parent, COLORREF color, RECT rc) {
        Solid* f = new Solid(color);
        f->SetRect(rc.left, rc.top, rc.right, rc.bottom);
        parent->AppendFrame(f);
        return f;
    }
    Solid* root;
};

TEST(PaintTest, Create32BitDIBIsBottomUp32Bpp) {
    HBITMAP bmp = Create32BitDIB(37, 11);
    ASSERT_NE(nullptr, bmp);
    DIBSECTION ds = {};
    // GetObjectW fills a whole DIBSECTION only for a DIB section; for another bitmap it returns a
    // smaller size. The positive height checked below is what marks the rows as bottom-up.
    ASSERT_EQ(static_cast<int>(sizeof(ds)), GetObjectW(bmp, sizeof(ds), &ds));
    EXPECT_EQ(37, ds.dsBmih.biWidth);
    EXPECT_EQ(11, ds.dsBmih.biHeight);
    EXPECT_EQ(32, ds.dsBmih.biBitCount);
    // What GDI draws on the top row lies in the last row of memory.
    Canvas canvas(bmp, fixtures::Rows::BottomUp, kSentinel);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT top = {0, 0, 37, 1};
    FillRect(canvas.Dc(), &top, red);
    DeleteObject(red);
    EXPECT_EQ(0xFF0000u, canvas.Rgb(0, 0));
    EXPECT_EQ(0xFF0000u, canvas.Rgb(36, 0));
    EXPECT_EQ(kSentinel, canvas.At(0, 1));
    EXPECT_EQ(nullptr, Create32BitDIB(0, 0));
}

TEST(PaintTest, TreeIsPaintedParentsFirstAndCutAtParentEdges) {
    Tree t;
    t.root->SetRect(0, 0, 40, 40);
    Solid* child = t.Add(t.root, RGB(255, 0, 0), {20, 20, 60, 60});  // beyond the root
    // Offsets add up: 20 + 5 to 20 + 10 puts this frame at 25 to 30 on the canvas, so it is probed
    // at 27. The child is probed at 39, the last pixel inside the root.
    Solid* grandchild = t.Add(child, RGB(0, 255, 0), {5, 5, 10, 10});
    t.root->Layout();
    Canvas canvas(80, 80, kSentinel);
    const RECT clip = {0, 0, 80, 80};
    EXPECT_EQ(S_OK, PaintElementTree(canvas.Dc(), t.root, 0, 0, &clip));
    EXPECT_EQ(Pixel(RGB(0, 0, 255)), canvas.Rgb(5, 5));
    EXPECT_EQ(Pixel(RGB(255, 0, 0)), canvas.Rgb(39, 39));
    EXPECT_EQ(Pixel(RGB(0, 255, 0)), canvas.Rgb(27, 27));
    EXPECT_EQ(kSentinel, canvas.At(45, 45));  // cut at the root's edge
    EXPECT_EQ(kSentinel, canvas.At(50, 10));

    // An offset moves everything; the clip cuts it.
    canvas.Fill(kSentinel);
    const RECT small = {0, 0, 30, 30};
    PaintElementTree(canvas.Dc(), t.root, 10, 10, &small);
    EXPECT_EQ(kSentinel, canvas.At(5, 5));
    EXPECT_EQ(Pixel(RGB(0, 0, 255)), canvas.Rgb(15, 15));
    // With the offset the root covers 10 to 50 and the child starts at 30, so this pixel lies in
    // both and only the clip, ending at 30, keeps it clear.
    EXPECT_EQ(kSentinel, canvas.At(35, 35));
    (void)grandchild;
    EXPECT_EQ(E_FAIL, PaintElementTree(canvas.Dc(), nullptr, 0, 0, &clip));
    EXPECT_EQ(E_FAIL, PaintElement(canvas.Dc(), nullptr, 0, 0, 1, 1, &clip));
}

TEST(PaintTest, InvisibleOrSuppressedFramesHideTheirSubtree) {
    Tree t;
    t.root->SetRect(0, 0, 40, 40);
    Solid* hidden = t.Add(t.root, RGB(255, 0, 0), {0, 0, 20, 20});
    Solid* under = t.Add(hidden, RGB(0, 255, 0), {0, 0, 10, 10});
    Solid* suppressed = t.Add(t.root, RGB(255, 255, 0), {20, 20, 40, 40});
    Solid* under2 = t.Add(suppressed, RGB(0, 255, 255), {0, 0, 10, 10});
    t.root->Layout();
    hidden->SetVisible(FALSE);
    suppressed->SetSuppressDraw(TRUE);
    Canvas canvas(40, 40, kSentinel);
    const RECT clip = {0, 0, 40, 40};
    PaintElementTree(canvas.Dc(), t.root, 0, 0, &clip);
    // The two inner frames are visible and not suppressed themselves; they stay at 0 because the
    // painter does not go below a parent that is hidden or suppressed.
    EXPECT_EQ(0, hidden->paints + under->paints + suppressed->paints + under2->paints);
    EXPECT_EQ(Pixel(RGB(0, 0, 255)), canvas.Rgb(5, 5));
    EXPECT_EQ(Pixel(RGB(0, 0, 255)), canvas.Rgb(25, 25));
}

TEST(PaintTest, AlphaDisabledDimmingAndBorderLine) {
    Canvas canvas(40, 40, kSentinel);
    canvas.Fill(0xFF000000);  // opaque black underneath
    Solid* f = new Solid(RGB(255, 255, 255));
    f->AddRef();
    f->SetParentVisible(TRUE);
    f->SetBorderColor(RGB(255, 0, 0));
    f->SetEnabled(FALSE);  // alpha 255 / 2 = 127: blended, no border line
    const RECT clip = {0, 0, 40, 40};
    PaintElement(canvas.Dc(), f, 0, 0, 20, 20, &clip);
    const DWORD dimmed = canvas.Rgb(10, 10);
    // White over black gives the alpha itself in each channel: 255 * 127 / 255 = 127. The
    // tolerance of 1 allows for rounding in the blend.
    EXPECT_NEAR(127, static_cast<int>(dimmed & 0xFF), 1);
    EXPECT_EQ(dimmed, canvas.Rgb(0, 0));  // no red outline at partial alpha

    canvas.Fill(0xFF000000);
    f->SetEnabled(TRUE);
    f->SetAlpha(64);
    PaintElement(canvas.Dc(), f, 0, 0, 20, 20, &clip);
    EXPECT_NEAR(64, static_cast<int>(canvas.Rgb(10, 10) & 0xFF), 1);

    // Fully opaque: painted as is, with a dotted outline in the border colour.
    canvas.Fill(0xFF000000);
    f->SetAlpha(255);
    PaintElement(canvas.Dc(), f, 0, 0, 20, 20, &clip);
    EXPECT_EQ(0xFFFFFFu, canvas.Rgb(10, 10));
    int red = 0;
    // Adds 1 for each red pixel of the top row. The bounds ask for some dots and some gaps without
    // fixing the pattern.
    for (int x = 0; x < 20; ++x) red += canvas.Rgb(x, 0) == 0xFF0000;
    EXPECT_GT(red, 3);
    EXPECT_LT(red, 20);  // dotted

    canvas.Fill(0xFF000000);
    // 0 is also the COLORREF of black, so a black outline cannot be asked for this way.
    f->SetBorderColor(0);
    PaintElement(canvas.Dc(), f, 0, 0, 20, 20, &clip);
    EXPECT_EQ(0xFFFFFFu, canvas.Rgb(0, 0));  // colour 0: no outline

    // The clip rect limits what one frame paints.
    canvas.Fill(kSentinel);
    const RECT half = {0, 0, 10, 40};
    PaintElement(canvas.Dc(), f, 0, 0, 20, 20, &half);
    EXPECT_EQ(kSentinel, canvas.At(15, 5));
    f->Release();
}

TEST(PaintTest, QuickPaintCacheHoldsTheSubtreeAtTheOrigin) {
    CQuickPaintFrame* quick = new CQuickPaintFrame;
    quick->AddRef();
    quick->SetParentVisible(TRUE);
    quick->SetRect(30, 30, 50, 50);
    CXFrame* child = new Solid(RGB(0, 255, 0));
    // The child gets no rect, so its size comes from docking. The green corners at 0 and 19 show
    // that it fills the 20 x 20 frame, and that the cache starts at its own origin and not at 30,
    // 30.
    child->SetDockType(4);
    quick->AppendFrame(child);
    quick->Layout();
    EXPECT_EQ(S_OK, quick->BuildCache());
    ASSERT_NE(nullptr, quick->GetCacheDC());
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(quick->GetCacheDC(), 0, 0));
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(quick->GetCacheDC(), 19, 19));
    EXPECT_EQ(S_OK, quick->FreeCache());
    EXPECT_EQ(nullptr, quick->GetCacheBitmap());
    Canvas canvas(10, 10, kSentinel);
    EXPECT_EQ(S_OK, quick->PaintCache(canvas.Dc()));  // no cache: nothing
    EXPECT_EQ(kSentinel, canvas.At(0, 0));
    // Built again so that the frame is destroyed while it still holds a cache.
    quick->BuildCache();
    quick->Release();  // frees the cache with the frame
}

TEST(PaintTest, BackgroundsPaintInOrder) {
    CXFrame* f = new CXFrame;
    f->AddRef();
    f->SetParentVisible(TRUE);
    f->SetRect(0, 0, 20, 20);
    f->Layout();
    CXBrush* first = new CXBrush;
    first->SetColor(RGB(200, 10, 10));
    f->SetBackground(first);
    Canvas canvas(20, 20, kSentinel);
    const RECT clip = {0, 0, 20, 20};
    PaintElementTree(canvas.Dc(), f, 0, 0, &clip);
    EXPECT_EQ(Pixel(RGB(200, 10, 10)), canvas.Rgb(10, 10));
    CXBrush* second = new CXBrush;
    second->SetColor(RGB(10, 200, 10));
    f->SetBackground2(second);  // painted over the first
    PaintElementTree(canvas.Dc(), f, 0, 0, &clip);
    EXPECT_EQ(Pixel(RGB(10, 200, 10)), canvas.Rgb(10, 10));
    f->SetSuppressDraw(TRUE);
    canvas.Fill(kSentinel);
    // Calls Paint directly, without the tree painter, to show that the frame itself honours the
    // suppress flag.
    f->Paint(canvas.Dc(), 0, 0, 20, 20);
    EXPECT_EQ(kSentinel, canvas.At(10, 10));
    f->Release();  // releases both brushes
}

TEST(PaintTest, DefaultFontAndMeasureText) {
    HFONT font = GetDefaultFont();
    ASSERT_NE(nullptr, font);
    // The same handle comes back on each call, so it is shared and a caller must not delete it.
    EXPECT_EQ(font, GetDefaultFont());
    LOGFONTW lf = {};
    GetObjectW(font, sizeof(lf), &lf);
    // A negative height asks for a character height of 12, without the internal leading that a
    // positive cell height includes.
    EXPECT_EQ(-12, lf.lfHeight);
    EXPECT_EQ(FW_NORMAL, lf.lfWeight);

    const SIZE one = MeasureText(font, L"W", 1);
    EXPECT_GT(one.cx, 0);
    EXPECT_GT(one.cy, 0);
    const std::wstring longText(200, L'W');
    const SIZE wide = MeasureText(font, longText.c_str(), static_cast<int>(longText.size()));
    EXPECT_GT(wide.cx, 500);  // a single line is reported at its full width
    EXPECT_EQ(one.cy, wide.cy);
    // The length decides, not the terminator: only two of the four characters are measured.
    const SIZE prefix = MeasureText(font, L"WWWW", 2);
    EXPECT_EQ(MeasureText(font, L"WW", 2).cx, prefix.cx);
}

}  // namespace
