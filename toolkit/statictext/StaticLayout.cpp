// Glyph-by-glyph layout of a multiline CXStatic.
#include "statictext/XStatic.h"
#include "text/XFont.h"
#include "text/XText.h"

namespace {

// Measures single characters with one font in one memory context.
class GlyphMeasurer {
public:
    explicit GlyphMeasurer(CXFont* font) : m_dc(CreateCompatibleDC(nullptr)) {
        HFONT handle = font ? font->GetHFONT() : nullptr;
        if (m_dc && handle) m_old = SelectObject(m_dc, handle);
    }
    ~GlyphMeasurer() {
        // The font belongs to the CXFont, so it is taken out of the DC before the DC is deleted.
        if (m_old) SelectObject(m_dc, m_old);
        if (m_dc) DeleteDC(m_dc);
    }
    SIZE Measure(wchar_t ch) const {
        // DT_CALCRECT draws nothing and only rewrites rc to the extent of the character.
        RECT rc = {0, 0, 500, 50};
        if (m_dc) DrawTextW(m_dc, &ch, 1, &rc, DT_CALCRECT | DT_SINGLELINE);
        return {rc.right - rc.left, rc.bottom - rc.top};
    }

private:
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

const int kMinLineHeight = 12;

}  // namespace

SIZE CXStatic::LayoutRichText() {
    const int width = GetWidth();
    // This returns before the dirty flag is cleared, so the layout is still made once the static
    // has a width.
    if (width < 1) return {0, 0};
    if (!m_multiline) return {GetWidth(), GetHeight()};
    if (!m_richDirty) return m_cachedSize;

    m_cachedSize = {0, 0};
    // Only the '\r' is erased, which leaves `at` on the '\n' for the next search. m_text itself
    // changes, so GetText then returns bare '\n' line ends.
    for (size_t at = m_text.find(L"\r\n"); at != std::wstring::npos; at = m_text.find(L"\r\n", at))
        m_text.erase(at, 1);
    const std::vector<XStaticGlyph> parsed = ParseMarkup(m_text);
    m_glyphs.clear();

    GlyphMeasurer measurer(m_textDraw ? m_textDraw->GetFont() : nullptr);
    int x = 0, y = 0, lineHeight = kMinLineHeight;
    size_t i = 0;
    while (i < parsed.size()) {
        const SIZE s = measurer.Measure(parsed[i].ch);
        if (s.cy > lineHeight) lineHeight = s.cy;
        if (parsed[i].ch == L'\n') {
            y += lineHeight + m_textGap.cy;
            x = 0;
            lineHeight = kMinLineHeight;
            ++i;
            continue;
        }
        // The gap counts in this test for every glyph but is added to x only after one at least 10
        // wide. With width 100, gap 2 and x = 90, a glyph 8 wide fits (90 + 8 + 2 = 100) and x
        // becomes 98.
        if (x + s.cx + m_textGap.cx <= width) {
            XStaticGlyph g = parsed[i];
            g.rect = {x, y, x + s.cx, y + s.cy};
            m_glyphs.push_back(g);
            x += s.cx;
            if (s.cx >= 10) x += m_textGap.cx;
            ++i;
            continue;
        }
        // A glyph that does not fit even at the start of a line never will;
        // the layout ends with what was placed.
        if (x == 0) break;
        // i stays as it is, so the same glyph is tried again at the start of the new line.
        y += lineHeight + m_textGap.cy;
        x = 0;
        lineHeight = kMinLineHeight;
    }
    if (!m_glyphs.empty()) m_cachedSize = {width, m_glyphs.back().rect.bottom};
    m_richDirty = false;
    return m_cachedSize;
}

// The result points into m_glyphs and is valid only until the next layout clears that list.
const XStaticGlyph* CXStatic::LinkAt(POINT pt) const {
    if (!m_multiline) return nullptr;
    for (const XStaticGlyph& g : m_glyphs)
        if (g.link && PtInRect(&g.rect, pt)) return &g;
    return nullptr;
}
