// CXProgressCtrl: a horizontal bar filled from the left in proportion to a
// position between 0 and 1.
#pragma once
#include <string>

#include "frame/XFrame.h"

class CXDraw;
class CXText;

// "%d%%" of a position times 100, truncated toward zero.
std::wstring FormatProgressPercent(float position);
// The filled part of a bar of the given width, truncated toward zero.
int ProgressFilledWidth(int width, float position);
// A position clamped to 0..1 (not-a-number gives 0).
float ClampProgress(float position);

class CXProgressCtrl : public CXFrame {
public:
    // {70C458C1-8D30-474F-9A36-AAFE932A540E}
    static constexpr GUID ClassId = {
        0x70C458C1, 0x8D30, 0x474F, {0x9A, 0x36, 0xAA, 0xFE, 0x93, 0x2A, 0x54, 0x0E}};

    ~CXProgressCtrl() override;
    QL_ELEMENT_QUERY(CXProgressCtrl, CXFrame)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT Paint(HDC hdc, int left, int top, int right, int bottom) override;

    HRESULT SetPos(float position);
    float GetPos() const { return m_pos; }
    CXDraw* GetForeDrawable() const { return m_fore; }  // no added reference

private:
    CXDraw* m_fore = nullptr;
    float m_pos = 0.0f;
    // Draws the percentage over the bar when present; nothing installs one.
    CXText* m_text = nullptr;
};
