// A drag move inside a container: the auto-scroll direction, the item
// following the cursor, and the reorder when its centre lies in a sibling.
#include <algorithm>

#include "drag/DragContainer.h"
#include "drag/DragItem.h"

namespace {

// No reference games: a frame nobody counts would be freed by the release.
CDragItem* AsDragItem(CXFrame* frame) {
    return dynamic_cast<CDragItem*>(frame);
}

// A reference for a scope (a frame nobody counts is not owned here).
struct HoldFrame {
    CXFrame* f;
    explicit HoldFrame(CXFrame* frame) : f(frame->GetRefCount() > 0 ? frame : nullptr) {
        if (f) f->AddRef();
    }
    ~HoldFrame() {
        if (f) f->Release();
    }
    HoldFrame(const HoldFrame&) = delete;
    HoldFrame& operator=(const HoldFrame&) = delete;
};

bool ContainsCentre(const RECT& rc, POINT pt) {
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

// The direction a cursor outside the visible rect asks to scroll; the left
// and top tests carry 20 more pixels than the right and bottom ones, and a
// later true test wins.
int ScrollDirection(POINT cursor, const RECT& visible, int halfW, int halfH, int w, int h) {
    int direction = CDragContainer::kNoScroll;
    if (cursor.x < visible.left + halfW - w - 20) direction = CDragContainer::kScrollLeft;
    if (cursor.y < visible.top + halfH - h - 20) direction = CDragContainer::kScrollUp;
    if (cursor.x > visible.right + halfW) direction = CDragContainer::kScrollRight;
    if (cursor.y > visible.bottom + halfH) direction = CDragContainer::kScrollDown;
    return direction;
}

}  // namespace

int CDragContainer::OnItemDragMove(CXFrame* item) {
    CXFrame* parent = GetParentFrame();
    if (!parent || !item) return E_FAIL;
    // A 1301 listener may drop the container or the item.
    HoldFrame holdSelf(this), holdItem(item);
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    const RECT own = GetScreenRect(), outer = parent->GetScreenRect();
    RECT visible;
    if (!::IntersectRect(&visible, &own, &outer)) visible = RECT{0, 0, 0, 0};

    CDragItem* dragItem = AsDragItem(item);
    RECT itemRect = item->GetRect();
    if (dragItem) dragItem->GetItemRect(&itemRect);
    const int halfW = (itemRect.right - itemRect.left) / 2;
    const int halfH = (itemRect.bottom - itemRect.top) / 2;
    const int w = item->GetWidth(), h = item->GetHeight();
    const int direction = ScrollDirection(cursor, visible, halfW, halfH, w, h);

    const POINT grab = dragItem ? dragItem->GetGrabOffset() : POINT{0, 0};
    const int x = cursor.x + grab.x - own.left, y = cursor.y + grab.y - own.top;
    item->MoveTo(x, y);
    const POINT centre = {x + halfW, y + halfH};
    if (ReorderAround(item, centre)) {
        Layout();
        item->Invalidate();
    } else {
        item->Layout();
    }

    if (direction != kNoScroll) {
        m_dragDirection = direction;
        FireEvent(kAutoScrollEvent, static_cast<int>(reinterpret_cast<INT_PTR>(item)));
    }
    return 0;
}

bool CDragContainer::ReorderAround(CXFrame* item, POINT centre) {
    std::vector<CXFrame*> others = m_children;
    std::vector<CXFrame*>::iterator at = std::find(others.begin(), others.end(), item);
    if (at == others.end()) return false;  // not one of ours: it cannot move here
    const int oldPos = static_cast<int>(at - others.begin());
    others.erase(at);
    for (size_t i = 0; i < others.size(); ++i) {
        CXFrame* child = others[i];
        if (!AsDragItem(child) || !child->IsDragEnabled()) continue;
        if (!ContainsCentre(child->GetRect(), centre)) continue;
        const size_t insertAt = static_cast<int>(i) < oldPos ? i : i + 1;
        others.insert(others.begin() + insertAt, item);
        m_children.swap(others);  // the same frames and references, reordered
        return true;
    }
    return false;
}
