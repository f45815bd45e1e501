// CXProgressCtrlEx: the bar of the acceleration window. It writes its
// percentage into a static text element its user hands over, lets a
// subclass adjust the fore image just before it is drawn and can draw a
// text drawable over the bar.
#pragma once
#include <string>

#include "frame/XFrame.h"

class CXStatic;
class CXText;
class CZenpaImage;

class CXProgressCtrlEx : public CXFrame {
public:
    // {E1F5D2E3-7A8C-4F1A-A0FC-D4FB7E46B96A}
    static constexpr GUID ClassId = {
        0xE1F5D2E3, 0x7A8C, 0x4F1A, {0xA0, 0xFC, 0xD4, 0xFB, 0x7E, 0x46, 0xB9, 0x6A}};

    ~CXProgressCtrlEx() override;
    QL_ELEMENT_QUERY(CXProgressCtrlEx, CXFrame)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT Paint(HDC hdc, int left, int top, int right, int bottom) override;
    // Called with the bar's rectangle just before the fore image is drawn.
    virtual HRESULT PrepareForeImage(int left, int top, int right, int bottom);

    // A null static keeps the one held, which still gets the new text.
    HRESULT SetPos(float position, CXStatic* percent);
    float GetPos() const { return m_pos; }
    void SetForeImage(CZenpaImage* image);
    CZenpaImage* GetForeImage() const { return m_fore; }  // no added reference
    // A caption set before keeps showing through the new drawable.
    void SetTextDraw(CXText* text);
    CXText* GetTextDraw() const { return m_text; }            // no added reference
    CXStatic* GetPercentStatic() const { return m_percent; }  // no added reference
    // The caption drawn over the bar by the installed text drawable.
    void SetText(const std::wstring& caption);
    const std::wstring& GetText() const { return m_caption; }
    void EnableTextDraw(int enable) { m_drawText = enable; }
    int IsTextDrawEnabled() const { return m_drawText; }

private:
    CZenpaImage* m_fore = nullptr;
    CXText* m_text = nullptr;
    CXStatic* m_percent = nullptr;
    std::wstring m_caption;
    float m_pos = 0.0f;
    int m_drawText = 1;
};
