/*
 * Holds a string with its style and draws it through one of four paths. Draw prepares font,
 * background mode and colour on the caller's context, picks a path and puts the old state back;
 * MeasureText finds the size on a context of its own. The CXFont is counted: the constructor and
 * SetFont take a reference, and the destructor drops it through SetFont(nullptr).
 */
#include "text/XText.h"

#include "paint/DefaultFont.h"
#include "text/ShadowText.h"

CXText::CXText() {
    m_font = new CXFont;
    m_font->AddRef();
}

CXText::~CXText() {
    SetFont(nullptr);
}

void CXText::SetFont(CXFont* font) {
    // Taking the new reference first keeps the font alive when the same one is set again.
    if (font) font->AddRef();
    CXFont* old = m_font;
    m_font = font;
    if (old) old->Release();
}

HRESULT CXText::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    // Font goes before Bold, Underline and Size, so these change the new font and not the one it
    // replaces.
    if (const XAttrValue* v = a.Find("Font")) {
        CXFont* font = QueryElement<CXFont>(v->Object());
        SetFont(font);
        // SetFont holds its own reference, so the one from QueryElement is given back.
        if (font) font->Release();
    }
    std::wstring text;
    if (a.GetText("Text", &text)) m_text = text;
    int value;
    if (a.GetInt("Format", &value)) m_format = UINT(value);
    a.GetColor("Color", &m_color);
    a.GetBool("SurportAlpha", &m_alphaText);
    // The font attributes change the font current at this point, which may
    // be none when "Font" named an object that is no font.
    bool flag;
    if (a.GetBool("Bold", &flag) && m_font) m_font->SetBold(flag);
    if (a.GetBool("Underline", &flag) && m_font) m_font->SetUnderline(flag);
    a.GetBool("FixAlpha", &m_fixAlpha);
    a.GetInt("MultilineWidth", &m_multilineWidth);
    if (a.GetInt("Size", &value) && m_font) m_font->SetHeight(value);
    a.GetInt("TextExtra", &m_textExtra);
    return CXDraw::SetAttribute(attributes);
}

void CXText::MeasureText(int* width, int* height) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = nullptr;
    HFONT font = m_font ? m_font->GetHFONT() : nullptr;
    if (dc && font) oldFont = SelectObject(dc, font);
    RECT rc = {0, 0, 500, 50};
    // Without DT_SINGLELINE the width is the limit at which DT_WORDBREAK wraps; DT_CALCRECT then
    // replaces the rectangle with the text's real extent.
    if (!(m_format & DT_SINGLELINE)) rc = {0, 0, m_multilineWidth, 500};
    if (dc) DrawTextW(dc, m_text.c_str(), int(m_text.size()), &rc, m_format | DT_CALCRECT);
    if (oldFont) SelectObject(dc, oldFont);
    if (dc) DeleteDC(dc);
    if (width) *width = rc.right - rc.left;
    if (height) *height = rc.bottom - rc.top;
}

int CXText::DrawPlain(HDC hdc, RECT* rect) {
    int oldExtra = SetTextCharacterExtra(hdc, m_textExtra);
    int result = DrawTextW(hdc, m_text.c_str(), int(m_text.size()), rect, m_format);
    SetTextCharacterExtra(hdc, oldExtra);
    return result;
}

HRESULT CXText::Draw(HDC hdc, int left, int top, int right, int bottom) {
    if (!hdc) return S_OK;
    HFONT font = m_font ? m_font->GetHFONT() : nullptr;
    if (!font) font = GetDefaultFont();
    HGDIOBJ oldFont = SelectObject(hdc, font);
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    // DrawAlphaText reads colour and font back from the context, so both are set before a path is
    // chosen.
    COLORREF oldColor = SetTextColor(hdc, m_color);
    RECT rc = {left, top, right, bottom};
    if (m_alphaText)
        DrawAlphaText(hdc, rc);
    else if (m_fixAlpha)
        DrawWithAlphaFix(hdc, rc);
    else if (m_shadow)
        DrawShadowTextDynamic(hdc, m_text.c_str(), UINT(m_text.size()), &rc, m_format,
                              m_shadowTextColor, m_shadowColor);
    else
        DrawPlain(hdc, &rc);
    SetTextColor(hdc, oldColor);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);
    return S_OK;
}
