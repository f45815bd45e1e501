// CXButton: a push button with four visual states (normal, on, down,
// pushed), each with its own background, icon, text and text colour, that
// turns mouse input into events 0 (click), 1 (left), 2 (entered) and
// 3 (right click). CXTabItem is a button that can be marked selected.
#pragma once
#include <string>

#include "frame/XFrame.h"

class CXDraw;
class CXText;

// Places a box of w x h inside (ml, mt)-(W - mr, H - mb) by a dock type:
// -1, 4 and 5 centre it, 0-3 put it against the left, top, right or bottom
// margin (centred the other way), 6-9 in the corners. Unknown types centre.
RECT PlaceDockedBox(int dockType, int W, int H, const RECT& margins, int w, int h);

class CXButton : public CXFrame {
public:
    // {6B067DF0-4193-46A7-AB0B-9BE43E9E74FE}
    static constexpr GUID ClassId = {
        0x6B067DF0, 0x4193, 0x46A7, {0xAB, 0x0B, 0x9B, 0xE4, 0x3E, 0x9E, 0x74, 0xFE}};

    enum State { kNormal = 0, kOn = 1, kDown = 2, kPushed = 3 };
    enum Event { kClickEvent = 0, kLeaveEvent = 1, kEnterEvent = 2, kRightClickEvent = 3 };
    static const UINT kTextFormat = 0x8820;

    CXButton();
    ~CXButton() override;

    QL_ELEMENT_QUERY(CXButton, CXFrame)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT Layout() override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    HRESULT Paint(HDC hdc, int left, int top, int right, int bottom) override;
    void SetEnabled(BOOL enabled) override;
    virtual HRESULT SetState(int state);

    int GetState() const { return m_state; }
    HRESULT SetText(const std::wstring& text);
    HRESULT SetIcon(CXDraw* image);
    void SetTextFont(CXText* text);
    CXText* GetTextFont() const { return m_text; }  // no added reference
    std::wstring GetStateText(int state) const;
    COLORREF GetTextColor(int state) const;
    // The text colour of one state, or of all four; repaints. Owners that
    // build buttons in code set them here.
    void SetStateTextColor(int state, COLORREF color);
    void SetTextColors(COLORREF color);
    CXDraw* GetStateBackground(int state) const;  // no added reference
    // Holds a reference on the new first-set background, drops the old.
    void SetStateBackground(int state, CXDraw* drawable);
    CXDraw* GetStateIcon(int state) const;  // no added reference
    RECT GetTextRect() const { return m_textRect; }
    RECT GetIconRect() const { return m_iconRect; }
    int GetTextDockType() const { return m_textDock; }
    int GetIconDockType() const { return m_iconDock; }
    RECT GetTextMargin() const { return m_textMargin; }
    RECT GetIconMargin() const { return m_iconMargin; }
    // Where the icon sits inside the button (PlaceDockedBox); relaid out.
    void SetIconPlacement(int dockType, const RECT& margins);

    // Owners switch these directly: Paint draws the icon and the text only
    // while they are set.
    bool m_drawIcon = true;
    bool m_drawText = true;

protected:
    static bool ValidState(int state) { return state >= 0 && state < 4; }
    static void Replace(CXDraw** slot, CXDraw* drawable);

    CXDraw* m_bkg[4] = {};
    CXDraw* m_bkg2[4] = {};  // stored, never drawn
    CXDraw* m_icon[4] = {};
    CXDraw* m_icon2[4] = {};  // stored, never drawn
    int m_state = kNormal;
    CXText* m_text = nullptr;
    RECT m_textRect = {0, 0, 0, 0};
    RECT m_iconRect = {0, 0, 0, 0};
    COLORREF m_textColor[4] = {};
    COLORREF m_textColor2 = 0;  // stored, never used
    std::wstring m_texts[4];
    std::wstring m_text2;  // stored, never used
    int m_textDock = -1;
    int m_iconDock = -1;
    RECT m_textMargin = {0, 0, 0, 0};
    RECT m_iconMargin = {0, 0, 0, 0};
};

class CXTabItem : public CXButton {
public:
    // {838BC246-27BA-42AE-BC4F-3E92850C0C8D}
    static constexpr GUID ClassId = {
        0x838BC246, 0x27BA, 0x42AE, {0xBC, 0x4F, 0x3E, 0x92, 0x85, 0x0C, 0x0C, 0x8D}};

    QL_ELEMENT_QUERY(CXTabItem, CXButton)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT Paint(HDC hdc, int left, int top, int right, int bottom) override;

    // Selected shows state 3; unselected shows 1 under the cursor, else 0.
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }

private:
    bool m_selected = false;
};
