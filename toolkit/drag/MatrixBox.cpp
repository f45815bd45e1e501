/*
 * Places visible children in equal cells, filling rows from left to right in the order of
 * m_children. That order is the only record of a child's place, so a drag or MoveFrameTo changes
 * the list and the next Layout turns it into positions. GetColumns supplies the column count to
 * both Layout and GetDesiredSize, which keeps the two in agreement. The setters just store numbers
 * and start no layout.
 */
#include "drag/MatrixBox.h"

#include <algorithm>

#include "drag/DragItem.h"

HRESULT CMatrixBox::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    RECT gaps;
    if (attributes->GetRect("Gaps", &gaps))
        SetEdgeGaps(gaps.left, gaps.top, gaps.right, gaps.bottom);
    int a = 0, b = 0;
    if (attributes->GetPair("ItemSize", &a, &b)) SetItemSize(a, b);
    if (attributes->GetPair("ItemGaps", &a, &b)) SetItemGaps(a, b);
    return CDragContainer::SetAttribute(attributes);
}

void CMatrixBox::SetEdgeGaps(int left, int top, int right, int bottom) {
    m_gapLeft = left;
    m_gapTop = top;
    m_gapRight = right;
    m_gapBottom = bottom;
}

void CMatrixBox::SetItemSize(int width, int height) {
    m_itemWidth = width;
    m_itemHeight = height;
}

void CMatrixBox::SetItemGaps(int horizontal, int vertical) {
    m_itemGapX = horizontal;
    m_itemGapY = vertical;
}

int CMatrixBox::GetColumns() {
    const int step = m_itemWidth + m_itemGapX;
    if (step <= 0) return 0;  // a skin's nonsense sizes place nothing
    // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing. Width 300
    // with the default sizes gives (10 + 300 - 10 - 10) / 58 = 5 columns.
    const int columns = (m_itemGapX + GetWidth() - m_gapLeft - m_gapRight) / step;
    return std::max(columns, 0);
}

int CMatrixBox::VisibleChildCount() {
    int n = 0;
    for (CXFrame* child : m_children)
        if (child->IsVisible()) ++n;
    return n;
}

HRESULT CMatrixBox::Layout() {
    const int columns = GetColumns();
    // Also guards the division and remainder by columns below.
    if (columns == 0) return E_FAIL;
    int index = 0;
    for (CXFrame* child : m_children) {
        if (!child->IsVisible()) continue;
        const int row = index / columns, column = index % columns;
        // Counted before the dragging test, so a dragged item still reserves its cell and the
        // siblings leave a hole for it. Hidden children were skipped earlier and take no cell.
        ++index;
        CDragItem* item = dynamic_cast<CDragItem*>(child);
        if (item && item->IsDragging()) continue;  // it stays where the drag put it
        // With five columns and default sizes, index 7 is row 1, column 2: left is 10 + 2 * 58 =
        // 126 and top is 10 + 58 = 68.
        const int left = m_gapLeft + column * (m_itemWidth + m_itemGapX);
        const int top = m_gapTop + row * (m_itemHeight + m_itemGapY);
        child->SetRect(left, top, left + m_itemWidth, top + m_itemHeight);
    }
    CXFrame::Layout();
    Invalidate();
    return 0;
}

SIZE CMatrixBox::GetDesiredSize() {
    const int columns = GetColumns();
    if (columns == 0) return SIZE{0, 0};
    const int n = VisibleChildCount();
    // A partly filled row counts as a whole one: 12 children in 5 columns need 3 rows, and the
    // default height is 3 * 48 + 2 * 10 + 20 = 184.
    const int rows = n / columns + (n % columns ? 1 : 0);
    return SIZE{GetWidth(), rows * m_itemHeight + (rows - 1) * m_itemGapY + m_gapTop + m_gapBottom};
}

int CMatrixBox::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    // Messages sent by a child fail the sender test and go to the base class, so they raise
    // neither event.
    if (sender == this && (msg == 0x5F6 || msg == WM_RBUTTONUP)) {
        if (handled) *handled = TRUE;
        FireEvent(msg == 0x5F6 ? kClickEvent : kRightButtonUpEvent, 0);
        return 0;
    }
    return CDragContainer::OnMessage(sender, msg, wParam, lParam, handled);
}

void CMatrixBox::MoveFrameTo(CXFrame* child, int index) {
    const int at = IndexOfFrame(child);
    if (at < 0) return;
    m_children.erase(m_children.begin() + at);
    // Clamped against the list without the child, where an index equal to the size appends: in a
    // box of five, index 9 becomes 4.
    index = std::max(0, std::min(index, static_cast<int>(m_children.size())));
    m_children.insert(m_children.begin() + index, child);
}
