/*
 * Turns a position into a filled width and a percentage text, and paints the bar from them. SetPos
 * clamps before storing, so Paint can rely on 0 to 1 and the fill stays within the bar. The three
 * free functions also serve CXProgressCtrlEx, which keeps both bars rounding alike.
 */
#include "controls/XProgressCtrl.h"

#include <cwchar>

#include "frame/DrawableAccess.h"
#include "text/XText.h"

float ClampProgress(float position) {
    if (!(position > 0.0f)) return 0.0f;  // also not-a-number
    if (position > 1.0f) return 1.0f;
    return position;
}

// Computed in double: x87 float arithmetic on i686 could round 0.7f * 100
// up to 70.
std::wstring FormatProgressPercent(float position) {
    // Clamped input gives at most "100%", well within the buffer. 0.7f is stored slightly below
    // 0.7, so it shows as 69%.
    wchar_t text[16];
    swprintf(text, 16, L"%d%%", static_cast<int>(static_cast<double>(position) * 100.0));
    return text;
}

int ProgressFilledWidth(int width, float position) {
    return static_cast<int>(width * static_cast<double>(position));
}

CXProgressCtrl::~CXProgressCtrl() {
    DrawableRelease(m_fore);
    if (m_text) m_text->Release();
}

HRESULT CXProgressCtrl::SetPos(float position) {
    m_pos = ClampProgress(position);
    if (m_text) m_text->SetText(FormatProgressPercent(m_pos).c_str());
    RequestRelayout();
    return S_OK;
}

HRESULT CXProgressCtrl::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    if (const XAttrValue* v = attributes->Find("ProgressImage")) {
        // An object that is no drawable leaves the bar as it was.
        if (CXDraw* fore = QueryDrawable(v->Object())) {
            // The reference QueryDrawable returned is kept as the bar's own, so no further one is
            // added.
            DrawableRelease(m_fore);
            m_fore = fore;
        }
    }
    if (const XAttrValue* v = attributes->Find("Font")) {
        CXFont* font = QueryElement<CXFont>(v->Object());
        if (font && m_text) m_text->SetFont(font);
        if (font) font->Release();
    }
    return CXFrame::SetAttribute(attributes);
}

HRESULT CXProgressCtrl::Paint(HDC hdc, int left, int top, int right, int bottom) {
    CXFrame::Paint(hdc, left, top, right, bottom);
    const int filled = ProgressFilledWidth(right - left, m_pos);
    // Painted over the frame's own drawing and under the text. A width of 3 at position 0.5 fills
    // 1 pixel; a fill of 0 skips the image.
    if (m_fore && filled != 0) m_fore->Draw(hdc, left, top, left + filled, bottom);
    if (m_text) m_text->Draw(hdc, left, top, right, bottom);
    return S_OK;
}
