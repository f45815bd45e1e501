// CXAppCheckBox: the check box of one acceleration row: a check-mark
// button, the program's 16-pixel icon and its name side by side. A click
// ticks it (and, with "Radio" on, also clears it) and fires event 100.
#pragma once
#include <string>

#include "layout/XDockPanel.h"

class CXButton;
class CXDraw;
class CXStatic;

class CXAppCheckBox : public CXDockPanel {
public:
    // {DBF9664D-4993-4068-8B8E-6892C30A5056}
    static constexpr GUID ClassId = {
        0xDBF9664D, 0x4993, 0x4068, {0x8B, 0x8E, 0x68, 0x92, 0xC3, 0x0A, 0x50, 0x56}};
    static const int kCheckChangedEvent = 100;

    enum Image {
        kCheckNormal = 0,
        kCheckOn,
        kCheckDown,
        kUnCheckNormal,
        kUnCheckOn,
        kUnCheckDown,
        kImageCount
    };

    ~CXAppCheckBox() override;
    QL_ELEMENT_QUERY(CXAppCheckBox, CXDockPanel)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    // Attaches to the parent, then builds the three parts (once).
    HRESULT SetParent(CXElement* parent) override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;

    // Fires nothing.
    void SetCheck(int state);
    int GetCheck() const { return m_checked; }
    // A click: fires event 100 (null parameter) when the state changed.
    void Toggle();
    void SetRadio(int radio) { m_radio = radio ? 1 : 0; }
    int IsRadio() const { return m_radio; }
    void SetText(const std::wstring& text);

    // Before the parts exist these keep nothing.
    void SetCheckNormal(CXDraw* image) { SetImage(kCheckNormal, image); }
    void SetCheckOn(CXDraw* image) { SetImage(kCheckOn, image); }
    void SetCheckDown(CXDraw* image) { SetImage(kCheckDown, image); }
    void SetUnCheckNormal(CXDraw* image) { SetImage(kUnCheckNormal, image); }
    void SetUnCheckOn(CXDraw* image) { SetImage(kUnCheckOn, image); }
    void SetUnCheckDown(CXDraw* image) { SetImage(kUnCheckDown, image); }
    CXDraw* GetImage(int image) const;  // no added reference

    CXButton* GetButton() const { return m_button; }  // no added reference
    CXFrame* GetIconFrame() const { return m_icon; }  // no added reference
    CXStatic* GetLabel() const { return m_label; }    // no added reference

private:
    void SetImage(int image, CXDraw* drawable);
    void SetButtonState(int state);

    int m_checked = 0;
    int m_radio = 0;
    CXButton* m_button = nullptr;
    CXFrame* m_icon = nullptr;
    CXStatic* m_label = nullptr;
    CXDraw* m_images[kImageCount] = {};
};
