/*
 * Checks CXFont and CXText against real GDI output: shared font handles, attributes, measuring and
 * the ways of putting text on a 32-bit bitmap. GDI can leave alpha 0 under the text it draws, so
 * the drawing tests look at the plain draw, the off-screen draw (SetSupportAlpha) and the repair
 * after a direct draw (SetFixAlpha). They draw on a Canvas and then scan its pixels, some with
 * ChangedBox or FindColours. The limits are mostly bounds instead of exact pixels, because glyph
 * shapes depend on the fonts installed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "builder/ClassRegistry.h"
#include "draw/XBrush.h"
#include "fixtures/Canvas.h"
#include "resource/ResourcePackage.h"
#include "text/XText.h"

using namespace fixtures;

namespace {

// Creates an element and holds one reference to it for the scope. Must not be copied, since the
// copy would release that reference again.
template <class T>
struct Ref {
    T* p;
    Ref() : p(new T) { p->AddRef(); }
    ~Ref() { p->Release(); }
    T* operator->() const { return p; }
};

// Reads back the description the handle was created from, which need not name the face GDI really
// draws with.
LOGFONTW LogFontOf(HFONT font) {
    LOGFONTW lf = {};
    GetObjectW(font, sizeof lf, &lf);
    return lf;
}

const wchar_t kSong[] = L"\x5B8B\x4F53";  // 宋体

// Starts inside out, so that the first pixel sets all four edges through min and max. right and
// bottom lie one past the last pixel. Without a hit, changed stays 0 and the edges mean nothing.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, changed = 0;
};

// The bounding box of the pixels that differ from `fill`.
Box ChangedBox(const Canvas& canvas, uint32_t fill) {
    Box box;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.At(x, y) != fill) {
                ++box.changed;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

}  // namespace

TEST(Fonts, SameDescriptionSharesOneHandle) {
    Ref<CXFont> a, b;
    a->SetFontName(kSong);
    b->SetFontName(kSong);
    // The key joins the face, the height and two flags, the first of them for bold, as the key
    // ending in _-20_1_0 in the next test shows. Fonts with equal keys share a handle.
    EXPECT_EQ(std::wstring(kSong) + L"_-12_0_0", a->CacheKey());
    HFONT ha = a->GetHFONT();
    ASSERT_NE(nullptr, ha);
    EXPECT_EQ(ha, b->GetHFONT());
    // The handle is found in the resource package under the key, which is how two separate font
    // objects arrive at the same one.
    EXPECT_EQ(ha, GetResourcePackage(L"")->FindHandle(a->CacheKey()));
    LOGFONTW lf = LogFontOf(ha);
    // In a LOGFONT a negative height asks for the character height, a positive one for the height
    // of the whole cell.
    EXPECT_EQ(-12, lf.lfHeight);
    EXPECT_EQ(FW_NORMAL, lf.lfWeight);

    b->SetBold(true);
    HFONT bold = b->GetHFONT();
    EXPECT_NE(ha, bold);
    EXPECT_EQ(FW_BOLD, LogFontOf(bold).lfWeight);
    EXPECT_EQ(OBJ_FONT, DWORD(GetObjectType(ha)));  // the old handle stays alive
    b->SetUnderline(true);
    EXPECT_TRUE(LogFontOf(b->GetHFONT()).lfUnderline);
}

TEST(Fonts, LongFaceIsCutInTheFontOnly) {
    // A LOGFONT has room for 32 characters of face name including the terminator, so 31 of these
    // 40 reach the font. The key keeps all 40, so long names that differ only near the end still
    // get different keys.
    const std::wstring face(40, L'F');
    Ref<CXFont> font;
    XAttributeMap a;
    a.SetText("FontName", face);
    a.SetText("Size", L"-20");
    a.SetText("Bold", L"true");
    a.SetText("Underline", L"TRUE");  // only "true" is true
    EXPECT_EQ(S_OK, font->SetAttribute(&a));
    EXPECT_EQ(face + L"_-20_1_0", font->CacheKey());
    LOGFONTW lf = LogFontOf(font->GetHFONT());
    EXPECT_EQ(std::wstring(31, L'F'), std::wstring(lf.lfFaceName));
    EXPECT_EQ(-20, lf.lfHeight);
    EXPECT_EQ(E_FAIL, font->SetAttribute(nullptr));
}

TEST(Texts, FontAttributesActOnTheCurrentFont) {
    Ref<CXText> text;
    CXFont* own = text->GetFont();
    XAttributeMap a;
    a.SetText("Size", L"-14");
    a.SetText("Bold", L"true");
    a.SetText("Text", L"Hello");
    a.SetText("Color", L"10,20,30");
    a.SetText("Format", L"37");
    EXPECT_EQ(S_OK, text->SetAttribute(&a));
    EXPECT_EQ(own, text->GetFont());  // changed, not replaced
    LOGFONTW lf = LogFontOf(own->GetHFONT());
    EXPECT_EQ(-14, lf.lfHeight);
    EXPECT_EQ(FW_BOLD, lf.lfWeight);
    EXPECT_EQ(L"Hello", text->Text());
    EXPECT_EQ(RGB(10, 20, 30), text->GetColor());
    EXPECT_EQ(37u, text->GetFormat());

    // A font given in the same map takes the size and the weight.
    CXFont* given = new CXFont;
    XAttributeMap b;
    // The test takes no reference on the font; the checks below rely on the text keeping what it
    // was given.
    b["Font"].SetObject(given);
    b.SetText("Size", L"-18");
    b.SetText("Underline", L"true");
    text->SetAttribute(&b);
    EXPECT_EQ(given, text->GetFont());
    EXPECT_EQ(-18, given->GetHeight());
    EXPECT_TRUE(given->IsUnderline());
}

TEST(Texts, FontAttributesWithoutAFontDoNotCrash) {
    Ref<CXText> text;
    CXBrush* notAFont = new CXBrush;
    XAttributeMap a;
    // An element of the wrong class in place of a font leaves the text with no font at all, rather
    // than with the one it had. The other font attributes in the map then have nothing to act on.
    a["Font"].SetObject(notAFont);
    a.SetText("Bold", L"true");
    a.SetText("Underline", L"true");
    a.SetText("Size", L"-30");
    a.SetText("Text", L"Still drawn");
    EXPECT_EQ(S_OK, text->SetAttribute(&a));
    EXPECT_EQ(nullptr, text->GetFont());
    EXPECT_EQ(S_OK, text->SetAttribute(&a));  // again, now starting without font

    int w = 0, h = 0;
    text->MeasureText(&w, &h);
    EXPECT_GT(w, 0);
    Canvas canvas(200, 40, 0xFFFFFFFF);
    text->Draw(canvas.Dc(), 0, 0, 200, 40);
    EXPECT_GT(ChangedBox(canvas, 0xFFFFFFFF).changed, 0);  // the default font drew it
}

TEST(Texts, MeasuresInTheBoxOfItsFormat) {
    Ref<CXText> text;
    text->SetText(L"word word word word word word word word");
    int w1 = 0, h1 = 0;
    text->MeasureText(&w1, &h1);
    EXPECT_GT(w1, 0);
    // Without a multiline width the text is measured in a box of 500 x 50, which bounds both
    // results.
    EXPECT_LE(w1, 500);
    EXPECT_GT(h1, 0);
    EXPECT_LE(h1, 50);

    // With word break the box is as wide as the multiline width. Eight words do not fit into 60
    // pixels on one or two lines, hence the factor of three below.
    text->SetFormat(DT_WORDBREAK | DT_NOPREFIX);
    text->SetMultilineWidth(60);
    int w2 = 0, h2 = 0;
    text->MeasureText(&w2, &h2);
    EXPECT_LE(w2, 60);
    EXPECT_GE(h2, 3 * h1);  // wrapped onto several lines
}

TEST(Texts, AlphaTextFillFollowsTheLightness) {
    EXPECT_EQ(0, CXText::AlphaTextFill(RGB(255, 255, 255), false));    // lightness 100
    EXPECT_EQ(255, CXText::AlphaTextFill(RGB(128, 128, 128), false));  // lightness 50
    EXPECT_EQ(255, CXText::AlphaTextFill(RGB(0, 0, 0), false));
    // The fill is opposed to the text: 0 for light colours, 255 for middle and dark ones. With
    // lightness as the mean of the largest and smallest channel, this colour has (255 + 200) / 2 /
    // 255, about 89 percent, and still counts as light.
    EXPECT_EQ(0, CXText::AlphaTextFill(RGB(255, 200, 255), false));
    EXPECT_EQ(2, CXText::AlphaTextFill(RGB(255, 255, 255), true));
}

// Glyph pixels must end up opaque in a 32-bit target, and the rest of the
// target must keep what it had.
TEST(Texts, AlphaSafePathsKeepGlyphPixelsOpaque) {
    struct {
        const char* label;
        // Each row switches on exactly one of the two: alphaText the off-screen draw, fixAlpha the
        // repair.
        bool alphaText, fixAlpha;
        COLORREF color;
        uint32_t fill;
    } cases[] = {
        {"off-screen, dark text on transparent", true, false, RGB(0, 0, 0), 0x00000000},
        {"off-screen, white text on transparent", true, false, RGB(255, 255, 255), 0x00000000},
        {"alpha fix, dark text on opaque", false, true, RGB(0, 0, 0), 0xFFC0C0C0},
        {"alpha fix, white text on half alpha", false, true, RGB(255, 255, 255), 0x80202020},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        Ref<CXText> text;
        text->SetText(L"Opaque glyphs");
        text->SetColor(c.color);
        text->SetSupportAlpha(c.alphaText);
        text->SetFixAlpha(c.fixAlpha);
        int w = 0, h = 0;
        text->MeasureText(&w, &h);
        ASSERT_GT(w, 0);
        // Leaves space around the draw rectangle, 10 pixels at the left and right and 5 above and
        // below, so that ink outside it can be noticed.
        Canvas canvas(w + 40, h + 20, c.fill);
        const int L = 10, T = 5;
        EXPECT_EQ(S_OK, text->Draw(canvas.Dc(), L, T, L + w + 20, T + h + 10));
        Box box = ChangedBox(canvas, c.fill);
        ASSERT_GT(box.changed, 0);
        EXPECT_GE(box.left, L);
        EXPECT_GE(box.top, T);
        // One pixel of tolerance, since the edge of a glyph can reach slightly past the measured
        // size.
        EXPECT_LE(box.right, L + w + 1);
        EXPECT_LE(box.bottom, T + h + 1);
        int opaqueText = 0, lostAlpha = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                uint32_t px = canvas.At(x, y);
                if (px == c.fill) continue;
                if ((px >> 24) == 255) ++opaqueText;
                // Alpha may rise above that of the backdrop but not fall below it: on 0x80202020 a
                // pixel with 0x7F or less has lost alpha.
                if ((px >> 24) < (c.fill >> 24)) ++lostAlpha;
            }
        // Smoothed edges may stay partly transparent, so only more than a quarter of the changed
        // pixels has to be fully opaque.
        EXPECT_GT(opaqueText, box.changed / 4);
        EXPECT_EQ(0, lostAlpha);
    }
}

TEST(Texts, PlainDrawingLeavesAlphaZeroWhichTheFixRestores) {
    Ref<CXText> text;
    text->SetText(L"Plain text");
    int w = 0, h = 0;
    text->MeasureText(&w, &h);
    Canvas plain(w + 20, h + 20, 0xFFFFFFFF);
    text->Draw(plain.Dc(), 0, 0, w + 20, h + 20);
    int zero = 0;
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x) zero += plain.Alpha(x, y) == 0;
    // Where GDI leaves the alpha alone there is nothing to restore, and the rest of the test would
    // prove nothing.
    if (zero == 0) GTEST_SKIP() << "this GDI keeps alpha under text";

    // The fix works in device pixels, wherever the context's origin lies,
    // and never outside the bitmap.
    text->SetFixAlpha(true);
    Canvas fixed(w + 20, h + 20, 0xFFFFFFFF);
    // The origin at (6, 4) and the draw at (-6, -4) cancel out, so the text starts at device pixel
    // (0, 0). The right and bottom edges lie far beyond the bitmap, which the repair has to cut
    // back to its real size.
    SetViewportOrgEx(fixed.Dc(), 6, 4, nullptr);
    text->Draw(fixed.Dc(), -6, -4, w + 200, h + 200);
    int changed = 0;
    for (int y = 0; y < fixed.Height(); ++y)
        for (int x = 0; x < fixed.Width(); ++x) {
            EXPECT_EQ(255, fixed.Alpha(x, y));
            changed += fixed.Rgb(x, y) != 0xFFFFFF;
        }
    EXPECT_GT(changed, 0);
}

// A small rectangle at the top of a taller section: only the section's real
// row order puts the repair on the rows the text was drawn on (Wine reports
// top-down sections with a positive height).
TEST(Texts, AlphaFixRepairsTheRowsDrawnOnInEitherRowOrder) {
    struct {
        const char* label;
        Rows rows;
        uint32_t fill;
        RECT rect;
    } cases[] = {
        {"top-down, half alpha", Rows::TopDown, 0x80202020, {4, 1, 80, 17}},
        {"bottom-up, half alpha", Rows::BottomUp, 0x80202020, {4, 1, 80, 17}},
        {"top-down, opaque, moved right", Rows::TopDown, 0xFFC0C0C0, {30, 0, 110, 16}},
        {"bottom-up, opaque, moved right", Rows::BottomUp, 0xFFC0C0C0, {30, 0, 110, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Ref<CXText> text;
        text->SetText(L"Fixed");
        text->SetColor(RGB(255, 255, 255));
        text->SetFixAlpha(true);
        // The bitmap has 64 rows and the text stands near the top. With the row order mistaken,
        // the repair for rows 1 to 16 would land on rows 47 to 62 and leave the text without its
        // alpha.
        Canvas canvas(120, 64, c.fill, c.rows);
        EXPECT_EQ(S_OK,
                  text->Draw(canvas.Dc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom));
        int drawn = 0, lostAlpha = 0, outside = 0;
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                const uint32_t px = canvas.At(x, y);
                const POINT pt = {x, y};
                if (!PtInRect(&c.rect, pt)) {
                    // Outside the rectangle the whole pixel has to be unchanged, alpha included.
                    outside += px != c.fill;
                    continue;
                }
                // Colour alone decides whether a pixel counts as drawn, because its alpha is the
                // thing being tested.
                if ((px & 0xFFFFFF) == (c.fill & 0xFFFFFF)) continue;
                ++drawn;
                if ((px >> 24) < (c.fill >> 24)) ++lostAlpha;
            }
        EXPECT_GT(drawn, 10);
        EXPECT_EQ(0, lostAlpha);
        EXPECT_EQ(0, outside);
    }
}

// The pixels of one colour (alpha dropped) and of opaque alpha, and where
// they lie.
struct ColourBoxes {
    Box text, shadow;
    int opaque = 0;
};
ColourBoxes FindColours(const Canvas& canvas, uint32_t text, uint32_t shadow) {
    ColourBoxes found;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            found.opaque += canvas.Alpha(x, y) == 255;
            const uint32_t rgb = canvas.Rgb(x, y);
            // Since the two colours differ, at most one pointer is set for a pixel; blended pixels
            // match neither and give two nulls.
            for (Box* box :
                 {rgb == text ? &found.text : nullptr, rgb == shadow ? &found.shadow : nullptr}) {
                if (!box) continue;
                ++box->changed;
                box->left = std::min(box->left, x);
                box->top = std::min(box->top, y);
                box->right = std::max(box->right, x + 1);
                box->bottom = std::max(box->bottom, y + 1);
            }
        }
    return found;
}

TEST(Texts, ShadowAndClassRegistration) {
    // The shadow draw puts the text in the shadow text colour (white) over
    // its shadow (RGB(34, 35, 36)), which reaches one pixel further right
    // and down.
    const uint32_t kWhite = 0xFFFFFF, kShadow = 0x222324;
    Ref<CXText> text;
    text->SetText(L"Shadow");
    text->SetColor(RGB(255, 0, 0));  // not used by the shadow draw
    text->SetShadow(true);
    Canvas canvas(100, 30, 0xFF808080);
    EXPECT_EQ(S_OK, text->Draw(canvas.Dc(), 5, 5, 100, 30));
    ColourBoxes plain = FindColours(canvas, kWhite, kShadow);
    ASSERT_GT(plain.text.changed, 5);
    ASSERT_GT(plain.shadow.changed, 5);
    EXPECT_GE(plain.text.left, 5);
    EXPECT_GE(plain.text.top, 5);
    EXPECT_GT(plain.shadow.right, plain.text.right);
    EXPECT_GT(plain.shadow.bottom, plain.text.bottom);
    EXPECT_EQ(0, canvas.Count({0, 0, 100, 30}, RGB(255, 0, 0)));

    // Through the off-screen draw onto a transparent target both come out
    // opaque, and nothing else does.
    text->SetSupportAlpha(true);
    Canvas clear(100, 30, 0x00000000);
    EXPECT_EQ(S_OK, text->Draw(clear.Dc(), 5, 5, 100, 30));
    ColourBoxes alpha = FindColours(clear, kWhite, kShadow);
    ASSERT_GT(alpha.text.changed, 5);
    ASSERT_GT(alpha.shadow.changed, 5);
    EXPECT_GT(alpha.shadow.right, alpha.text.right);
    EXPECT_GT(alpha.shadow.bottom, alpha.text.bottom);
    // Nothing comes out opaque beyond the ink of the plain draw at the same
    // place (a smoothed font blends the glyphs' edges into the backdrop, so
    // the ink is every pixel the plain draw changed, not only the two
    // colours).
    RECT ink = {100, 30, 0, 0};
    // ink starts inside out, like a Box, and grows to enclose each pixel that no longer has the
    // grey of the backdrop.
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Color(x, y) != RGB(0x80, 0x80, 0x80)) {
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    int opaqueOutside = 0;
    for (int y = 0; y < clear.Height(); ++y)
        for (int x = 0; x < clear.Width(); ++x) {
            const bool inside = x >= ink.left && x < ink.right && y >= ink.top && y < ink.bottom;
            // Stricter than a test for full opacity: even a trace of alpha outside the ink counts.
            if (!inside && clear.Alpha(x, y) != 0) ++opaqueOutside;
        }
    EXPECT_EQ(0, opaqueOutside);
    // opaque counts pixels of whatever colour, so it must cover at least the pure text and shadow
    // pixels, and no pixel belongs to both.
    EXPECT_GE(alpha.opaque, alpha.text.changed + alpha.shadow.changed);

    for (const char* name : {"CXText", "CXFont"}) {
        CXElement* element = nullptr;
        // Creation by name works only for a registered class; the element comes with a reference
        // that is released here.
        ASSERT_EQ(S_OK, CreateElementByClassName(name, &element, nullptr, L"")) << name;
        ASSERT_NE(nullptr, element) << name;
        element->Release();
    }
    CXElement* element = nullptr;
    CreateElementByClassName("CXText", &element, nullptr, L"");
    // Asking for the base class CXDraw shows that the text can be used as a drawable. The result
    // is a reference of its own, released apart from the element's.
    CXDraw* drawable = QueryElement<CXDraw>(element);
    EXPECT_NE(nullptr, drawable);
    if (drawable) drawable->Release();
    element->Release();
}
