// CXAppBox: the frame that holds the paged tile grid and its page dots. It
// passes the skin's images and sizes on to them, keeps the dots in step
// with the pages and relays the grid's events to its own listeners. The app
// page derives from it.
#pragma once
#include "element/ObserverTemplates.h"
#include "frame/XFrame.h"

class CXDraw;
class CXNBBox;
class CXNBItem;
class CXNBNavBar;

class CXAppBox : public CXFrame {
public:
    // {B43688A2-0717-48AE-8CD7-8556E81816D4}
    static constexpr GUID ClassId = {
        0xB43688A2, 0x0717, 0x48AE, {0x8C, 0xD7, 0x85, 0x56, 0xE8, 0x18, 0x16, 0xD4}};

    CXAppBox();
    ~CXAppBox() override;
    QL_ELEMENT_QUERY(CXAppBox, CXFrame)

    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT SetParent(CXElement* parent) override;

    // The tile gets the badge and progress images, then goes to the grid.
    HRESULT AddItem(CXNBItem* tile);
    HRESULT InsertItem(CXNBItem* tile, int index);
    int IndexOf(CXNBItem* tile);
    int SetPage(int index);
    BOOL IsEditMode();
    HRESULT SetGaps(int left, int top, int right, int bottom);
    HRESULT UpdateNavBar();

    CXNBBox* GetGrid() const { return m_grid; }         // no added reference
    CXNBNavBar* GetNavBar() const { return m_navBar; }  // no added reference
    CXDraw* GetBadgeImage(int state) const;             // 0 normal, 1 hover, 2 pressed
    CXDraw* GetProgressBackground() const { return m_progressBkg; }
    CXDraw* GetProgressFore() const { return m_progressFore; }

    int OnChildEvent(int id, CXFrame* sender, int param);

protected:
    void GiveImages(CXNBItem* tile);

    CXNBBox* m_grid = nullptr;
    CXNBNavBar* m_navBar = nullptr;
    CXDraw* m_badge[3] = {};
    CXDraw* m_progressBkg = nullptr;
    CXDraw* m_progressFore = nullptr;
    TXEventObserverObj<CXAppBox> m_childObserver;
};
