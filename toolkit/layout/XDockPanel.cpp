/*
 * Places a panel's visible children by letting each one, in list order, take a strip from a
 * shrinking free rectangle. Edge docks move one side of that rectangle inwards, a fill uses it up,
 * and centre, corner and strip docks leave it alone. The results are stored relative to the panel,
 * and the base layout then makes them absolute and goes on into the children. A derived panel also
 * turns clicks on itself into events.
 */
#include "layout/XDockPanel.h"

#include <algorithm>

HRESULT CXDockPanel::Layout() {
    // Docking comes first, because the base pass computes the children's absolute rectangles from
    // the ones set here.
    DockChildren();
    return CXFrame::Layout();
}

void CXDockPanel::DockChildren() {
    const int width = GetWidth(), height = GetHeight();
    // The sides of the free rectangle, in panel coordinates.
    int FL = 0, FT = 0, FR = width, FB = height;
    for (CXFrame* child : m_children) {
        if (!child || !child->IsVisible()) continue;
        const RECT margin = child->GetMargin();
        int ml = margin.left, mt = margin.top, mr = margin.right, mb = margin.bottom;
        const int marginType = child->GetMarginType();
        int w = child->GetWidth(), h = child->GetHeight();
        const bool autoW = child->IsAutoWidth() != 0, autoH = child->IsAutoHeight() != 0;
        const int dock = child->GetDockType();
        if (autoW || autoH) {
            // The child gets its final width before it is asked for its size, since its height may
            // depend on it, as with wrapped text. The next test does the same with the height for
            // side docks.
            if ((dock == XDOCK_TOP || dock == XDOCK_BOTTOM) && autoH && !autoW)
                child->SetWidth(FR - FL - mr - ml);
            if ((dock == XDOCK_LEFT || dock == XDOCK_RIGHT) && autoW && !autoH)
                child->SetHeight(FB - FT - mb - mt);
            const SIZE desired = child->GetDesiredSize();
            if (autoW) w = desired.cx;
            if (autoH) h = desired.cy;
        }
        int left, top, right, bottom;
        switch (dock) {
            case XDOCK_LEFT:
            case XDOCK_RIGHT:
                if (marginType == 2) {
                    if (dock == XDOCK_LEFT) {
                        mt = mb = (FB - FT - h) / 2;
                    } else {
                        // The halves are split so that an odd pixel goes to the bottom: 101 free
                        // and a height of 50 give 25 and 26.
                        mt = (FB - FT - h) / 2;
                        mb = (FB - FT - h) - mt;
                    }
                }
                top = FT + mt;
                // A side dock stretches over the free height unless it is auto-sized and shorter
                // than that.
                bottom = (autoH && h < FB - FT - mb - mt) ? top + h : FB - mb;
                if (dock == XDOCK_LEFT) {
                    left = FL + ml;
                    right = left + w;
                    // Example: margins of 5 and a width of 40 at FL 0 give left 5, right 45 and a
                    // new FL of 50.
                    FL = right + mr;
                } else {
                    right = FR - mr;
                    left = right - w;
                    FR = left - ml;
                }
                break;
            case XDOCK_TOP:
            case XDOCK_BOTTOM:
                if (marginType == 1) ml = mr = (FR - FL - w) / 2;
                left = FL + ml;
                right = (autoW && w < FR - left - mr) ? left + w : FR - mr;
                if (dock == XDOCK_TOP) {
                    top = FT + mt;
                    bottom = top + h;
                    FT = bottom + mb;
                } else {
                    bottom = FB - mb;
                    top = bottom - h;
                    FB = top - mt;
                }
                break;
            case XDOCK_FILL:
                if (marginType & 1) {
                    ml = (FR - FL - w) / 2;
                    mr = (FR - FL - w) - ml;
                }
                if (marginType & 2) {
                    mt = (FB - FT - h) / 2;
                    mb = (FB - FT - h) - mt;
                }
                // The clamping keeps negative margins from pushing the child out of the free
                // rectangle.
                left = std::max(FL + ml, FL);
                top = std::max(FT + mt, FT);
                right = std::min(FR - mr, FR);
                bottom = std::min(FB - mb, FB);
                FL = FT = FR = FB = 0;  // later space-consuming children get none
                break;
            case XDOCK_CENTER:
                // Here the left and top margins act as offsets from the centre: 200 free, a width
                // of 50 and a left margin of 10 give 75 + 10 = 85. The other two margins are not
                // used.
                left = FL + (FR - FL - w) / 2 + ml;
                top = FT + (FB - FT - h) / 2 + mt;
                right = left + w;
                bottom = top + h;
                break;
            case XDOCK_TOPLEFT:
                // Corner docks measure from the panel itself, not the free rectangle, so they may
                // overlap docked children and still work after a fill.
                left = ml;
                top = mt;
                right = ml + w;
                bottom = mt + h;
                break;
            case XDOCK_TOPRIGHT:
                right = width - mr;
                left = right - w;
                top = mt;
                bottom = mt + h;
                break;
            case XDOCK_BOTTOMLEFT:
                left = ml;
                right = ml + w;
                bottom = height - mb;
                top = bottom - h;
                break;
            case XDOCK_BOTTOMRIGHT:
                right = width - mr;
                bottom = height - mb;
                left = right - w;
                top = bottom - h;
                break;
            case XDOCK_TOPSTRIP:
                // Spans the panel's width less its margins and takes no space, so it can lie over
                // other children.
                left = ml;
                top = mt;
                right = width - mr;
                bottom = mt + h;
                break;
            default:
                continue;  // not placed: keeps its rect
        }
        child->SetRect(left, top, right, bottom);
    }
}

int CXDockPanelEx::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                             BOOL* handled) {
    const UINT kClick = 0x5F6;
    // A message that came from a child has another sender and goes to the base class, so only the
    // panel's own area fires these events.
    if (sender == this && (msg == kClick || msg == WM_RBUTTONUP)) {
        if (handled) *handled = TRUE;
        FireEvent(msg == kClick ? kClickEvent : kRightButtonUpEvent, 0);
        return 0;
    }
    return CXDockPanel::OnMessage(sender, msg, wParam, lParam, handled);
}
