// CXImgNum: one digit cut from a strip image of ten equal cells, 0 to 9
// from left to right.
#pragma once
#include "draw/BaseImage.h"

class CXImgNum : public CXDraw {
public:
    // {8D7A2CE4-54DC-4B0E-A239-101CD9569F7D}
    static constexpr GUID ClassId = {
        0x8D7A2CE4, 0x54DC, 0x4B0E, {0xA2, 0x39, 0x10, 0x1C, 0xD9, 0x56, 0x9F, 0x7D}};

    QL_ELEMENT_QUERY(CXImgNum, CXDraw)
    ~CXImgNum() override;

    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT Draw(HDC hdc, int left, int top, int right, int bottom) override;
    void GetSize(int* width, int* height) override;

    void SetNum(int digit);
    // Holds a reference on the strip.
    void SetImage(CBaseImage* strip);
    int GetNum() const { return m_digit; }

private:
    SIZE StripSize() const;
    void CutDigit();

    CBaseImage* m_strip = nullptr;
    int m_digit = 0;
};
