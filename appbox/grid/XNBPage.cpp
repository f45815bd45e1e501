/*
 * Turns the events and drag positions of a grid's tiles into reorders, merges and renames.
 * OnItemDragMove places the dragged tile under the cursor, notes where it came from and which tile
 * it covers, and tells that tile through DragOver. The covered tile answers later with an event
 * that reaches OnChildEvent: a reorder goes to MoveDraggedTo, which relies on the two positions
 * noted last, and a merge is passed on as a record. OnItemDrop ends the drag and reports the final
 * index. Because tiles hold the address of the page's observer, leaving the page and unsubscribing
 * must go together.
 */
#include "grid/XNBPage.h"

#include <algorithm>
#include <vector>

#include "childwnd/XLayerEdit.h"
#include "tile/XNBItem.h"

namespace {
// Serves both subscribing and unsubscribing in ObserveTile, so the two stay matched when an event
// is added here.
const int kTileEvents[] = {CXNBItem::kLongPressEvent,  CXNBItem::kClickEvent,
                           CXNBItem::kRightClickEvent, CXNBItem::kReorderEvent,
                           CXNBItem::kMergeEvent,      CXNBItem::kBadgeEvent};

int AsParam(void* pointer) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(pointer));
}

CXNBItem* AsTile(CXFrame* frame) {
    return dynamic_cast<CXNBItem*>(frame);
}

// The dragged tile a tile's 3603 or 3604 carries.
CXNBItem* TileOfParam(int param) {
    return reinterpret_cast<CXNBItem*>(static_cast<INT_PTR>(param));
}

// The frames of a list, each held for the holder's life.
class HeldFrames {
public:
    // Holds a copy of the list, so the original may be reordered or emptied during a walk. Each
    // entry must be non-null, as it is referenced without a check.
    explicit HeldFrames(const std::vector<CXFrame*>& frames) : m_frames(frames) {
        for (CXFrame* f : m_frames) f->AddRef();
    }
    ~HeldFrames() {
        for (CXFrame* f : m_frames) f->Release();
    }
    HeldFrames(const HeldFrames&) = delete;
    HeldFrames& operator=(const HeldFrames&) = delete;
    const std::vector<CXFrame*>& Frames() const { return m_frames; }

private:
    std::vector<CXFrame*> m_frames;
};
}  // namespace

CXNBPage::CXNBPage() : m_childObserver(this, &CXNBPage::OnChildEvent) {}

// The children are in the base class and still listed at this point. Their subscriptions have to
// go now, as the observer they point to is a member that dies with this page.
CXNBPage::~CXNBPage() {
    ReleaseEditor();
    ForgetChildren();
    if (m_edgeFrame) m_edgeFrame->Release();
}

void CXNBPage::ObserveTile(CXFrame* child, bool observe) {
    if (!child) return;
    for (int id : kTileEvents) {
        if (observe)
            child->AddEventObserver(id, &m_childObserver);
        else
            child->RemoveEventObserver(id, &m_childObserver);
    }
}

// Unsubscribes only; the list itself is left for the base class call that follows in
// RemoveAllFrames and Detach.
void CXNBPage::ForgetChildren() {
    for (CXFrame* child : m_children) ObserveTile(child, false);
}

// Subscribes only after the base class has accepted the child, and only if dragging is enabled at
// that moment. A child added with the flag off gets no subscription here, clicks included.
HRESULT CXNBPage::AppendFrame(CXFrame* child) {
    const HRESULT hr = CMatrixBox::AppendFrame(child);
    if (hr == S_OK && m_enableDragItem && child) ObserveTile(child, true);
    return hr;
}

// Follows the same rule as AppendFrame, so a tile is heard alike whichever way it was added.
HRESULT CXNBPage::InsertFrame(CXFrame* child, int index) {
    const HRESULT hr = CMatrixBox::InsertFrame(child, index);
    if (hr == S_OK && m_enableDragItem && child) ObserveTile(child, true);
    return hr;
}

HRESULT CXNBPage::RemoveFrame(CXFrame* child) {
    // Also when the flag changed since: a tile that outlives the page must
    // not call back into it.
    if (child && IndexOfFrame(child) >= 0) ObserveTile(child, false);
    // Comes after the unsubscribing, since this call may give up the last reference to the child.
    return CMatrixBox::RemoveFrame(child);
}

HRESULT CXNBPage::RemoveAllFrames() {
    ForgetChildren();
    return CMatrixBox::RemoveAllFrames();
}

HRESULT CXNBPage::Detach() {
    ForgetChildren();
    return CMatrixBox::Detach();
}

// Takes the new reference before giving up the old one, and swaps the member in between, so it
// never points to a released frame. Null returns the drag bounds to the page's own rectangle.
void CXNBPage::SetEdgeFrame(CXFrame* frame) {
    if (frame == m_edgeFrame) return;
    if (frame) frame->AddRef();
    CXFrame* old = m_edgeFrame;
    m_edgeFrame = frame;
    if (old) old->Release();
}

int CXNBPage::OnItemDragMove(CXFrame* item) {
    CXNBItem* dragged = AsTile(item);
    if (!GetParentFrame() || !dragged) return E_FAIL;
    SelfHold hold(this);
    HeldFrames keepDragged(std::vector<CXFrame*>{item});
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    const RECT own = GetScreenRect();
    // Used only for the scroll direction. The tile's position below is still worked out from the
    // page's own rectangle.
    const RECT bound = m_edgeFrame ? m_edgeFrame->GetScreenRect() : own;
    // The first match wins, in the order left, up, right, down: with bounds starting at (100, 50),
    // a cursor at (90, 40) scrolls left, not up. A cursor exactly on an edge does not scroll.
    int direction = kNoScroll;
    if (cursor.x < bound.left)
        direction = kScrollLeft;
    else if (cursor.y < bound.top)
        direction = kScrollUp;
    else if (cursor.x > bound.right)
        direction = kScrollRight;
    else if (cursor.y > bound.bottom)
        direction = kScrollDown;

    const POINT grab = dragged->GetGrabOffset();
    // Converts from screen to page coordinates: cursor x 500, grab offset -20 and page left 300
    // put the tile at x 180.
    dragged->MoveTo(cursor.x + grab.x - own.left, cursor.y + grab.y - own.top);
    const POINT centre = CXNBItem::GetDragCentre(dragged);

    // A copy without the dragged tile, which would otherwise lie under its own centre.
    // m_targetIndex therefore counts in this shorter list, while m_oldPosition counts in the full
    // one.
    std::vector<CXFrame*> others = m_children;
    std::vector<CXFrame*>::iterator at = std::find(others.begin(), others.end(), item);
    m_oldPosition = static_cast<int>(at - others.begin());
    if (at != others.end()) others.erase(at);
    m_targetIndex = 0;
    // Held: a tile's answer reorders the list, and its listeners may do more.
    const HeldFrames walk(others);
    for (size_t i = 0; i < others.size(); ++i) {
        CXNBItem* tile = AsTile(others[i]);
        // An earlier tile's answer may have taken this one off the page, so its parent is checked
        // at each step.
        if (!tile || tile->GetParentFrame() != this) continue;
        const RECT rc = tile->GetRect();
        if (tile->IsDragEnabled() && ::PtInRect(&rc, centre)) {
            m_targetIndex = static_cast<int>(i);
            tile->DragOver(dragged);
        } else {
            // Tiles not under the centre, or with dragging disabled, get this on every move and
            // not just at the drop.
            tile->DragDrop();
        }
    }
    dragged->Layout();

    if (direction != kNoScroll) {
        // Set before the event is fired, so that listeners can read the direction during it.
        m_dragDirection = direction;
        FireEvent(kAutoScrollEvent, AsParam(dragged));
    }
    return 0;
}

// Takes the dragged tile out and puts it back beside the target. With A, B, C, D: D over B has
// target index 1 below old position 3 and lands before it, giving A, D, B, C. A over C has 1
// against 0 and lands after it, giving B, C, A, D. A over D meets the last index, 2 of 3 others,
// and goes to the end.
HRESULT CXNBPage::MoveDraggedTo(CXNBItem* target, CXNBItem* dragged) {
    if (!target || !dragged || target == dragged) return E_FAIL;
    // A tile asks only for a dragged tile of its own page (a late timer may
    // answer for one that has been carried to another page meanwhile).
    if (IndexOfFrame(dragged) < 0 || IndexOfFrame(target) < 0) return E_FAIL;
    std::vector<CXFrame*> others = m_children;
    others.erase(std::find(others.begin(), others.end(), dragged));
    // Searched anew in the current list, because the order may have changed since the drag move
    // noted m_targetIndex.
    const int t =
        static_cast<int>(std::find(others.begin(), others.end(), target) - others.begin());
    size_t insertAt;
    if (m_targetIndex < m_oldPosition)
        insertAt = t;
    else if (static_cast<int>(others.size()) == m_targetIndex + 1)
        insertAt = others.size();
    else
        insertAt = t + 1;
    others.insert(others.begin() + std::min(insertAt, others.size()), dragged);
    m_children.swap(others);  // the same frames and references, reordered
    Layout();
    dragged->Invalidate();
    return S_OK;
}

int CXNBPage::OnItemDrop(CXFrame* item) {
    SelfHold hold(this);
    HeldFrames keepDragged(std::vector<CXFrame*>{item});
    // A 3603 reorders the list during the walk; a 3604 (a merge) takes the
    // target and the dragged tile away and moves tiles between pages.
    const HeldFrames walk(m_children);
    for (CXFrame* frame : walk.Frames()) {
        CXNBItem* tile = AsTile(frame);
        if (tile && tile->GetParentFrame() == this) tile->DragDrop();
    }
    RequestRelayout();
    Invalidate();
    // A tile that left the page (merged into a folder) was not dropped here.
    const int now = IndexOfFrame(item);
    if (now >= 0) {
        // The record lives on the stack, so listeners must copy what they need before returning.
        // The new index is read after the walk, which may still have moved the tile.
        DragDropRecord record = {item, m_oldIndex, now};
        FireEvent(kDropEvent, AsParam(&record));
    }
    // Cleared after the drop event, and only if it is still this tile, so a drag noted for another
    // tile is kept.
    if (m_draggedItem == item) m_draggedItem = nullptr;
    return 0;
}

// Sorts events by sender first: the rename editor's are handled and passed on, and the rest are
// treated as coming from tiles.
int CXNBPage::OnChildEvent(int id, CXFrame* sender, int param) {
    SelfHold hold(this);
    if (m_editor && sender == static_cast<CXFrame*>(m_editor)) {
        if (id == CXEdit::kCharEvent) {
            // For this event the parameter is a pointer to the character, not the character
            // itself.
            const int* character = reinterpret_cast<const int*>(static_cast<INT_PTR>(param));
            // Enter takes the focus away, which ends the rename.
            if (character && *character == VK_RETURN)
                if (HWND host = GetHostHwnd()) ::SetFocus(host);
        } else if (id == CXEdit::kFocusLostEvent) {
            EndRename();
        }
        FireEvent(id, AsParam(sender));
        return 0;
    }
    CXNBItem* tile = AsTile(sender);
    switch (id) {
        case CXNBItem::kReorderEvent:
            if (tile) {
                // A missing or foreign dragged tile is turned away inside MoveDraggedTo, so the
                // parameter needs no check here.
                MoveDraggedTo(tile, TileOfParam(param));
            }
            return 0;
        case CXNBItem::kMergeEvent:
            if (tile && param) {
                TileMergeRecord record = {tile, TileOfParam(param)};
                FireEvent(kMergeEvent, AsParam(&record));
            }
            return 0;
        default:
            // Listeners get the sender in place of the tile's own parameter, so they can tell
            // which tile was clicked or held.
            FireEvent(id, AsParam(sender));
            return 0;
    }
}
