// Painting of CXStatic: the single-line text drawable, or the laid-out
// glyphs of the mark-up, drawn run by run.
#include <string>
#include <vector>

#include "paint/DefaultFont.h"
#include "statictext/XStatic.h"
#include "text/AlphaTextSurface.h"
#include "text/XFont.h"
#include "text/XText.h"

namespace {

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// Glyphs of one line, one weight and one colour whose rectangles follow one
// another without overlapping: they share one off-screen surface, which
// gives every pixel the same value as a surface per glyph would (a glyph is
// drawn clipped to its own rectangle, and pixels between glyphs stay
// transparent).
class GlyphRun {
public:
    bool Accepts(const RECT& rc, bool bold, COLORREF color) const {
        return m_count > 0 && rc.top == m_bounds.top && bold == m_bold && color == m_color &&
               rc.left >= m_lastRight;
    }
    void Start(bool bold, COLORREF color) {
        m_count = 0;
        m_bold = bold;
        m_color = color;
        m_chars.clear();
        m_rects.clear();
    }
    void Add(wchar_t ch, const RECT& rc) {
        if (m_count == 0)
            m_bounds = rc;
        else
            UnionRect(&m_bounds, &m_bounds, &rc);
        m_lastRight = rc.right;
        m_chars.push_back(ch);
        m_rects.push_back(rc);
        ++m_count;
    }
    bool Empty() const { return m_count == 0; }
    bool Bold() const { return m_bold; }

    // Each glyph alone with DrawText format 0, as the layout measured it.
    void Draw(HDC hdc, HFONT font) {
        if (m_count == 0) return;
        CAlphaTextSurface surface(hdc, m_bounds, m_color, false);
        m_count = 0;
        if (!surface) return;
        HGDIOBJ oldFont = SelectObject(surface.Dc(), font);
        for (size_t i = 0; i < m_chars.size(); ++i) {
            RECT local = surface.ToSurface(m_rects[i]);
            DrawTextW(surface.Dc(), &m_chars[i], 1, &local, 0);
        }
        surface.BlendOntoTarget();
        SelectObject(surface.Dc(), oldFont);
    }

private:
    int m_count = 0;
    bool m_bold = false;
    COLORREF m_color = 0;
    RECT m_bounds = {0, 0, 0, 0};
    LONG m_lastRight = 0;
    std::wstring m_chars;
    std::vector<RECT> m_rects;
};

}  // namespace

HRESULT CXStatic::Paint(HDC hdc, int left, int top, int right, int bottom) {
    CXFrame::Paint(hdc, left, top, right, bottom);
    if (!hdc || !m_textDraw) return S_OK;
    const COLORREF stateColor = m_mouseState == 1   ? m_colors[1]
                                : m_mouseState == 2 ? m_colors[2]
                                                    : m_colors[0];
    m_textDraw->SetColor(stateColor);
    if (!m_multiline) {
        m_textDraw->SetTextExtra(m_charExtra);
        m_textDraw->Draw(hdc, left + m_gaps.left, top + m_gaps.top, right - m_gaps.right,
                         bottom - m_gaps.bottom);
        return S_OK;
    }
    if (m_glyphs.empty()) return S_OK;
    // Glyphs are drawn with the default font (bold where marked) through
    // off-screen surfaces, so that they come out opaque in the 32-bit bitmaps
    // of layered windows (GDI text leaves alpha 0).
    CXFont* fonts[2] = {new CXFont, new CXFont};
    fonts[0]->AddRef();
    fonts[1]->AddRef();
    fonts[1]->SetBold(true);
    HFONT handles[2];
    for (int i = 0; i < 2; ++i) {
        handles[i] = fonts[i]->GetHFONT();
        if (!handles[i]) handles[i] = GetDefaultFont();
    }
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    GlyphRun run;
    for (const XStaticGlyph& g : m_glyphs) {
        RECT rc = g.rect;
        OffsetRect(&rc, left, top);
        if (rc.bottom > bottom) break;
        if (IsEmpty(rc)) continue;  // nothing of it would show
        const bool bold = g.bold != 0;
        const COLORREF color = g.ownColor ? g.color : stateColor;
        if (!run.Accepts(rc, bold, color)) {
            run.Draw(hdc, handles[run.Bold() ? 1 : 0]);
            run.Start(bold, color);
        }
        run.Add(g.ch, rc);
    }
    run.Draw(hdc, handles[run.Bold() ? 1 : 0]);
    SetBkMode(hdc, oldMode);
    fonts[0]->Release();
    fonts[1]->Release();
    return S_OK;
}
