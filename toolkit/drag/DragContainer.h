// CDragContainer: a frame whose drag-item children are reordered by dragging
// them over each other. Events: 1302 (a child's drag begins, parameter the
// child), 1301 (a drag move asks for an auto-scroll, parameter the child;
// the direction is GetDragDirection), 1300 (a child's drag ends, parameter
// a DragDropRecord valid during the call). Children keep the rects they are
// given: the container does no docking.
#pragma once
#include "paint/QuickPaintFrame.h"

// The record event 1300 points to.
struct DragDropRecord {
    CXFrame* item;
    int oldIndex;
    int newIndex;
};

class CDragContainer : public CQuickPaintFrame {
public:
    // {7FE59D36-701A-4833-8923-F0605A5B0A9D}
    static constexpr GUID ClassId = {
        0x7FE59D36, 0x701A, 0x4833, {0x89, 0x23, 0xF0, 0x60, 0x5A, 0x5B, 0x0A, 0x9D}};
    static const int kDropEvent = 1300;
    static const int kAutoScrollEvent = 1301;
    static const int kDragBeginEvent = 1302;
    enum Direction {
        kNoScroll = 0,
        kScrollLeft = 1,
        kScrollUp = 2,
        kScrollRight = 3,
        kScrollDown = 4
    };

    CDragContainer();
    ~CDragContainer() override;
    QL_ELEMENT_QUERY(CDragContainer, CQuickPaintFrame)

    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT AppendFrame(CXFrame* child) override;
    HRESULT RemoveFrame(CXFrame* child) override;
    HRESULT InsertFrame(CXFrame* child, int index) override;
    HRESULT RemoveAllFrames() override;
    HRESULT Detach() override;
    HRESULT Layout() override;

    virtual int OnItemDragBegin(CXFrame* item);
    virtual int OnItemDragMove(CXFrame* item);
    virtual int OnItemDrop(CXFrame* item);

    void EnableDragItems(BOOL enable);
    BOOL IsDragItemsEnabled() const { return m_enableDragItem; }
    int OnItemEvent(int id, CXFrame* sender, int param);
    CXFrame* GetDraggedItem() const { return m_draggedItem; }  // no added reference
    int GetOldIndex() const { return m_oldIndex; }
    // The last auto-scroll direction asked for; kept when the cursor comes back.
    int GetDragDirection() const { return m_dragDirection; }

protected:
    void ObserveItem(CXFrame* child, bool observe);
    // Puts the dragged item before or after the child its centre lies in.
    bool ReorderAround(CXFrame* item, POINT centre);

    TXEventObserverObj<CDragContainer> m_itemObserver;
    BOOL m_enableDragItem = TRUE;
    CXFrame* m_draggedItem = nullptr;
    int m_oldIndex = 0;
    int m_dragDirection = kNoScroll;
};
