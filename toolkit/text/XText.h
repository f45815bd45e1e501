// CXText: one string drawn with a font, a colour and DrawText flags, with
// ways to draw that keep the alpha channel of 32-bit targets intact (GDI
// text leaves it 0).
#pragma once
#include <string>

#include "draw/XDraw.h"
#include "text/XFont.h"

class CXText : public CXDraw {
public:
    // {66E9E98C-79FC-43D4-95BD-07B0F0F2A8EA}
    static constexpr GUID ClassId = {
        0x66E9E98C, 0x79FC, 0x43D4, {0x95, 0xBD, 0x07, 0xB0, 0xF0, 0xF2, 0xA8, 0xEA}};

    static constexpr UINT kDefaultFormat = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

    CXText();
    ~CXText() override;
    QL_ELEMENT_QUERY(CXText, CXDraw)

    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT Draw(HDC hdc, int left, int top, int right, int bottom) override;

    void SetText(const wchar_t* text) { m_text = text ? text : L""; }
    void GetText(std::wstring* text) const {
        if (text) *text = m_text;
    }
    const std::wstring& Text() const { return m_text; }
    void MeasureText(int* width, int* height);

    // Holds a reference; null leaves the text without font.
    void SetFont(CXFont* font);
    CXFont* GetFont() const { return m_font; }  // no added reference

    void SetFormat(UINT format) { m_format = format; }
    UINT GetFormat() const { return m_format; }
    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }
    void SetSupportAlpha(bool on) { m_alphaText = on; }
    void SetFixAlpha(bool on) { m_fixAlpha = on; }
    void SetShadow(bool on) { m_shadow = on; }
    void SetShadowColors(COLORREF text, COLORREF shadow) {
        m_shadowTextColor = text;
        m_shadowColor = shadow;
    }
    bool IsShadow() const { return m_shadow; }
    COLORREF GetShadowTextColor() const { return m_shadowTextColor; }
    COLORREF GetShadowColor() const { return m_shadowColor; }
    void SetMultilineWidth(int width) { m_multilineWidth = width; }
    void SetTextExtra(int extra) { m_textExtra = extra; }

    // The fill of the off-screen draw: 2 with the shadow, else 0 (black)
    // under light text (HSL lightness above 80 of 100) and 255 under dark.
    static int AlphaTextFill(COLORREF color, bool shadow);

private:
    int DrawAlphaText(HDC hdc, const RECT& rect);
    void DrawWithAlphaFix(HDC hdc, const RECT& rect);
    int DrawPlain(HDC hdc, RECT* rect);

    std::wstring m_text;
    UINT m_format = kDefaultFormat;
    COLORREF m_color = 0;
    bool m_alphaText = false;
    CXFont* m_font = nullptr;
    int m_multilineWidth = 0;
    int m_textExtra = 0;
    COLORREF m_shadowTextColor = 0xFFFFFF;
    COLORREF m_shadowColor = 0x242322;  // RGB(34, 35, 36)
    bool m_shadow = false;
    bool m_fixAlpha = false;
};
