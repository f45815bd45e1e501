/*
 * Keeps the state of a label and turns attributes, layout calls and mouse messages into changes of
 * it. Single-line text goes straight to the text drawable, while multiline text waits in m_text
 * until LayoutRichText makes glyphs of it. Changes that affect wrapping set m_richDirty, and
 * Layout or GetDesiredSize then rebuilds the glyphs. A click looks for a link glyph under the
 * cursor first and fires EventClick when no link was opened.
 */
#include "statictext/XStatic.h"

#include "element/AttributeMap.h"
#include "statictext/LinkOpener.h"
#include "text/XFont.h"
#include "text/XText.h"
#include "window/XWindow.h"

// The launcher is shared by all statics, so code that replaces it for a while has to put the
// returned one back.
CXStatic::LinkOpener CXStatic::SetLinkOpener(LinkOpener opener) {
    return SetLinkLauncher(opener);
}

CXStatic::CXStatic() {
    m_textDraw = new CXText;
    m_textDraw->AddRef();
    m_textDraw->SetFormat(kTextFormat);
    SetNCHittest(1);
    // Until the parent has laid the static out once, a relayout request
    // only repaints.
    m_layoutDirty = TRUE;
}

CXStatic::~CXStatic() {
    if (m_textDraw) m_textDraw->Release();
}

HRESULT CXStatic::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    std::wstring text;
    // Read before "Multiline": the text is then already in m_text when a change of mode marks the
    // glyphs stale.
    if (a.GetText("Text", &text)) SetText(text);
    if (const XAttrValue* v = a.Find("Font")) {
        CXFont* font = QueryElement<CXFont>(v->Object());
        if (font) {
            m_textDraw->SetFont(font);
            // The queried reference is dropped here; the drawable keeps the font alive with its
            // own.
            font->Release();
        }
    }
    COLORREF color;
    // "Color" fills all three states, so it comes before the keys for single states. Color red
    // with OnColor blue gives red, blue, red for normal, on and down.
    if (a.GetColor("Color", &color)) SetTextColor(color);
    if (a.GetColor("NormalColor", &color)) SetNormalColor(color);
    if (a.GetColor("OnColor", &color)) SetOnColor(color);
    if (a.GetColor("DownColor", &color)) SetDownColor(color);
    int value;
    // Fetched after "Font" has been applied, so that size, bold and underline change the new font
    // and not the replaced one.
    CXFont* font = m_textDraw->GetFont();
    if (a.GetInt("Size", &value) && font) font->SetHeight(value);
    bool flag;
    if (a.GetBool("SupportAlpha", &flag)) m_textDraw->SetSupportAlpha(flag);
    if (a.GetBool("Multiline", &flag)) {
        if (flag != m_multiline) m_richDirty = true;
        m_multiline = flag;
        RequestRelayout();
    }
    int x, y;
    if (a.GetPair("TextGap", &x, &y)) {
        m_textGap = {x, y};
        m_richDirty = true;
    }
    a.GetRect("Gaps", &m_gaps);
    if (a.GetInt("Format", &value)) m_textDraw->SetFormat(UINT(value));
    if (a.GetBool("Bold", &flag) && font) font->SetBold(flag);
    if (a.GetBool("Underline", &flag) && font) font->SetUnderline(flag);
    if (a.GetBool("EnableShadow", &flag)) m_textDraw->SetShadow(flag);
    a.GetInt("CharExtra", &m_charExtra);
    return CXFrame::SetAttribute(attributes);
}

void CXStatic::SetText(const std::wstring& text) {
    if (text == m_text) return;
    m_text = text;
    if (m_multiline) {
        m_richDirty = true;
        m_layoutDirty = TRUE;
    } else {
        m_textDraw->SetText(m_text.c_str());
    }
    RequestRelayout();
    Invalidate();
}

void CXStatic::SetTextColor(COLORREF color) {
    m_colors[0] = m_colors[1] = m_colors[2] = color;
    m_colorSet = true;
    Invalidate();
}

void CXStatic::SetNormalColor(COLORREF color) {
    m_colors[0] = color;
    // The first colour set also serves the other two states. After any colour has been set, a
    // normal colour changes only its own entry.
    if (!m_colorSet) m_colors[1] = m_colors[2] = color;
    m_colorSet = true;
    Invalidate();
}

void CXStatic::SetOnColor(COLORREF color) {
    m_colors[1] = color;
    m_colorSet = true;
    Invalidate();
}

void CXStatic::SetDownColor(COLORREF color) {
    m_colors[2] = color;
    m_colorSet = true;
    Invalidate();
}

void CXStatic::SetRect(int left, int top, int right, int bottom) {
    // The old width must be compared before the base class takes the new rectangle. A change of
    // height alone keeps the glyphs, because wrapping depends on the width.
    if (right - left != GetWidth()) m_richDirty = true;
    CXFrame::SetRect(left, top, right, bottom);
}

HRESULT CXStatic::Layout() {
    // Cheap when nothing is stale, as LayoutRichText then returns its cached size.
    if (m_multiline) LayoutRichText();
    return CXFrame::Layout();
}

SIZE CXStatic::GetDesiredSize() {
    if (m_multiline) return LayoutRichText();
    if (!m_textDraw) return {GetWidth(), GetHeight()};
    m_textDraw->SetMultilineWidth(GetWidth());
    const UINT format = m_textDraw->GetFormat();
    // Measured without the centring and ellipsis flags of the drawing format, which is put back
    // afterwards. A text 40 wide with side gaps of 3 and 5 asks for 48.
    m_textDraw->SetFormat(DT_SINGLELINE | DT_NOPREFIX);
    int w = 0, h = 0;
    m_textDraw->MeasureText(&w, &h);
    m_textDraw->SetFormat(format);
    return {w + m_gaps.left + m_gaps.right, h + m_gaps.top + m_gaps.bottom};
}

void CXStatic::SetMouseState(int state) {
    // Repeated reports of the same state cause no repaint.
    if (state == m_mouseState) return;
    m_mouseState = state;
    Invalidate();
}

POINT CXStatic::CursorInStatic() {
    POINT pt = {0, 0};
    GetCursorPos(&pt);
    if (HWND hwnd = GetHostHwnd()) ScreenToClient(hwnd, &pt);
    // From client coordinates to the static's own, which the glyph rectangles use: a cursor at
    // (120, 50) over a static at (100, 40) becomes (20, 10).
    pt.x -= m_absRect.left;
    pt.y -= m_absRect.top;
    return pt;
}

void CXStatic::OnSetCursor(BOOL* handled) {
    // A link that would open nothing is plain text to the user.
    const XStaticGlyph* link = LinkAt(CursorInStatic());
    // Leaves *handled alone, so OnMessage goes on to the base class for the cursor.
    if (!link || !IsOpenableLinkAddress(link->address)) return;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    *handled = TRUE;
}

bool CXStatic::OnClick() {
    // The address is copied out of the glyph list before anything is opened:
    // opening may run messages that lay the static out again, which clears
    // and refills the list.
    std::wstring address;
    bool onLink = false;
    if (const XStaticGlyph* link = LinkAt(CursorInStatic())) {
        address = link->address;
        onLink = true;
    }
    // A link whose address is refused counts as not opened, so the click is still reported as
    // EventClick.
    const bool opened = onLink && OpenLinkAddress(address);
    if (!opened) FireEvent(EventClick, 0);
    return opened;
}

int CXStatic::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    BOOL ignored = FALSE;
    // Gives the code below a valid target when the caller passes null.
    if (!handled) handled = &ignored;
    // Messages from other frames go to the base class without touching the mouse state.
    if (sender == this) {
        switch (msg) {
            case WM_SETCURSOR:
                OnSetCursor(handled);
                if (*handled) return 0;
                break;
            case WM_LBUTTONDOWN:
                // States index the colours in Paint: 0 normal, 1 under the mouse, 2 pressed.
                SetMouseState(2);
                *handled = TRUE;
                return 0;
            case WM_LBUTTONUP: {
                POINT pt = {0, 0};
                GetCursorPos(&pt);
                // The button may be released outside the static, so the cursor is compared with
                // the screen rectangle to choose between states 1 and 0.
                const RECT screen = GetScreenRect();
                SetMouseState(PtInRect(&screen, pt) ? 1 : 0);
                *handled = TRUE;
                return 0;
            }
            case WM_LBUTTONDBLCLK:
                FireEvent(EventDoubleClick, 0);
                *handled = TRUE;
                return 0;
            case XWM_CLICK:
                // An opened link ends the message here; otherwise the base class sees the click
                // too, after EventClick has fired.
                if (OnClick()) {
                    *handled = TRUE;
                    return 0;
                }
                break;
            case XWM_MOUSEENTER:
                SetMouseState(1);
                break;
            case XWM_MOUSELEAVE:
                SetMouseState(0);
                break;
            default:
                break;
        }
    }
    return CXFrame::OnMessage(sender, msg, wParam, lParam, handled);
}
