/*
 * Listens to the drag events of the children through one shared observer and turns them into
 * events of the container. A begin event stores the item and its starting index, move events may
 * reorder m_children, and the end event reports both indexes and clears the stored item. Observers
 * are attached and taken off along with the changes of the child list, so a child that leaves no
 * longer calls back. m_draggedItem holds no reference, which is why the removal paths reset it.
 */
#include "drag/DragContainer.h"

#include "drag/DragItem.h"

namespace {
const int kItemEvents[] = {CDragItem::kDragBeginEvent, CDragItem::kDragMoveEvent,
                           CDragItem::kDragEndEvent};

int AsParam(void* pointer) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(pointer));
}
}  // namespace

CDragContainer::CDragContainer() : m_itemObserver(this, &CDragContainer::OnItemEvent) {}

CDragContainer::~CDragContainer() {
    // A child may outlive the container (another holder): it must not call
    // back into it.
    for (CXFrame* child : m_children) ObserveItem(child, false);
    m_draggedItem = nullptr;
}

void CDragContainer::ObserveItem(CXFrame* child, bool observe) {
    if (!child) return;
    for (int id : kItemEvents) {
        if (observe)
            child->AddEventObserver(id, &m_itemObserver);
        else
            child->RemoveEventObserver(id, &m_itemObserver);
    }
}

HRESULT CDragContainer::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    bool flag;
    if (attributes->GetBool("EnableDragItem", &flag)) EnableDragItems(flag);
    return CXFrame::SetAttribute(attributes);
}

HRESULT CDragContainer::AppendFrame(CXFrame* child) {
    const HRESULT hr = CQuickPaintFrame::AppendFrame(child);
    // Just S_OK counts: after any other result the child is not observed, so a refused child keeps
    // no pointer to m_itemObserver.
    if (hr == S_OK && m_enableDragItem && child) ObserveItem(child, true);
    return hr;
}

HRESULT CDragContainer::InsertFrame(CXFrame* child, int index) {
    const HRESULT hr = CQuickPaintFrame::InsertFrame(child, index);
    if (hr == S_OK && m_enableDragItem && child) ObserveItem(child, true);
    return hr;
}

HRESULT CDragContainer::RemoveFrame(CXFrame* child) {
    // The index test leaves frames that are not children untouched. Unhooking comes before the
    // base call because that call may drop the last reference to the child.
    if (child && IndexOfFrame(child) >= 0) {
        ObserveItem(child, false);
        if (child == m_draggedItem) m_draggedItem = nullptr;
    }
    return CQuickPaintFrame::RemoveFrame(child);
}

HRESULT CDragContainer::RemoveAllFrames() {
    // This must run while m_children still lists the frames; after the base call there would be
    // nothing left to walk.
    for (CXFrame* child : m_children) ObserveItem(child, false);
    m_draggedItem = nullptr;
    return CQuickPaintFrame::RemoveAllFrames();
}

HRESULT CDragContainer::Detach() {
    for (CXFrame* child : m_children) ObserveItem(child, false);
    m_draggedItem = nullptr;
    return CQuickPaintFrame::Detach();
}

HRESULT CDragContainer::Layout() {
    return CXFrame::Layout();
}

void CDragContainer::EnableDragItems(BOOL enable) {
    m_enableDragItem = enable ? TRUE : FALSE;
    // The loop walks a copy, so a change to m_children during SetEnableDrag cannot invalidate its
    // iterators.
    const std::vector<CXFrame*> children = m_children;
    for (CXFrame* child : children) {
        child->SetEnableDrag(m_enableDragItem);
        ObserveItem(child, m_enableDragItem != FALSE);
    }
}

int CDragContainer::OnItemEvent(int id, CXFrame* sender, int) {
    // A listener of the container's events may release it.
    const bool hold = GetRefCount() > 0;
    if (hold) AddRef();
    switch (id) {
        case CDragItem::kDragBeginEvent:
            OnItemDragBegin(sender);
            break;
        case CDragItem::kDragMoveEvent:
            OnItemDragMove(sender);
            break;
        case CDragItem::kDragEndEvent:
            OnItemDrop(sender);
            break;
        default:
            break;
    }
    if (hold) Release();
    return 0;
}

int CDragContainer::OnItemDragBegin(CXFrame* item) {
    m_draggedItem = item;
    const int at = IndexOfFrame(item);
    // An item missing from the list gets the index one past the last child, for example 4 with
    // four children.
    m_oldIndex = at >= 0 ? at : GetFrameCount();
    FireEvent(kDragBeginEvent, AsParam(item));
    Invalidate();
    return 0;
}

int CDragContainer::OnItemDrop(CXFrame* item) {
    // CDragItem::EndDrag clears the dragging flag before it fires the end event, so a grid layout
    // no longer skips the item and puts it in its cell.
    RequestRelayout();
    // Moves have already reordered m_children, so the current index is the new one: an item
    // dragged from place 1 to place 3 gives 1 and 3.
    DragDropRecord record = {item, m_oldIndex, IndexOfFrame(item)};
    FireEvent(kDropEvent, AsParam(&record));
    // Cleared after the event, so a drop listener can still read GetDraggedItem.
    m_draggedItem = nullptr;
    return 0;
}
