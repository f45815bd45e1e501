// CXDraw: an element that paints itself into a rectangle of a device context.
#pragma once
#include "element/XElement.h"

class CXDraw : public CXElement {
public:
    // {BF949169-B951-4091-9529-0292A131F2E0}
    static constexpr GUID ClassId = {
        0xBF949169, 0xB951, 0x4091, {0x95, 0x29, 0x02, 0x92, 0xA1, 0x31, 0xF2, 0xE0}};

    QL_ELEMENT_QUERY(CXDraw, CXElement)

    // Right and bottom are exclusive, in the context's device units.
    virtual HRESULT Draw(HDC hdc, int left, int top, int right, int bottom) = 0;
    // The natural size; 0, 0 for drawables that have none.
    virtual void GetSize(int* width, int* height) {
        if (width) *width = 0;
        if (height) *height = 0;
    }
};
