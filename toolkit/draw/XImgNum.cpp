/*
 * Shows one digit by setting the cut rectangle of a strip image and letting the strip draw itself.
 * The cut is renewed whenever the digit or the strip changes, so the two may be set in either
 * order. Because the cut is stored in the strip, the size of a cell is worked out from the whole
 * bitmap where possible.
 */
#include "draw/XImgNum.h"

#include "draw/ZenpaImage.h"

CXImgNum::~CXImgNum() {
    SetImage(nullptr);
}

HRESULT CXImgNum::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    int digit;
    if (attributes->GetInt("Num", &digit)) SetNum(digit);
    if (const XAttrValue* v = attributes->Find("Image")) {
        CBaseImage* strip = QueryElement<CBaseImage>(v->Object());
        SetImage(strip);
        // Drops the reference from the query; SetImage has taken its own.
        if (strip) strip->Release();
    }
    return CXDraw::SetAttribute(attributes);
}

void CXImgNum::SetNum(int digit) {
    m_digit = digit;
    CutDigit();
}

void CXImgNum::SetImage(CBaseImage* strip) {
    // The new reference is taken before the old one is released, so setting the same strip again
    // cannot free it.
    if (strip) strip->AddRef();
    CBaseImage* old = m_strip;
    m_strip = strip;
    if (old) old->Release();
    CutDigit();
}

// The strip's full size: its bitmap's, not a cell cut earlier.
SIZE CXImgNum::StripSize() const {
    if (!m_strip) return {0, 0};
    if (CZenpaImage* image = dynamic_cast<CZenpaImage*>(m_strip)) {
        SIZE size = image->GetBitmapSize();
        if (size.cx || size.cy) return size;
    }
    int w = 0, h = 0;
    m_strip->GetSize(&w, &h);
    return {w, h};
}

void CXImgNum::CutDigit() {
    // A digit outside 0 to 9 is stored but leaves the previous cut in place.
    if (!m_strip || m_digit < 0 || m_digit > 9) return;
    const SIZE size = StripSize();
    // A strip 200 wide has cells of 20, so digit 3 cuts from 60 to 80. The division rounds down,
    // leaving up to 9 pixels at the right unused.
    const int w = size.cx / 10;
    m_strip->SetCutRect(m_digit * w, 0, (m_digit + 1) * w, size.cy);
}

void CXImgNum::GetSize(int* width, int* height) {
    const SIZE size = StripSize();
    if (width) *width = size.cx / 10;
    if (height) *height = size.cy;
}

HRESULT CXImgNum::Draw(HDC hdc, int left, int top, int right, int bottom) {
    return m_strip ? m_strip->Draw(hdc, left, top, right, bottom) : S_OK;
}
