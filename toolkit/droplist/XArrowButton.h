// CXArrowButton: a two-part button, a wide left part with a text and a
// narrow right part (an arrow) docked right, each reporting its own click:
// 300 for the left part, 301 for the right, both with parameter 0. The
// parts join the button when it is attached to its parent.
#pragma once
#include "layout/XDockPanel.h"

class CXButton;

class CXArrowButton : public CXDockPanel {
public:
    // {B4FB0D79-312A-445D-A5EA-861DBCB19CD0}
    static constexpr GUID ClassId = {
        0xB4FB0D79, 0x312A, 0x445D, {0xA5, 0xEA, 0x86, 0x1D, 0xBC, 0xB1, 0x9C, 0xD0}};
    static const int kLeftClickEvent = 300;
    static const int kRightClickEvent = 301;
    static const int kDefaultRightWidth = 20;

    CXArrowButton();
    ~CXArrowButton() override;

    QL_ELEMENT_QUERY(CXArrowButton, CXDockPanel)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    // Attaches to the parent, then takes the right part (docked right, the
    // right width wide) and the left part (filling the rest).
    HRESULT SetParent(CXElement* parent) override;

    int OnPartClicked(int id, CXFrame* sender, int param);

    CXButton* GetLeftPart() const { return m_left; }  // no added reference
    CXButton* GetRightPart() const { return m_right; }
    int GetRightWidth() const { return m_rightWidth; }

private:
    void SetRightWidth(int width);

    CXButton* m_left = nullptr;   // one reference
    CXButton* m_right = nullptr;  // one reference
    int m_rightWidth = kDefaultRightWidth;
    TXEventObserverObj<CXArrowButton> m_partObserver;
};
