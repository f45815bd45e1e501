/*
 * Stacks visible children by walking them in frame order with a running offset, skipping hidden
 * ones so they leave no gap. Layout places the children, while GetDesiredSize adds up the same
 * margins and sizes without moving them for good. In a column a child's height can depend on its
 * width, so both give it a trial width before asking for its size.
 */
#include "controls/XStackPanel.h"

#include <algorithm>

HRESULT CXStackPanel::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    int type;
    // A type that differs is laid out at once; the same type costs nothing.
    if (attributes->GetInt("StackType", &type) && type != m_stackType) {
        m_stackType = type;
        Layout();
    }
    return CXFrame::SetAttribute(attributes);
}

HRESULT CXStackPanel::Layout() {
    const int W = GetWidth(), H = GetHeight();
    const int count = GetFrameCount();
    if (IsColumn()) {
        int y = 0;
        for (int i = 0; i < count; ++i) {
            CXFrame* child = GetFrame(i);
            if (!child || !child->IsVisible()) continue;
            const RECT m = child->GetMargin();
            int left, right;
            SIZE desired;
            // Margin type 1 centres the child at its desired width and ignores its left and right
            // margins. With W 200 and a desired width of 80 it spans 60 to 140.
            if (child->GetMarginType() == 1) {
                desired = child->GetDesiredSize();
                left = (W - desired.cx) / 2;
                right = left + desired.cx;
            } else {
                // Measured at the width it will get.
                child->SetRect(0, 0, W - m.left - m.right, child->GetHeight());
                desired = child->GetDesiredSize();
                left = m.left;
                right = W - m.right;
            }
            // Margins add up and do not overlap: with top and bottom margins of 5 and a height of
            // 20, the first child spans 5 to 25 and the next starts from 30.
            const int top = y + m.top, bottom = top + desired.cy;
            child->SetRect(left, top, right, bottom);
            y = bottom + m.bottom;
        }
    } else {
        int x = 0;
        for (int i = 0; i < count; ++i) {
            CXFrame* child = GetFrame(i);
            if (!child || !child->IsVisible()) continue;
            const RECT m = child->GetMargin();
            x += m.left;
            const SIZE desired = child->GetDesiredSize();
            child->SetRect(x, m.top, x + desired.cx, H);
            x += desired.cx + m.right;
        }
    }
    return CXFrame::Layout();
}

SIZE CXStackPanel::GetDesiredSize() {
    const int W = GetWidth(), H = GetHeight();
    const int count = GetFrameCount();
    // Across the stack the result starts at the panel's current size, so it can grow for a larger
    // child but not shrink.
    SIZE size = IsColumn() ? SIZE{W, 0} : SIZE{0, H};
    for (int i = 0; i < count; ++i) {
        CXFrame* child = GetFrame(i);
        if (!child || !child->IsVisible()) continue;
        const RECT m = child->GetMargin();
        if (IsColumn()) {
            // Measuring needs the child at its column width, so its rectangle is saved and put
            // back afterwards.
            const RECT saved = child->GetRect();
            child->SetRect(0, 0, W - m.right - m.left, child->GetHeight());
            const SIZE desired = child->GetDesiredSize();
            child->SetRect(saved.left, saved.top, saved.right, saved.bottom);
            size.cy += m.top + desired.cy + m.bottom;
            size.cx = std::max(size.cx, desired.cx);
        } else {
            const SIZE desired = child->GetDesiredSize();
            size.cx += m.left + desired.cx + m.right;
            size.cy = std::max(size.cy, desired.cy);
        }
    }
    return size;
}
