/*
 * Exercises CXStatic from mark-up to pixels: parsing, layout, measuring, attributes, painting and
 * mouse messages. Held keeps one reference to the static under test, Set pushes attributes through
 * a map, and MakeMultiline brings a static to the laid-out state from which the multiline tests
 * start. The glyph list from GetLaidOutGlyphs links the halves: the layout tests check its
 * rectangles, and the multiline paint tests use the same rectangles to decide where ink may
 * appear. Painting is judged on Canvas bitmaps, by colour and alpha or against a reference drawn
 * glyph by glyph. Where a size depends on the font, it is measured at run time rather than written
 * down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "builder/ClassRegistry.h"
#include "element/AttributeMap.h"
#include "element/Observers.h"
#include "fixtures/Canvas.h"
#include "statictext/XStatic.h"
#include "text/XFont.h"
#include "text/XText.h"

using namespace fixtures;

namespace {

// Takes the first reference on a new static and gives it back at the end of the scope, which frees
// the static even when an ASSERT leaves the test early. Must not be copied: a copy would release
// the same reference a second time.
struct Held {
    Held() : s(new CXStatic) { s->AddRef(); }
    ~Held() { s->Release(); }
    CXStatic* operator->() const { return s; }
    CXStatic* s;
};

std::wstring Chars(const std::vector<XStaticGlyph>& glyphs) {
    std::wstring out;
    for (const auto& g : glyphs) out += g.ch;
    return out;
}

// All pairs go into one map and one SetAttribute call, so a test that needs one attribute applied
// before another calls Set twice.
void Set(CXStatic* s, std::initializer_list<std::pair<const char*, const wchar_t*>> pairs) {
    XAttributeMap map;
    for (const auto& p : pairs) map.SetText(p.first, p.second);
    s->SetAttribute(&map);
}

// A multiline static of the given width holding `text`, laid out.
void MakeMultiline(CXStatic* s, int width, const std::wstring& text) {
    Set(s, {{"Multiline", L"true"}});
    s->SetText(text);
    s->SetRect(0, 0, width, 200);
    // Comes last because a changed text or width only marks the layout dirty; the glyph rectangles
    // are computed here.
    s->Layout();
}

// Measures one character without drawing it: DT_CALCRECT only shrinks rc to the text, and since rc
// starts at 0, 0, its right and bottom are the width and height.
SIZE MeasureWithFont(CXFont* font, wchar_t ch) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font->GetHFONT());
    RECT rc = {0, 0, 500, 50};
    DrawTextW(dc, &ch, 1, &rc, DT_CALCRECT | DT_SINGLELINE);
    // The old font goes back in before the DC is deleted, so that the font's handle is not left
    // selected in it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return {rc.right, rc.bottom};
}

// Keeps the ids of frame events in order of arrival; element events are accepted and dropped.
struct EventLog : IEventObserver {
    std::vector<int> ids;
    int OnFrameEvent(int id, CXFrame*, int) override {
        ids.push_back(id);
        return 0;
    }
    int OnElementEvent(int, CXElement*, int) override { return 0; }
};

}  // namespace

TEST(StaticMarkup, ParseTable) {
    struct Case {
        const wchar_t* text;
        const wchar_t* chars;
        int bold, link, ownColor;  // of the glyph at `at`
        size_t at;
        // The mark-up's hex digits run blue, green, red, as in a COLORREF written as a number:
        // "#0000FF" is expected as RGB(255, 0, 0) and "#FF0000" as RGB(0, 0, 255).
        COLORREF color;
        const wchar_t* address;
    } cases[] = {
        {L"plain", L"plain", 0, 0, 0, 0, 0, L""},
        {L"a<font>word</font>b", L"awordb", 0, 0, 0, 1, 0, L""},
        {L"<font><b>big</b></font>", L"big", 1, 0, 0, 0, 0, L""},
        {L"<font><B>big</B></font>", L"big", 1, 0, 0, 0, 0, L""},
        {L"x<font color=\"#0000FF\">red</font>", L"xred", 0, 0, 1, 1, RGB(255, 0, 0), L""},
        {L"<font href=\"http://q.test/a\">go</font>!", L"go!", 0, 1, 0, 0, CXStatic::kLinkColor,
         L"http://q.test/a"},
        {L"<font href=\"http://q.test/\" color=\"#00FF00\">g</font>", L"g", 0, 1, 1, 0,
         RGB(0, 255, 0), L"http://q.test/"},
        {L"<font color=\"#FF0000\"><b>bb</b></font>", L"bb", 1, 0, 1, 0, RGB(0, 0, 255), L""},
        // Malformed: unclosed runs show as written; attributes without
        // quotes give nothing; a run with no ">" content is empty.
        {L"ab<font color=\"#0000FF\">cd", L"ab<font color=\"#0000FF\">cd", 0, 0, 0, 2, 0, L""},
        {L"<font href=nowhere>w</font>", L"w", 0, 0, 0, 0, 0, L""},
        {L"<font color=#12>w</font>", L"w", 0, 0, 0, 0, 0, L""},
        {L"<font color=\"\">w</font>", L"w", 0, 0, 1, 0, 0, L""},
        {L"1<font></font>2", L"12", 0, 0, 0, 1, 0, L""},
        {L"<font>a</font><font>b</font>", L"ab", 0, 0, 0, 1, 0, L""},
        {L"</font><font>", L"</font><font>", 0, 0, 0, 0, 0, L""},
    };
    for (const auto& c : cases) {
        // Narrowing character by character is enough for the trace, because the texts in the table
        // are plain ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
        const auto glyphs = CXStatic::ParseMarkup(c.text);
        EXPECT_EQ(std::wstring(c.chars), Chars(glyphs));
        // Guards the index below. An ASSERT leaves the whole test, so the rows after a failing one
        // are not run.
        ASSERT_LT(c.at, glyphs.size());
        const XStaticGlyph& g = glyphs[c.at];
        EXPECT_EQ(c.bold, g.bold);
        EXPECT_EQ(c.link, g.link);
        // ownColor tells that a quoted color attribute was present, not that the colour is
        // unusual: a link without one carries kLinkColor with ownColor 0, while color="" gives
        // ownColor 1 with colour 0.
        EXPECT_EQ(c.ownColor, g.ownColor);
        EXPECT_EQ(c.color, g.color);
        EXPECT_EQ(std::wstring(c.address), g.address);
    }
    // Plain characters around a run keep the plain values.
    const auto glyphs = CXStatic::ParseMarkup(L"a<font color=\"#0000FF\"><b>b</b></font>c");
    ASSERT_EQ(3u, glyphs.size());
    EXPECT_EQ(0, glyphs[0].bold);
    EXPECT_EQ(0, glyphs[2].ownColor);
    EXPECT_EQ(0u, glyphs[2].color);
}

TEST(StaticLayout, LineFeedStartsTheNextLineAfterLineHeightAndGap) {
    Held s;
    MakeMultiline(s.s, 100, L"ab\r\ncd");
    EXPECT_EQ(L"ab\ncd", s->Text());  // the stored text loses its carriage returns
    const auto& g = s->GetLaidOutGlyphs();
    // The line feed moves to the next line but leaves no glyph of its own, so five stored
    // characters give four glyphs and index 2 is the "c".
    ASSERT_EQ(4u, g.size());
    // A line counts as at least 12 pixels high, and the default vertical gap of 1 is added to
    // that. With glyphs 15 high the second line starts at 16, with glyphs 9 high at 13.
    const int lineHeight = std::max<int>(12, g[0].rect.bottom - g[0].rect.top);
    EXPECT_EQ(0, g[0].rect.top);
    EXPECT_EQ(0, g[2].rect.left);
    EXPECT_EQ(lineHeight + 1, g[2].rect.top);
    EXPECT_EQ(g[0].rect.right, g[1].rect.left);
    // The desired width is the width the static was given, not that of its longest line; the
    // height ends at the last glyph, with no gap below it.
    const SIZE size = s->GetDesiredSize();
    EXPECT_EQ(100, size.cx);
    EXPECT_EQ(g[3].rect.bottom, size.cy);
}

TEST(StaticLayout, WrapsAtTheMeasuredWidthAndAddsGapAfterWideGlyphs) {
    Held s;
    CXFont* font = s->GetTextDrawable()->GetFont();
    const SIZE w = MeasureWithFont(font, L'W');
    ASSERT_GT(w.cx, 0);
    // Room for exactly three W; the fourth wraps.
    Set(s.s, {{"TextGap", L"0,3"}});
    // Three and a half glyph widths: with a W of 11 pixels the static is 33 + 5 = 38 wide, which
    // takes the third W ending at 33 but not a fourth ending at 44.
    MakeMultiline(s.s, 3 * w.cx + w.cx / 2, L"WWWW");
    const auto& g = s->GetLaidOutGlyphs();
    ASSERT_EQ(4u, g.size());
    EXPECT_EQ(2 * w.cx, g[2].rect.left);
    EXPECT_EQ(0, g[3].rect.left);
    EXPECT_EQ(std::max<int>(12, w.cy) + 3, g[3].rect.top);

    // A horizontal gap is counted in the fit and added after glyphs of
    // ten pixels or more.
    Held t;
    Set(t.s, {{"TextGap", L"4,1"}});
    MakeMultiline(t.s, 500, L"WW");
    const auto& h = t->GetLaidOutGlyphs();
    ASSERT_EQ(2u, h.size());
    // At a width of 500 both glyphs stay on one line, so the second starts at 11 + 4 = 15 for a W
    // of 11 pixels, but at 9 for one of 9 pixels.
    EXPECT_EQ(w.cx + (w.cx >= 10 ? 4 : 0), h[1].rect.left);
}

TEST(StaticLayout, GlyphWiderThanTheStaticEndsTheLayoutWithWhatWasPlaced) {
    Held s;
    const SIZE w = MeasureWithFont(s->GetTextDrawable()->GetFont(), L'W');
    const SIZE i = MeasureWithFont(s->GetTextDrawable()->GetFont(), L'i');
    // Makes sure that the width chosen below lies between the two glyphs. With an i of 3 pixels
    // and a W of 11 it is 14 / 2 + 1 = 8.
    ASSERT_GT(w.cx, i.cx + 2);
    MakeMultiline(s.s, (i.cx + w.cx) / 2 + 1, L"iiWii");
    EXPECT_EQ(L"ii", Chars(s->GetLaidOutGlyphs()).substr(0, 2));
    for (const auto& g : s->GetLaidOutGlyphs()) EXPECT_NE(L'W', g.ch);
    // A W that does not fit even at the start of a line ends the layout, yet the layout counts as
    // done although characters were left over.
    EXPECT_FALSE(s->IsRichLayoutDirty());
}

TEST(StaticLayout, LongTextIsLaidOutCompletely) {
    Held s;
    // The text has neither line feeds nor mark-up, so the expected count is simply one glyph for
    // each character.
    MakeMultiline(s.s, 300, std::wstring(1500, L'x'));
    EXPECT_EQ(1500u, s->GetLaidOutGlyphs().size());
}

// Wrapping depends on the width, not the height, and glyph rectangles are relative to the static's
// own corner. A new height or position therefore leaves the old layout usable, while a new width
// or a different text does not.
TEST(StaticLayout, HeightChangeKeepsTheLayoutWidthChangeRedoesIt) {
    Held s;
    MakeMultiline(s.s, 100, L"abc");
    EXPECT_FALSE(s->IsRichLayoutDirty());
    s->SetRect(0, 0, 100, 50);
    EXPECT_FALSE(s->IsRichLayoutDirty());
    s->SetRect(5, 0, 105, 50);  // moved, same width
    EXPECT_FALSE(s->IsRichLayoutDirty());
    s->SetRect(0, 0, 60, 50);
    EXPECT_TRUE(s->IsRichLayoutDirty());
    s->Layout();
    EXPECT_FALSE(s->IsRichLayoutDirty());
    s->SetText(L"abc");  // unchanged text keeps it
    EXPECT_FALSE(s->IsRichLayoutDirty());
    s->SetText(L"abcd");
    EXPECT_TRUE(s->IsRichLayoutDirty());
    EXPECT_EQ(3u, s->GetLaidOutGlyphs().size());  // laid out at the next layout
    s->Layout();
    EXPECT_EQ(4u, s->GetLaidOutGlyphs().size());
}

TEST(StaticLayout, ZeroWidthAndSingleLineSizes) {
    Held s;
    MakeMultiline(s.s, 0, L"abc");
    EXPECT_EQ(0, s->GetDesiredSize().cx);
    EXPECT_EQ(0, s->GetDesiredSize().cy);

    Held single;
    single->SetText(L"Hello");
    single->SetRect(0, 0, 200, 30);
    Set(single.s, {{"Gaps", L"3,4,5,6"}});
    int w = 0, h = 0;
    // A separate text with its default font measures the same word on a single line; its result is
    // the size without gaps on which the sums below build.
    CXText* probe = new CXText;
    probe->AddRef();
    probe->SetText(L"Hello");
    probe->SetFormat(DT_SINGLELINE | DT_NOPREFIX);
    probe->MeasureText(&w, &h);
    probe->Release();
    const SIZE size = single->GetDesiredSize();
    // The gaps are left, top, right, bottom: the width grows by 3 + 5 and the height by 4 + 6. The
    // rectangle of 200 x 30 plays no part.
    EXPECT_EQ(w + 8, size.cx);
    EXPECT_EQ(h + 10, size.cy);
    EXPECT_EQ(CXStatic::kTextFormat, single->GetTextDrawable()->GetFormat());  // restored
    EXPECT_TRUE(single->GetLaidOutGlyphs().empty());
}

TEST(StaticAttributes, ColoursAndRegistration) {
    Held a;
    Set(a.s, {{"NormalColor", L"10,20,30"}});
    EXPECT_EQ(RGB(10, 20, 30), a->GetNormalColor());
    EXPECT_EQ(RGB(10, 20, 30), a->GetOnColor());
    EXPECT_EQ(RGB(10, 20, 30), a->GetDownColor());

    Held b;
    // Once Color has given the on and down colours a value, NormalColor changes only the normal
    // one; on the fresh static above it filled in all three. The two calls to Set keep this order.
    Set(b.s, {{"Color", L"1,2,3"}});
    Set(b.s, {{"NormalColor", L"4,5,6"}});
    EXPECT_EQ(RGB(4, 5, 6), b->GetNormalColor());
    EXPECT_EQ(RGB(1, 2, 3), b->GetOnColor());
    EXPECT_EQ(RGB(1, 2, 3), b->GetDownColor());
    Set(b.s, {{"OnColor", L"7,8,9"}, {"DownColor", L"9,8,7"}});
    EXPECT_EQ(RGB(7, 8, 9), b->GetOnColor());
    EXPECT_EQ(RGB(9, 8, 7), b->GetDownColor());

    Held c;
    Set(c.s, {{"Text", L"hi"},
              {"TextGap", L"2,5"},
              {"Gaps", L"1,2,3,4"},
              {"CharExtra", L"3"},
              {"Size", L"-20"},
              {"Bold", L"true"},
              {"Format", L"37"},
              {"Multiline", L"yes"}});
    EXPECT_EQ(L"hi", c->Text());
    EXPECT_EQ(L"hi", c->GetTextDrawable()->Text());
    EXPECT_EQ(2, c->GetTextGap().cx);
    EXPECT_EQ(5, c->GetTextGap().cy);
    EXPECT_EQ(4, c->GetGaps().bottom);
    EXPECT_EQ(3, c->GetCharExtra());
    EXPECT_EQ(-20, c->GetTextDrawable()->GetFont()->GetHeight());
    EXPECT_TRUE(c->GetTextDrawable()->GetFont()->IsBold());
    EXPECT_EQ(37u, c->GetTextDrawable()->GetFormat());
    EXPECT_FALSE(c->IsMultiline());  // only "true" is true

    CXElement* e = nullptr;
    ASSERT_EQ(S_OK, CreateElementByClassName("CXStatic", &e, nullptr, nullptr));
    // QueryElement hands out a reference of its own, so st and e are both released below.
    CXStatic* st = QueryElement<CXStatic>(e);
    ASSERT_NE(nullptr, st);
    EXPECT_EQ(1, st->GetNCHittest());
    EXPECT_TRUE(st->IsLayoutDirty());
    st->Release();
    e->Release();
}

TEST(StaticPaint, GlyphsAreOpaqueInTheOwnOrStateColour) {
    Held s;
    MakeMultiline(s.s, 200, L"<font color=\"#0000FF\">H</font>H");
    // The numbers of this attribute run red, green, blue, so the state colour is blue, whereas
    // "#0000FF" in the mark-up above is red.
    Set(s.s, {{"Color", L"0,0,255"}});
    const auto& g = s->GetLaidOutGlyphs();
    ASSERT_EQ(2u, g.size());
    Canvas canvas(200, 40, 0xFFFFFFFFu);
    s->Paint(canvas.Dc(), 0, 0, 200, 40);
    int red = 0, blue = 0, transparent = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            // GDI text output can leave alpha 0 where it draws, so the whole opaque canvas is
            // checked for alpha that went missing.
            if (canvas.Alpha(x, y) != 255) ++transparent;
            const uint32_t rgb = canvas.Rgb(x, y);
            // Only pixels of the pure colour count; smoothed glyph edges are blends with the
            // backdrop and match neither test. The limits on x tie each colour to its own glyph.
            if (rgb == 0xFF0000u && x < g[0].rect.right) ++red;   // own colour: red
            if (rgb == 0x0000FFu && x >= g[1].rect.left) ++blue;  // state colour: blue
        }
    EXPECT_EQ(0, transparent);
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);

    // On a transparent bitmap, as a layered window's, the glyphs come out
    // opaque and nothing outside their rectangles is touched.
    Canvas clear(200, 40, 0);
    s->Paint(clear.Dc(), 0, 0, 200, 40);
    int opaque = 0, outside = 0;
    for (int y = 0; y < clear.Height(); ++y)
        for (int x = 0; x < clear.Width(); ++x) {
            const POINT pt = {x, y};
            const bool inGlyph = PtInRect(&g[0].rect, pt) || PtInRect(&g[1].rect, pt);
            if (clear.Alpha(x, y) == 255 && clear.Rgb(x, y) == 0xFF0000u) ++opaque;
            if (!inGlyph && clear.At(x, y) != 0) ++outside;
        }
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(0, outside);

    // Glyphs whose bottom lies below the painted rectangle are not drawn.
    Canvas small(200, 40, 0xFFFFFFFFu);
    // One pixel short of the first line: with glyphs 15 high the rectangle ends at 14. Both glyphs
    // stand on that line and are left out whole instead of being clipped.
    s->Paint(small.Dc(), 0, 0, 200, g[0].rect.bottom - 1);
    for (int y = 0; y < small.Height(); ++y)
        for (int x = 0; x < small.Width(); ++x) ASSERT_EQ(0xFFFFFFFFu, small.At(x, y));
}

// The glyphs one by one, each through its own off-screen draw: what a
// multiline static's painting must come to, pixel for pixel.
void PaintGlyphByGlyph(const CXStatic* s, HDC hdc, int left, int top, int bottom,
                       COLORREF stateColor) {
    for (const XStaticGlyph& g : s->GetLaidOutGlyphs()) {
        RECT rc = g.rect;
        OffsetRect(&rc, left, top);
        // Glyphs come in reading order, so those after the first one that reaches too low lie on
        // the same line or a later one, and the loop can end here.
        if (rc.bottom > bottom) break;
        CXText* text = new CXText;
        text->AddRef();
        // No reference is taken on the font: SetFont hands it to the text, and the text's Release
        // at the end finishes this helper's use of both.
        CXFont* font = new CXFont;
        font->SetBold(g.bold != 0);
        text->SetFont(font);
        // Format 0 does not contain DT_NOPREFIX, so an ampersand goes through prefix handling; the
        // row with ampersands in the test below compares exactly that.
        text->SetFormat(0);
        text->SetSupportAlpha(true);
        text->SetColor(g.ownColor ? g.color : stateColor);
        const wchar_t one[2] = {g.ch, 0};
        text->SetText(one);
        text->Draw(hdc, rc.left, rc.top, rc.right, rc.bottom);
        text->Release();
    }
}

TEST(StaticPaint, GlyphRunsPaintWhatOneDrawPerGlyphPaints) {
    struct {
        const char* what;
        const wchar_t* text;
        const wchar_t* textGap;
        int width;
    } texts[] = {
        {"mark-up",
         L"Plain <font color=\"#0000FF\">red</font> and <font><b>bold</b></font>, "
         L"<font href=\"http://q.test/\">a link</font>\nand a second line that wraps "
         L"WWWW iiii",
         L"0,1", 120},
        {"gaps after wide glyphs", L"WWMMWW mm WW\nW.W", L"4,3", 90},
        {"overlapping glyphs and lines", L"WWWWWWWWWW WWW mmmm\nwwww", L"-3,-6", 70},
        {"prefix and control characters", L"a&b && \t& c", L"0,1", 200},
    };
    // Transparent, opaque white and half transparent backdrops, because the blended glyph edges
    // and the resulting alpha depend on what lies underneath.
    const uint32_t fills[] = {0x00000000, 0xFFFFFFFF, 0x80336699};
    for (const auto& t : texts) {
        Held s;
        Set(s.s, {{"TextGap", t.textGap}, {"Color", L"20,40,60"}});
        MakeMultiline(s.s, t.width, t.text);
        ASSERT_GT(s->GetLaidOutGlyphs().size(), 8u) << t.what;
        const int height = s->GetDesiredSize().cy;
        for (uint32_t fill : fills) {
            // Painted moved by (7, 3), and once cut off below the first line.
            for (int bottom : {3 + height, 3 + int(s->GetLaidOutGlyphs()[0].rect.bottom)}) {
                SCOPED_TRACE(testing::Message() << t.what << ", fill " << std::hex << fill
                                                << std::dec << ", bottom " << bottom);
                // The 20 extra pixels leave a margin around the text, which is moved by only 7 and
                // 3, so stray ink beyond the static's rectangle would show up as a difference too.
                Canvas painted(t.width + 20, height + 20, fill);
                Canvas reference(t.width + 20, height + 20, fill);
                s->Paint(painted.Dc(), 7, 3, 7 + t.width, bottom);
                // The reference gets the same bottom. If the first line is 15 high, the cut lies
                // at 18: that line ends exactly there and is still drawn, while lines below it are
                // not.
                PaintGlyphByGlyph(s.s, reference.Dc(), 7, 3, bottom, RGB(20, 40, 60));
                int differ = 0, changed = 0;
                for (int y = 0; y < painted.Height(); ++y)
                    for (int x = 0; x < painted.Width(); ++x) {
                        differ += painted.At(x, y) != reference.At(x, y);
                        changed += painted.At(x, y) != fill;
                    }
                EXPECT_EQ(0, differ);
                // Two canvases on which nothing was drawn would also be equal, so a minimum of
                // changed pixels is required.
                EXPECT_GT(changed, 20);
            }
        }
    }
}

TEST(StaticPaint, SingleLineDrawsInsideTheGapsInTheStateColour) {
    Held s;
    s->SetText(L"MMMM");
    Set(s.s, {{"Gaps", L"20,0,0,0"}, {"NormalColor", L"0,0,0"}, {"OnColor", L"255,0,0"}});
    s->SetRect(0, 0, 150, 30);
    Canvas canvas(150, 30, 0xFFFFFFFFu);
    s->OnMessage(s.s, 0x5F7, 0, 0, nullptr);  // mouse entered: on colour
    EXPECT_EQ(1, s->GetMouseState());
    s->Paint(canvas.Dc(), 0, 0, 150, 30);
    // left starts at the canvas width, so the check on it would also pass with nothing drawn; the
    // count of red pixels rules that out.
    int left = 150, red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 150; ++x)
            if (canvas.Rgb(x, y) != 0xFFFFFFu) {
                left = std::min(left, x);
                if (canvas.Rgb(x, y) == 0xFF0000u) ++red;
            }
    EXPECT_GE(left, 20);
    EXPECT_GT(red, 0);
    s->OnMessage(s.s, 0x5F8, 0, 0, nullptr);
    EXPECT_EQ(0, s->GetMouseState());
}

TEST(StaticEvents, DoubleClickAndPressState) {
    Held s;
    EventLog log;
    s->AddEventObserver(901, &log);
    BOOL handled = FALSE;
    s->OnMessage(s.s, WM_LBUTTONDBLCLK, 0, 0, &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(std::vector<int>{901}, log.ids);
    // Cleared again so that the press has to report itself as handled and cannot profit from the
    // double click.
    handled = FALSE;
    s->OnMessage(s.s, WM_LBUTTONDOWN, 0, 0, &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(2, s->GetMouseState());
}
