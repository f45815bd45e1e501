/*
 * Verifies drawables pixel by pixel: images in their draw types, icons, brushes, digits cut from a
 * strip, package images and rotation. Source bitmaps carry their own coordinates in their colours,
 * and the canvas starts out filled with a sentinel colour the sources never contain. A mapping
 * then says, for a canvas pixel, which source pixel belongs there or that nothing was drawn, so
 * shifted, scaled and stray drawing all show up. Most draw tests run with both 24 and 32 bit
 * bitmaps, because only the latter carry per-pixel alpha.
 */
#include <gtest/gtest.h>

#include <functional>

#include "builder/ClassRegistry.h"
#include "draw/XBrush.h"
#include "draw/XImgNum.h"
#include "draw/ZenpaImage.h"
#include "fixtures/Canvas.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/PackageWriter.h"
#include "resource/ResourcePackage.h"

using namespace fixtures;

namespace {

constexpr uint32_t kSentinel = 0x00030201;  // red 3 never occurs in a source

// Source pixel (x, y): blue x, green y, red 0x80, opaque.
uint32_t Src(int x, int y) {
    // Pixel (3, 2), for example, is 0xFF800203.
    return 0xFF800000u | uint32_t(y) << 8 | uint32_t(x);
}
uint32_t SrcRgb(int x, int y) {
    // Drops the alpha byte, since the canvas is compared by colour alone.
    return Src(x, y) & 0xFFFFFF;
}

// Holds one reference for the length of a scope, so the drawable is released even when an ASSERT
// leaves the test early.
template <class T>
struct Ref {
    T* p;
    Ref() : p(new T) { p->AddRef(); }
    ~Ref() { p->Release(); }
    T* operator->() const { return p; }
};

// Every canvas pixel is either the source pixel that `expected` names or
// the sentinel (expected returns false).
using Mapping = std::function<bool(int x, int y, int* sx, int* sy)>;

// Visits the whole canvas, so drawing outside the destination fails as surely as a wrong pixel
// inside it. Only the first five mismatches are reported, to keep one shifted image from flooding
// the output.
void ExpectCanvas(const Canvas& canvas, const Mapping& expected) {
    int failures = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            int sx = 0, sy = 0;
            uint32_t want = expected(x, y, &sx, &sy) ? SrcRgb(sx, sy) : kSentinel;
            if (canvas.Rgb(x, y) != want && failures++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << canvas.Rgb(x, y)
                              << " not " << want;
        }
}

// An all-zero cut stands for no cut. The mapping returns whether a canvas pixel is drawn and, if
// so, writes its source position.
struct DrawCase {
    const char* label;
    int srcW, srcH;
    int type;
    RECT cut, tile;
    POINT offset;
    RECT dest;
    Mapping expected;
};

// The upper bound is excluded, as with the right and bottom of a RECT.
bool Inside(int v, int lo, int hi) {
    return v >= lo && v < hi;
}

// Holds the draw types and sizes whose result is an exact copy of source pixels. Stretching mixes
// pixels and is tested apart from these.
const std::vector<DrawCase>& ExactCases() {
    static const std::vector<DrawCase> cases = {
        {"type 0 smaller destination shows the top-left part",
         10,
         8,
         0,
         {},
         {},
         {},
         {5, 5, 9, 8},
         [](int x, int y, int* sx, int* sy) {
             *sx = x - 5, *sy = y - 5;
             // The destination is 4 x 3, so canvas (5, 5) to (8, 7) show source (0, 0) to (3, 2).
             return Inside(x, 5, 9) && Inside(y, 5, 8);
         }},
        {"type 0 larger destination is not scaled",
         10,
         8,
         0,
         {},
         {},
         {},
         {5, 5, 40, 30},
         [](int x, int y, int* sx, int* sy) {
             *sx = x - 5, *sy = y - 5;
             // The 10 x 8 image ends at 15 and 13, although the destination goes on to 40 and 30.
             return Inside(x, 5, 15) && Inside(y, 5, 13);
         }},
        {"type 0 with a cut rectangle",
         10,
         8,
         0,
         {2, 1, 6, 5},
         {},
         {},
         {0, 0, 40, 30},
         [](int x, int y, int* sx, int* sy) {
             *sx = x + 2, *sy = y + 1;
             // The cut is 4 x 4, and canvas (3, 3) shows source (5, 4).
             return x < 4 && y < 4;
         }},
        {"type 2 at source size reproduces the image",
         12,
         12,
         2,
         {},
         {4, 4, 8, 8},
         {},
         {3, 3, 15, 15},
         [](int x, int y, int* sx, int* sy) {
             *sx = x - 3, *sy = y - 3;
             // At 12 x 12 the middle is exactly one 4 x 4 tile, so nothing repeats.
             return Inside(x, 3, 15) && Inside(y, 3, 15);
         }},
        {"type 2 wider destination tiles the middle",
         12,
         12,
         2,
         {},
         {4, 4, 8, 8},
         {},
         {0, 0, 22, 12},
         [](int x, int y, int* sx, int* sy) {
             *sy = y;
             *sx = x < 4 ? x : x >= 18 ? x - 10 : 4 + (x - 4) % 4;
             // The side columns take 4 each, leaving 14 for the middle: source columns 4 to 7 run
             // three and a half times. At x = 17 that gives 4 + 13 % 4 = 5, and at x = 18 the
             // right column starts with source column 8.
             return x < 22 && y < 12;
         }},
        {"type 2 narrower than both side columns",
         12,
         12,
         2,
         {},
         {4, 4, 8, 8},
         {},
         {0, 0, 6, 12},
         [](int x, int y, int* sx, int* sy) {
             *sy = y;
             *sx = x < 4 ? x : 8 + (x - 4);  // the right column's left part
             // The left column takes 4 of the 6 pixels; the last two show source columns 8 and 9.
             return x < 6 && y < 12;
         }},
        {"type 5 tiles and cuts the last tiles",
         3,
         2,
         5,
         {},
         {},
         {},
         {1, 1, 11, 6},
         [](int x, int y, int* sx, int* sy) {
             *sx = (x - 1) % 3, *sy = (y - 1) % 2;
             // Ten pixels across hold three whole tiles and one column of a fourth; five down hold
             // two tiles and one row.
             return Inside(x, 1, 11) && Inside(y, 1, 6);
         }},
        {"type 6 centres: 10 wide in 15 wide at L + 2",
         10,
         4,
         6,
         {},
         {},
         {},
         {0, 0, 15, 10},
         [](int x, int y, int* sx, int* sy) {
             *sx = x - 2, *sy = y - 3;
             // The margins are (15 - 10) / 2 = 2, rounded down, and (10 - 4) / 2 = 3.
             return Inside(x, 2, 12) && Inside(y, 3, 7);
         }},
        {"type 6 with an offset may leave the destination",
         10,
         4,
         6,
         {},
         {},
         {7, -2},
         {0, 0, 15, 10},
         [](int x, int y, int* sx, int* sy) {
             *sx = x - 9, *sy = y - 1;
             // The offset moves the centred corner from (2, 3) to (9, 1), so the image runs to 19,
             // past the destination's right edge at 15.
             return Inside(x, 9, 19) && Inside(y, 1, 5);
         }},
        {"type 7 repeats to L + 90 for 30 in 70",
         30,
         4,
         7,
         {},
         {10, 0, 20, 4},
         {},
         {0, 0, 70, 4},
         [](int x, int y, int* sx, int* sy) {
             *sx = x % 30, *sy = y;
             // Two copies reach 60. The third begins inside the 70 pixels and is drawn whole, to
             // 90.
             return x < 90 && y < 4;
         }},
    };
    return cases;
}

void Configure(CZenpaImage* image, const DrawCase& c, int bits) {
    image->SetBitmap(MakeBitmap(c.srcW, c.srcH, bits, Src));
    image->SetDrawType(c.type);
    // The cut is set only when the case has one, so the other cases keep the image's default.
    if (c.cut.right || c.cut.bottom)
        image->SetCutRect(c.cut.left, c.cut.top, c.cut.right, c.cut.bottom);
    image->SetTileRect(c.tile.left, c.tile.top, c.tile.right, c.tile.bottom);
    image->SetOffset(c.offset.x, c.offset.y);
}

}  // namespace

TEST(Drawables, DrawTypesCopyExactPixels) {
    // The source is opaque, so blending the 32 bit bitmap must give the same pixels as copying the
    // 24 bit one.
    for (int bits : {24, 32}) {
        for (const DrawCase& c : ExactCases()) {
            SCOPED_TRACE(testing::Message() << c.label << ", " << bits << " bits");
            Ref<CZenpaImage> image;
            Configure(image.p, c, bits);
            EXPECT_EQ(bits == 32, image->HasPerPixelAlpha());
            // Larger than any of the cases reaches, which leaves room to notice drawing beyond the
            // edges.
            Canvas canvas(100, 32, kSentinel);
            EXPECT_EQ(S_OK, image->Draw(canvas.Dc(), c.dest.left, c.dest.top, c.dest.right,
                                        c.dest.bottom));
            ExpectCanvas(canvas, c.expected);
        }
    }
}

TEST(Drawables, StretchedTypesKeepTheirParts) {
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        // Type 1: a uniform source stretched covers exactly the destination.
        Ref<CZenpaImage> uniform;
        // Stretching one colour cannot produce another, so even a scaled result can be compared
        // exactly.
        uniform->SetBitmap(MakeBitmap(4, 4, bits, [](int, int) { return Src(9, 9); }));
        uniform->SetDrawType(1);
        Canvas c1(30, 30, kSentinel);
        uniform->Draw(c1.Dc(), 2, 3, 22, 13);
        ExpectCanvas(c1, [](int x, int y, int* sx, int* sy) {
            *sx = *sy = 9;
            return Inside(x, 2, 22) && Inside(y, 3, 13);
        });

        // Type 3: the side columns are copied, the middle stretched in x only.
        Ref<CZenpaImage> three;
        // With the middle at columns 4 to 8, a 20 pixel destination keeps 4 columns on each side.
        // Source columns 8 to 11 land on 16 to 19, and the middle 4 are stretched over 12.
        three->SetBitmap(MakeBitmap(12, 4, bits, Src));
        three->SetDrawType(3);
        three->SetTileRect(4, 0, 8, 4);
        Canvas c3(30, 8, kSentinel);
        three->Draw(c3.Dc(), 0, 0, 20, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) EXPECT_EQ(SrcRgb(x, y), c3.Rgb(x, y));
            for (int x = 16; x < 20; ++x) EXPECT_EQ(SrcRgb(x - 8, y), c3.Rgb(x, y));
            // Blue carries x, which the stretch alters, so it is masked out. Red and green must
            // still be exact: row 2 gives 0x800200.
            for (int x = 4; x < 16; ++x)
                EXPECT_EQ(uint32_t(0x800000 | y << 8), c3.Rgb(x, y) & 0xFFFF00);
        }
        // These two pixels lie just past the right and the bottom edge of the destination.
        EXPECT_EQ(kSentinel, c3.Rgb(20, 0));
        EXPECT_EQ(kSentinel, c3.Rgb(0, 4));

        // Type 4: the same, stacked.
        Ref<CZenpaImage> four;
        four->SetBitmap(MakeBitmap(4, 12, bits, Src));
        four->SetDrawType(4);
        four->SetTileRect(0, 4, 4, 8);
        Canvas c4(8, 30, kSentinel);
        four->Draw(c4.Dc(), 0, 0, 4, 20);
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) EXPECT_EQ(SrcRgb(x, y), c4.Rgb(x, y));
            for (int y = 16; y < 20; ++y) EXPECT_EQ(SrcRgb(x, y - 8), c4.Rgb(x, y));
            // Here green carries the stretched y and is masked out, while red and blue must match.
            for (int y = 4; y < 16; ++y) EXPECT_EQ(uint32_t(0x800000 | x), c4.Rgb(x, y) & 0xFF00FF);
        }
        EXPECT_EQ(kSentinel, c4.Rgb(0, 20));
    }
}

// Covers sources with no usable area and unknown draw types. Returning at all is part of the
// check: a tiling loop that advances by a zero or negative width would never reach the far edge.
TEST(Drawables, DegenerateSourcesDrawNothingAndEnd) {
    struct {
        const char* label;
        int type;
        RECT cut;
    } cases[] = {{"type 7, zero-width cut", 7, {5, 0, 5, 8}},
                 {"type 7, cut with right < left", 7, {9, 0, 2, 8}},
                 {"type 5, zero-height cut", 5, {0, 4, 8, 4}},
                 {"type 5, cut with bottom < top", 5, {0, 6, 8, 1}},
                 {"type 2, cut with right < left", 2, {9, 0, 2, 8}},
                 {"type 8 is no draw type", 8, {0, 0, 0, 0}},
                 {"type -1 is no draw type", -1, {0, 0, 0, 0}}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        Ref<CZenpaImage> image;
        image->SetBitmap(MakeBitmap(10, 8, 24, Src));
        image->SetDrawType(c.type);
        if (c.cut.left || c.cut.top || c.cut.right || c.cut.bottom)
            image->SetCutRect(c.cut.left, c.cut.top, c.cut.right, c.cut.bottom);
        Canvas canvas(60, 20, kSentinel);
        // Having nothing to draw counts as success, not as an error.
        EXPECT_EQ(S_OK, image->Draw(canvas.Dc(), 0, 0, 60, 20));
        ExpectCanvas(canvas, [](int, int, int*, int*) { return false; });
    }
    // Without a bitmap every type draws nothing.
    for (int type = 0; type < 8; ++type) {
        Ref<CZenpaImage> empty;
        empty->SetDrawType(type);
        Canvas canvas(20, 20, kSentinel);
        empty->Draw(canvas.Dc(), 0, 0, 20, 20);
        ExpectCanvas(canvas, [](int, int, int*, int*) { return false; });
    }
}

// Premultiplied means the source colour is added as it is and only the background is scaled: 64 +
// 255 * (255 - 128) / 255 = 191. The tolerance of 2 allows for rounding.
TEST(Drawables, PerPixelAlphaBlendsPremultiplied) {
    Ref<CZenpaImage> image;
    // Half-transparent grey, premultiplied: 64 of 128.
    image->SetBitmap(MakeBitmap(4, 4, 32, [](int, int) { return 0x80404040u; }));
    Canvas canvas(8, 8, 0xFFFFFFFF);
    image->Draw(canvas.Dc(), 0, 0, 8, 8);
    EXPECT_NEAR(64 + 127, int(canvas.At(1, 1) & 0xFF), 2);
    // This pixel lies beyond the 4 x 4 image, which is not scaled to the 8 x 8 destination.
    EXPECT_EQ(0xFFFFFFFFu, canvas.At(5, 5));
}

TEST(Drawables, IconsGetOpaqueAlpha) {
    // 16 x 16: left half red and opaque, right half transparent.
    HBITMAP color = MakeBitmap(16, 16, 24, [](int x, int) { return x < 8 ? 0x00FF0000u : 0u; });
    // A mask row is 16 pixels at one bit each, so two bytes. A set bit over a black colour pixel
    // leaves the background showing.
    std::vector<uint8_t> maskBits(16 * 2);
    for (int y = 0; y < 16; ++y) maskBits[y * 2 + 1] = 0xFF;  // right byte: transparent
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskBits.data());
    ICONINFO info = {TRUE, 8, 8, mask, color};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(nullptr, icon);

    // Type 0 puts the icon at (2, 2). Type 6 centres 16 in 20, which puts it at (4, 4). In both,
    // canvas (4, 4) falls in the red half and (14, 4) in the transparent half.
    for (int type : {0, 6}) {
        SCOPED_TRACE(type);
        Ref<CZenpaImage> image;
        image->SetIcon(icon);
        image->SetDrawType(type);
        int w = 0, h = 0;
        image->GetSize(&w, &h);
        EXPECT_EQ(16, w);
        EXPECT_EQ(16, h);
        Canvas canvas(40, 40, kSentinel);  // alpha 0 everywhere
        image->Draw(canvas.Dc(), 2, 2, type == 6 ? 22 : 40, type == 6 ? 22 : 40);
        // The canvas had alpha 0 here, so the full alpha must come from drawing the icon.
        EXPECT_EQ(0xFFFF0000u, canvas.At(4, 4));
        EXPECT_EQ(kSentinel, canvas.At(14, 4));
        EXPECT_EQ(kSentinel, canvas.At(30, 30));
    }
    Ref<CZenpaImage> stretched;
    stretched->SetIcon(icon);
    // Of the draw types, 0 and 6 show an icon; type 1 leaves the canvas untouched.
    stretched->SetDrawType(1);
    Canvas canvas(20, 20, kSentinel);
    stretched->Draw(canvas.Dc(), 0, 0, 20, 20);
    ExpectCanvas(canvas, [](int, int, int*, int*) { return false; });
    // The icon has served several images in turn and is still the test's to destroy.
    // CreateIconIndirect copied the two bitmaps, so they are deleted separately.
    DestroyIcon(icon);
    DeleteObject(mask);
    DeleteObject(color);
}

TEST(Drawables, AttributesAndClassIds) {
    Ref<CZenpaImage> image;
    XAttributeMap a;
    a.SetText("DrawType", L"2");
    a.SetText("CutRect", L"1,2,30,40");
    a.SetText("TileRect", L"5,6,1,2");
    a.SetText("Offset", L"3,-4");
    // A file that cannot be loaded does not make SetAttribute fail, whereas calling LoadFile
    // directly reports E_INVALIDARG.
    a.SetText("File", L"\\no\\such.png");
    EXPECT_EQ(S_OK, image->SetAttribute(&a));
    EXPECT_EQ(2, image->GetDrawType());
    RECT cut = image->GetCutRect(), tile = image->GetTileRect();
    EXPECT_EQ(30, cut.right);
    EXPECT_EQ(5, tile.right);  // right left of left moves to the left edge
    // The given bottom of 2 lies above the top of 6 and is raised to it, just as the right edge
    // was moved to 5.
    EXPECT_EQ(6, tile.bottom);
    int w = 0, h = 0;
    image->GetSize(&w, &h);
    // No bitmap is loaded, so the size comes from the cut alone: 30 - 1 and 40 - 2.
    EXPECT_EQ(29, w);
    EXPECT_EQ(38, h);
    EXPECT_EQ(E_FAIL, image->SetAttribute(nullptr));
    EXPECT_EQ(E_INVALIDARG, image->LoadFile(L"\\no\\such.png"));

    for (const GUID& id :
         {CZenpaImage::ClassId, CBaseImage::ClassId, CXDraw::ClassId, CXElement::ClassId}) {
        IUnknown* out = nullptr;
        EXPECT_EQ(S_OK, image->QueryInterface(id, reinterpret_cast<void**>(&out)));
        if (out) out->Release();
    }
    Ref<CXBrush> brush;
    void* out = nullptr;
    // A brush is a drawable but no image, so it refuses the image base class.
    EXPECT_NE(S_OK, brush->QueryInterface(CBaseImage::ClassId, &out));
    EXPECT_EQ(S_OK, brush->QueryInterface(CXDraw::ClassId, &out));
    static_cast<CXDraw*>(out)->Release();
}

TEST(Drawables, LoadFileTakesTheCachedBitmap) {
    TempDir dir;
    std::string png = MakePng(6, 2, std::vector<Bgra>(12, Bgra{0, 0, 255, 255}));
    // The archive is written as D.uiz but opened as D, without the extension.
    WriteBytes(dir.File(L"D.uiz"), BuildZip({{"a.png", png}}).bytes);
    const std::wstring name = L"DrawablesLoad" + std::to_wstring(GetCurrentProcessId());
    ASSERT_EQ(S_OK, GetResourcePackage(name.c_str())->Open(dir.File(L"D").c_str()));

    Ref<CZenpaImage> image;
    // The image finds its package by name, so this has to be set before the File attribute
    // triggers loading.
    image->SetPackageName(name.c_str());
    XAttributeMap a;
    a.SetText("File", L"\\a.png");
    image->SetAttribute(&a);
    HBITMAP cached = GetResourcePackage(name.c_str())->GetImage(L"\\a.png");
    ASSERT_NE(nullptr, cached);
    // Equal handles mean that the image borrows the package's bitmap and makes no copy.
    EXPECT_EQ(cached, image->GetBitmap());
    EXPECT_TRUE(image->HasPerPixelAlpha());
    int w = 0, h = 0;
    image->GetSize(&w, &h);
    EXPECT_EQ(6, w);
    EXPECT_EQ(2, h);
    Canvas canvas(10, 4, kSentinel);
    image->Draw(canvas.Dc(), 0, 0, 10, 4);
    EXPECT_EQ(0xFFFF0000u, canvas.At(5, 1));

    // A bitmap given later is the image's; the cached one stays alive.
    HBITMAP own = MakeBitmap(2, 2, 24, Src);
    image->SetBitmap(own);
    BITMAP bm;
    // GetObjectW returns 0 for a deleted bitmap, so this shows that replacing the borrowed handle
    // did not delete it.
    EXPECT_NE(0, GetObjectW(cached, sizeof bm, &bm));
    // SetBitmap takes ownership of what it is given, so the second call must delete the first
    // bitmap.
    image->SetBitmap(MakeBitmap(2, 2, 24, Src));
    EXPECT_EQ(0, GetObjectW(own, sizeof bm, &bm));  // replaced, so deleted
}

TEST(Drawables, BrushFillsWithItsFirstColour) {
    Ref<CXBrush> brush;
    Canvas canvas(10, 10, kSentinel);
    brush->Draw(canvas.Dc(), 2, 2, 5, 5);
    EXPECT_EQ(uint32_t(0x6BC789), canvas.Rgb(3, 3));  // RGB(107, 199, 137) as B, G, R
    EXPECT_EQ(kSentinel, canvas.Rgb(5, 5));
    // The first Draw has fixed the colour, so this change has no effect on the next one. The red
    // brush below gets its colour before it is first drawn.
    brush->SetColor(RGB(1, 2, 3));
    brush->Draw(canvas.Dc(), 6, 6, 8, 8);
    EXPECT_EQ(uint32_t(0x6BC789), canvas.Rgb(7, 7));

    Ref<CXBrush> red;
    XAttributeMap a;
    a.SetText("Color", L"255,0,0");
    red->SetAttribute(&a);
    red->Draw(canvas.Dc(), 0, 0, 1, 1);
    EXPECT_EQ(0xFF0000u, canvas.Rgb(0, 0));
}

TEST(Drawables, DigitCutFromItsStrip) {
    Ref<CXImgNum> digit;
    // Starting from -1 shows that GetSize writes zeros even while there is no strip.
    int w = -1, h = -1;
    digit->GetSize(&w, &h);
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
    Canvas empty(4, 4, kSentinel);
    digit->Draw(empty.Dc(), 0, 0, 4, 4);
    EXPECT_EQ(kSentinel, empty.Rgb(0, 0));

    CZenpaImage* strip = new CZenpaImage;
    strip->SetBitmap(MakeBitmap(200, 20, 24, Src));
    XAttributeMap a;
    a.SetText("Num", L"3");
    a["Image"].SetObject(strip);
    digit->SetAttribute(&a);
    // The strip holds ten digits side by side: 200 / 10 = 20 pixels each, so digit 3 starts at
    // column 60.
    digit->GetSize(&w, &h);
    EXPECT_EQ(20, w);
    EXPECT_EQ(20, h);
    Canvas canvas(40, 30, kSentinel);
    digit->Draw(canvas.Dc(), 0, 0, 40, 30);
    ExpectCanvas(canvas, [](int x, int y, int* sx, int* sy) {
        *sx = x + 60, *sy = y;
        return x < 20 && y < 20;
    });
    digit->SetNum(12);  // stored, cuts nothing
    EXPECT_EQ(12, digit->GetNum());
    // Wipes the earlier digit, so the next check sees only what is drawn after the number became
    // 12.
    canvas.Fill(kSentinel);
    digit->Draw(canvas.Dc(), 0, 0, 40, 30);
    // Since 12 picks no digit, the previous cut stays in place and the 3 is drawn again.
    EXPECT_EQ(SrcRgb(60, 0), canvas.Rgb(0, 0));
    digit->SetNum(9);
    digit->Draw(canvas.Dc(), 0, 0, 40, 30);
    // Digit 9 is the last cell of the strip, starting at 9 * 20 = 180.
    EXPECT_EQ(SrcRgb(180, 5), canvas.Rgb(0, 5));
}

TEST(Drawables, RegisteredByClassName) {
    for (const char* name : {"CZenpaImage", "CXBrush", "CXImgNum"}) {
        CXElement* element = nullptr;
        ASSERT_EQ(S_OK, CreateElementByClassName(name, &element, nullptr, L"")) << name;
        ASSERT_NE(nullptr, element);
        CXDraw* drawable = QueryElement<CXDraw>(element);
        EXPECT_NE(nullptr, drawable) << name;
        // QueryElement added a reference besides the one from creation, so both are given back.
        if (drawable) drawable->Release();
        element->Release();
    }
}

TEST(Drawables, RotationWithoutAnglesRedrawsTheImage) {
    Ref<CZenpaImage> none;
    // There is no bitmap to rotate yet.
    EXPECT_EQ(E_FAIL, none->Rotate3D(0, 0, 0));

    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        Ref<CZenpaImage> image;
        image->SetBitmap(MakeBitmap(7, 5, bits, Src));
        // Zero angles run through the rotation but must leave the pixels where they were, which
        // allows an exact comparison.
        ASSERT_EQ(S_OK, image->Rotate3D(0, 0, 0));
        Canvas canvas(20, 12, kSentinel);
        image->Draw(canvas.Dc(), 3, 2, 20, 12);
        ExpectCanvas(canvas, [](int x, int y, int* sx, int* sy) {
            *sx = x - 3, *sy = y - 2;
            return Inside(x, 3, 10) && Inside(y, 2, 7);
        });
    }
    // A half turn about z puts the points at negative coordinates: the box
    // grows to hold them and they are drawn from (L, T) within its size.
    Ref<CZenpaImage> turned;
    // After a half turn the 4 x 3 image may cover one more pixel each way, so drawing is accepted
    // within 5 x 4 pixels from (2, 2).
    turned->SetBitmap(MakeBitmap(4, 3, 24, Src));
    ASSERT_EQ(S_OK, turned->Rotate3D(0, 0, 3.14159265f));
    Canvas canvas(20, 12, kSentinel);
    turned->Draw(canvas.Dc(), 2, 2, 20, 12);
    int drawn = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Rgb(x, y) == kSentinel) continue;
            EXPECT_TRUE(Inside(x, 2, 7) && Inside(y, 2, 6)) << x << "," << y;
            // Counts only pixels with the source's red of 0x80, so filler in the enlarged box does
            // not count as image.
            drawn += (canvas.Rgb(x, y) & 0xFF0000) == 0x800000;
        }
    // Rounding may lose or merge some of the 12 source pixels, so the test asks for at least 8.
    EXPECT_GE(drawn, 8);
}
