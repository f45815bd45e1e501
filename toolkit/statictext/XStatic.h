// CXStatic: a label. Single-line it draws its text with its own CXText
// inside four gaps; "Multiline" lays the text out glyph by glyph with
// wrapping and a small mark-up of <font> runs (bold, colour, links).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "frame/XFrame.h"

class CXText;

// One character of parsed mark-up; after layout it also has its rectangle,
// relative to the static.
struct XStaticGlyph {
    wchar_t ch = 0;
    COLORREF color = 0;
    BYTE bold = 0;
    BYTE link = 0;
    std::wstring address;
    int ownColor = 0;
    RECT rect = {0, 0, 0, 0};
};

class CXStatic : public CXFrame {
public:
    // {1682BFD5-37E3-42A2-9FEE-4094838CB4C5}
    static constexpr GUID ClassId = {
        0x1682BFD5, 0x37E3, 0x42A2, {0x9F, 0xEE, 0x40, 0x94, 0x83, 0x8C, 0xB4, 0xC5}};

    enum { EventClick = 900, EventDoubleClick = 901 };
    static constexpr COLORREF kLinkColor = RGB(71, 144, 197);
    static constexpr UINT kTextFormat =
        0x8824;  // DT_SINGLELINE|DT_VCENTER|DT_NOPREFIX|DT_END_ELLIPSIS

    CXStatic();
    ~CXStatic() override;

    QL_ELEMENT_QUERY(CXStatic, CXFrame)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT Layout() override;
    void SetRect(int left, int top, int right, int bottom) override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    HRESULT Paint(HDC hdc, int left, int top, int right, int bottom) override;
    SIZE GetDesiredSize() override;

    virtual void SetTextColor(COLORREF color);
    virtual void SetNormalColor(COLORREF color);
    virtual void SetOnColor(COLORREF color);
    virtual void SetDownColor(COLORREF color);

    void SetText(const std::wstring& text);
    void GetText(std::wstring* out) const {
        if (out) *out = m_text;
    }
    const std::wstring& Text() const { return m_text; }
    CXText* GetTextDrawable() const { return m_textDraw; }  // no added reference
    bool IsMultiline() const { return m_multiline; }
    int GetMouseState() const { return m_mouseState; }
    COLORREF GetNormalColor() const { return m_colors[0]; }
    COLORREF GetOnColor() const { return m_colors[1]; }
    COLORREF GetDownColor() const { return m_colors[2]; }
    SIZE GetTextGap() const { return m_textGap; }
    RECT GetGaps() const { return m_gaps; }
    int GetCharExtra() const { return m_charExtra; }
    bool IsRichLayoutDirty() const { return m_richDirty; }
    const std::vector<XStaticGlyph>& GetLaidOutGlyphs() const { return m_glyphs; }

    // The mark-up reader; every character that is shown becomes one glyph.
    static std::vector<XStaticGlyph> ParseMarkup(const std::wstring& text);
    static void ParseFontRun(const std::wstring& run, std::vector<XStaticGlyph>* out);

    // Lays the mark-up out to the static's width and returns its size.
    SIZE LayoutRichText();
    // The laid-out link glyph at a point relative to the static, or null.
    const XStaticGlyph* LinkAt(POINT pt) const;

    // What a clicked link's address is handed to once it has passed the
    // web-address check (statictext/LinkOpener.h), which no opener skips;
    // null restores the default (ShellExecuteW). Returns the one replaced.
    typedef void (*LinkOpener)(const std::wstring& address);
    static LinkOpener SetLinkOpener(LinkOpener opener);

protected:
    void OnSetCursor(BOOL* handled);
    bool OnClick();
    void SetMouseState(int state);
    // The cursor relative to the static's absolute rectangle.
    POINT CursorInStatic();

private:
    int m_charExtra = 0;
    CXText* m_textDraw = nullptr;
    int m_mouseState = 0;
    bool m_multiline = false;
    std::wstring m_text;
    std::vector<XStaticGlyph> m_glyphs;
    SIZE m_textGap = {0, 1};
    bool m_richDirty = true;
    SIZE m_cachedSize = {0, 0};
    RECT m_gaps = {0, 0, 0, 0};
    COLORREF m_colors[3] = {0, 0, 0};
    bool m_colorSet = false;
};
