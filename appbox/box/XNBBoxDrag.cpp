// A tile dragged past a page's edge: the strip slides to the next page while
// the tile waits on the carrier page, then the tile and the page's edge tile
// swap pages; and the drop that puts the tile list in the pages' order.
#include <vector>

#include "box/XNBBox.h"
#include "grid/XNBPage.h"
#include "tile/XNBItem.h"

namespace {
int AsParam(void* pointer) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(pointer));
}

bool HasDragEnabledTile(CXFrame* page) {
    if (!page) return false;
    for (int i = 0; i < page->GetFrameCount(); ++i)
        if (page->GetFrame(i)->IsDragEnabled()) return true;
    return false;
}

template <class T>
void Hold(T** slot, T* value) {
    if (value == *slot) return;
    if (value) value->AddRef();
    T* old = *slot;
    *slot = value;
    if (old) old->Release();
}
}  // namespace

void CXNBBox::OnPageEdge(CXNBPage* page, CXNBItem* tile) {
    if (!page || !tile || IndexOfPage(page) < 0) return;
    Hold(&m_draggedTile, tile);
    Hold(&m_dragSource, page);
    if (!tile->IsDragging() || m_pageMovePending) return;
    int started = 0;
    const int direction = page->GetDragDirection();
    if (direction == CDragContainer::kScrollLeft) {
        started = PrevPage();
    } else if (direction == CDragContainer::kScrollRight &&
               HasDragEnabledTile(GetFrame(GetCurrentPage() + 1))) {
        started = NextPage();
    }
    if (!started || !m_carrier) return;
    // The strip is hidden while it slides: the tile waits on the carrier,
    // which follows its drag meanwhile, still dragging.
    tile->SetKeepDragOnMove(true);
    page->RemoveFrame(tile);
    m_carrier->AppendFrame(tile);
    tile->SetKeepDragOnMove(false);
    m_pageMovePending = 1;
    // The source page's tiles forget the tile they were deciding about.
    std::vector<CXFrame*> rest;
    for (int i = 0; i < page->GetFrameCount(); ++i) rest.push_back(page->GetFrame(i));
    for (CXFrame* frame : rest) frame->AddRef();
    for (CXFrame* frame : rest)
        if (CXNBItem* other = dynamic_cast<CXNBItem*>(frame)) other->DragDrop();
    for (CXFrame* frame : rest) frame->Release();
}

HRESULT CXNBBox::OnSlideEnd() {
    if (!m_dragSource || !m_draggedTile) return E_FAIL;
    if (!m_pageMovePending) return S_OK;
    BoxHold hold(this);
    CXNBPage* newPage = GetPage(GetCurrentPage());
    CXNBPage* source = m_dragSource;
    CXNBItem* tile = m_draggedTile;
    if (!newPage || newPage->GetFrameCount() == 0 || IndexOfPage(source) < 0 || newPage == source) {
        // Nowhere to put it but back where it came from.
        tile->AddRef();
        tile->SetKeepDragOnMove(true);
        m_carrier->RemoveFrame(tile);
        m_pageMovePending = 0;
        if (IndexOfPage(source) >= 0) source->AppendFrame(tile);
        tile->SetKeepDragOnMove(false);
        tile->Release();
        return E_FAIL;
    }
    int target = -1;
    for (int i = newPage->GetFrameCount() - 1; i >= 0; --i) {
        if (newPage->GetFrame(i)->IsDragEnabled()) {
            target = i;
            break;
        }
    }
    const bool wentLeft = IndexOfFrame(newPage) < IndexOfFrame(source);
    CXFrame* swap = newPage->GetFrame(wentLeft ? newPage->GetFrameCount() - 1 : 0);
    tile->AddRef();
    swap->AddRef();
    tile->SetKeepDragOnMove(true);
    m_carrier->RemoveFrame(tile);
    newPage->RemoveFrame(swap);
    m_pageMovePending = 0;
    if (wentLeft)
        source->InsertFrame(swap, 0);
    else
        source->AppendFrame(swap);
    newPage->InsertFrame(tile, target < 0 ? newPage->GetFrameCount() : target);
    tile->SetKeepDragOnMove(false);
    swap->Release();
    // The new page sees the drag from now on.
    tile->OnDragMove();
    tile->SyncHoverToDrag();
    if (!tile->IsDragging()) {
        // Released during the slide: the drop happens here.
        DragDropRecord record = {tile, 0, newPage->IndexOfFrame(tile)};
        OnDrop(newPage, &record, tile);
    }
    tile->Release();
    return S_OK;
}

void CXNBBox::OnDrop(CXNBPage* page, const DragDropRecord* record, CXNBItem* tile) {
    BoxHold hold(this);
    // A tile that left the page or the list (merged into a folder) has no
    // place to report.
    if (tile && IndexOf(tile) >= 0) {
        int index = m_dragIndex;
        if (record && page) {
            index =
                (IndexOfPage(page) >= 0 && tile->GetParentFrame() == page && record->newIndex >= 0)
                    ? CountBefore(page, record->newIndex)
                    : -1;
        }
        if (index != -1 && MoveInList(tile, index) == S_OK) {
            DragDropRecord moved = {tile, m_dragIndex, index};
            FireEvent(CDragContainer::kDropEvent, AsParam(&moved));
        }
    }
    Hold(&m_draggedTile, static_cast<CXNBItem*>(nullptr));
    Hold(&m_dragSource, static_cast<CXNBPage*>(nullptr));
}
