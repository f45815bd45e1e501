// CXCheckBox: a check box or radio box. A dock panel holding an icon button
// that shows the state's images and a label beside it; a click anywhere on
// the box toggles it and every change posts event 400.
#pragma once
#include <string>

#include "layout/XDockPanel.h"

class CXButton;
class CXDraw;
class CXStatic;

class CXCheckBox : public CXDockPanel {
public:
    // {2FC099C2-44F1-417B-A53E-7A3CBDEB6399}
    static constexpr GUID ClassId = {
        0x2FC099C2, 0x44F1, 0x417B, {0xA5, 0x3E, 0x7A, 0x3C, 0xBD, 0xEB, 0x63, 0x99}};
    static const int kStateChangedEvent = 400;

    CXCheckBox();
    ~CXCheckBox() override;

    QL_ELEMENT_QUERY(CXCheckBox, CXDockPanel)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    // Attaches to the parent, then makes the icon and the label (once).
    HRESULT SetParent(CXElement* parent) override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;

    void SetCheck(int state);
    int GetCheck() const { return m_checked; }
    void Toggle();
    void UpdateImages();
    void SetText(const std::wstring& text);
    bool IsRadio() const { return m_radio; }
    CXButton* GetIcon() const { return m_icon; }    // no added reference
    CXStatic* GetLabel() const { return m_label; }  // no added reference
    RECT GetIconRect() const { return m_iconRect; }

private:
    int OnIconClicked(int id, CXFrame* sender, int param);
    bool CursorInside();
    void SetIconState(int state);

    int m_checked = 0;
    bool m_radio = false;
    CXButton* m_icon = nullptr;
    CXStatic* m_label = nullptr;
    CXDraw* m_checkImages[3] = {};    // normal, on, down
    CXDraw* m_uncheckImages[3] = {};  // normal, on, down
    CXDraw* m_unknownImages[3] = {};  // stored, never shown
    TXEventObserverObj<CXCheckBox> m_iconObserver;
    RECT m_iconRect = {0, 0, 18, 18};
};
