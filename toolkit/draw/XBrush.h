// CXBrush: a solid fill.
#pragma once
#include "draw/XDraw.h"

class CXBrush : public CXDraw {
public:
    // {2268F8B2-590F-4DDA-AA0B-EFD2C17BBDAF}
    static constexpr GUID ClassId = {
        0x2268F8B2, 0x590F, 0x4DDA, {0xAA, 0x0B, 0xEF, 0xD2, 0xC1, 0x7B, 0xBD, 0xAF}};

    QL_ELEMENT_QUERY(CXBrush, CXDraw)
    ~CXBrush() override;

    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    // The brush is made from the colour at the first draw and kept.
    HRESULT Draw(HDC hdc, int left, int top, int right, int bottom) override;

    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color = RGB(107, 199, 137);
    HBRUSH m_brush = nullptr;
};
