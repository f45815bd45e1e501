// CBaseImage: the image drawables' base, with cutting and the rotated-point
// projection.
#pragma once
#include <vector>

#include "draw/XDraw.h"

struct RotatedPoint {
    int x, y, z;
    COLORREF color;  // the source pixel as stored in the bitmap (B, G, R, A)
};

class CBaseImage : public CXDraw {
public:
    // {B472F20D-31AF-4030-8D72-CFEEC72DC65F}
    static constexpr GUID ClassId = {
        0xB472F20D, 0x31AF, 0x4030, {0x8D, 0x72, 0xCF, 0xEE, 0xC7, 0x2D, 0xC6, 0x5F}};

    QL_ELEMENT_QUERY(CBaseImage, CXDraw)

    virtual HRESULT SetCutRect(int, int, int, int) { return S_OK; }
    virtual HRESULT Rotate3D(float, float, float) { return S_OK; }

protected:
    std::vector<RotatedPoint> m_points;
    RECT m_pointBox = {0, 0, 0, 0};
};
