// The drawing rules of CZenpaImage's draw types, for one Draw call.
#pragma once
#include "draw/DrawDib.h"
#include "draw/ZenpaImage.h"

class CZenpaImage::Painter {
public:
    Painter(CZenpaImage& image, HDC hdc);

    void Unscaled(const RECT& dest, const RECT& source);
    void Stretch(const RECT& source, const RECT& dest);
    void Tile(const RECT& source, const RECT& dest);
    void NineGrid(const RECT& source, const RECT& dest);
    void ThreePart(const RECT& source, const RECT& dest, bool horizontal);
    void Icon(int x, int y);
    void Points(int x, int y);

private:
    HDC Source();

    CZenpaImage& m_image;
    HDC m_hdc;
    CMemoryDC m_source;
};

// Draws an icon into a 32-bit target so that its opaque pixels get alpha 255
// (GDI leaves them 0).
void DrawIconWithAlpha(HDC hdc, HICON icon, int x, int y, int width, int height);
