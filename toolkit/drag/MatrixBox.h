// CMatrixBox: a drag container that lays its visible children out as a grid
// of equal cells, row by row. Events 200 (click on the box itself, not on a
// child) and 204 (right button released on the box itself), parameter 0.
#pragma once
#include "drag/DragContainer.h"

class CMatrixBox : public CDragContainer {
public:
    // {7ECA1425-E891-48CA-A9AD-A19A67100FDB}
    static constexpr GUID ClassId = {
        0x7ECA1425, 0xE891, 0x48CA, {0xA9, 0xAD, 0xA1, 0x9A, 0x67, 0x10, 0x0F, 0xDB}};
    static const int kClickEvent = 200;
    static const int kRightButtonUpEvent = 204;

    QL_ELEMENT_QUERY(CMatrixBox, CDragContainer)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    // E_FAIL, placing nothing, when not one column fits.
    HRESULT Layout() override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    SIZE GetDesiredSize() override;

    // Moves a child to an index of the list without it; no relayout. The
    // child must be one of the box's and the index within the list.
    void MoveFrameTo(CXFrame* child, int index);

    int GetColumns();
    RECT GetEdgeGaps() const { return RECT{m_gapLeft, m_gapTop, m_gapRight, m_gapBottom}; }
    SIZE GetItemSize() const { return SIZE{m_itemWidth, m_itemHeight}; }
    SIZE GetItemGaps() const { return SIZE{m_itemGapX, m_itemGapY}; }
    void SetEdgeGaps(int left, int top, int right, int bottom);
    void SetItemSize(int width, int height);
    void SetItemGaps(int horizontal, int vertical);

protected:
    int VisibleChildCount();

    int m_gapLeft = 10, m_gapTop = 10, m_gapRight = 10, m_gapBottom = 10;
    int m_itemWidth = 48, m_itemHeight = 48;
    int m_itemGapX = 10, m_itemGapY = 10;
};
