// The tile list and the pages: every page but the last stays full, in the
// list's order.
#include <algorithm>

#include "box/XNBBox.h"
#include "grid/XNBPage.h"
#include "tile/XNBItem.h"
#include "window/XWindow.h"

namespace {
int AsParam(void* pointer) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(pointer));
}

// A tile held while it moves between pages or leaves the box.
class TileHold {
public:
    explicit TileHold(CXFrame* tile) : m_tile(tile) {
        if (m_tile) m_tile->AddRef();
    }
    ~TileHold() {
        if (m_tile) m_tile->Release();
    }
    TileHold(const TileHold&) = delete;
    TileHold& operator=(const TileHold&) = delete;

private:
    CXFrame* m_tile;
};
}  // namespace

CXNBPage* CXNBBox::NewPage() {
    CXNBPage* page = new CXNBPage;
    page->AddRef();
    page->SetPackageName(m_packageName.c_str());
    page->SetParent(nullptr);  // builds its rename editor
    ApplyGeometry(page);
    const HRESULT hr = AppendFrame(page);
    page->Release();  // the box holds it now, or nobody does
    return hr == S_OK ? page : nullptr;
}

HRESULT CXNBBox::RegisterItem(CXNBItem* tile) {
    if (!tile || IndexOf(tile) >= 0) return E_FAIL;
    InsertInList(tile, GetItemCount());
    return S_OK;
}

void CXNBBox::InsertInList(CXNBItem* tile, int index) {
    tile->AddRef();
    index = std::max(0, std::min(index, GetItemCount()));
    m_tiles.insert(m_tiles.begin() + index, tile);
    tile->SetOwnerBox(this);
}

HRESULT CXNBBox::UnregisterItem(CXNBItem* tile) {
    const int at = IndexOf(tile);
    if (at < 0) return E_FAIL;
    m_tiles.erase(m_tiles.begin() + at);
    if (tile == m_draggedTile) ClearDragState();
    tile->SetOwnerBox(nullptr);
    tile->Release();
    return S_OK;
}

HRESULT CXNBBox::AddItem(CXNBItem* tile) {
    // A tile on a page (of this box or any other frame) cannot go on a
    // second one.
    if (!tile || tile->GetParentFrame()) return E_FAIL;
    BoxHold hold(this);
    TileHold keep(tile);
    const int pages = GetFrameCount();
    CXNBPage* last = pages > 0 ? GetPage(pages - 1) : nullptr;
    if (!last || last->GetFrameCount() >= m_tilesPerPage) last = NewPage();
    if (!last) return E_FAIL;
    last->AppendFrame(tile);
    RegisterItem(tile);  // already listed when an insert overflows a page
    FireEvent(kItemAddedEvent, AsParam(tile));
    return S_OK;
}

HRESULT CXNBBox::RemoveItem(CXNBItem* tile) {
    CXNBPage* page = PageOfTile(tile);
    // A tile carried across pages sits on the carrier meanwhile; its source
    // page is the one short of a tile.
    const bool carried = !page && tile && tile == m_draggedTile && m_pageMovePending &&
                         IndexOfPage(m_dragSource) >= 0;
    if (carried) page = m_dragSource;
    if (!page) return E_FAIL;
    BoxHold hold(this);
    TileHold keep(tile);
    TileHold keepPage(page);
    if (!carried) page->RemoveFrame(tile);
    UnregisterItem(tile);  // ends a carried drag, off the carrier
    // Each later page gives its first tile to the page before it.
    for (int i = IndexOfFrame(page); i >= 0 && i + 1 < GetFrameCount(); ++i) {
        CXNBPage* before = GetPage(i);
        CXNBPage* next = GetPage(i + 1);
        CXFrame* first = next ? next->GetFrame(0) : nullptr;
        if (!before || !first) break;
        TileHold moving(first);
        next->RemoveFrame(first);
        before->AppendFrame(first);
    }
    const int pages = GetFrameCount();
    if (pages > 0 && GetFrame(pages - 1)->GetFrameCount() == 0) {
        RemoveFrame(GetFrame(pages - 1));
        if (GetFrameCount() == 0)
            ResetToFirstPage();
        else if (GetCurrentPage() > GetFrameCount() - 1)
            SetPage(GetFrameCount() - 1);
    }
    FireEvent(kItemRemovedEvent, AsParam(tile));
    return S_OK;
}

HRESULT CXNBBox::RemoveItemByData(int id) {
    return RemoveItem(FindItemByData(id));
}

HRESULT CXNBBox::InsertItem(CXNBItem* tile, int index) {
    if (!tile || IndexOf(tile) >= 0 || tile->GetParentFrame()) return E_FAIL;
    BoxHold hold(this);
    TileHold keep(tile);
    index = std::max(0, std::min(index, GetItemCount()));
    CXNBItem* at = index < GetItemCount() ? m_tiles[index] : nullptr;
    CXNBPage* page = PageOfTile(at);
    if (!page) return AddItem(tile);
    page->InsertFrame(tile, page->IndexOfFrame(at));
    InsertInList(tile, index);
    // Each page from there on gives its last tile to the front of the next.
    const int last = GetFrameCount() - 1;
    for (int i = IndexOfFrame(page); i >= 0 && i < last; ++i) {
        CXNBPage* from = GetPage(i);
        CXNBPage* to = GetPage(i + 1);
        if (!from || !to || from->GetFrameCount() <= m_tilesPerPage) break;
        CXFrame* moving = from->GetFrame(from->GetFrameCount() - 1);
        TileHold hold(moving);
        from->RemoveFrame(moving);
        to->InsertFrame(moving, 0);
    }
    CXNBPage* lastPage = GetPage(GetFrameCount() - 1);
    if (lastPage && lastPage->GetFrameCount() > m_tilesPerPage) {
        CXNBItem* overflow =
            dynamic_cast<CXNBItem*>(lastPage->GetFrame(lastPage->GetFrameCount() - 1));
        if (overflow) {
            TileHold hold(overflow);
            lastPage->RemoveFrame(overflow);
            AddItem(overflow);
        }
    }
    FireEvent(kItemInsertedEvent, AsParam(tile));
    return S_OK;
}

HRESULT CXNBBox::MoveItem(CXNBItem* tile, int index) {
    if (!tile) return E_FAIL;
    BoxHold hold(this);
    TileHold keep(tile);
    if (RemoveItem(tile) != S_OK) return E_FAIL;
    return InsertItem(tile, index) == S_OK ? S_OK : E_FAIL;
}

HRESULT CXNBBox::MoveInList(CXNBItem* tile, int index) {
    if (index < 0 || index >= GetItemCount()) return E_FAIL;
    const int at = IndexOf(tile);
    if (at < 0) return S_OK;
    m_tiles.erase(m_tiles.begin() + at);
    m_tiles.insert(m_tiles.begin() + index, tile);
    return S_OK;
}

void CXNBBox::ClearDragState() {
    if (m_draggedTile && m_pageMovePending && m_carrier &&
        m_carrier->IndexOfFrame(m_draggedTile) >= 0)
        m_carrier->RemoveFrame(m_draggedTile);
    m_pageMovePending = 0;
    CXNBItem* tile = m_draggedTile;
    CXNBPage* source = m_dragSource;
    m_draggedTile = nullptr;
    m_dragSource = nullptr;
    if (tile) tile->Release();
    if (source) source->Release();
}

void CXNBBox::ReleaseTiles() {
    ClearDragState();
    std::vector<CXNBItem*> tiles;
    tiles.swap(m_tiles);
    for (CXNBItem* tile : tiles) {
        tile->SetOwnerBox(nullptr);
        tile->Release();
    }
}

HRESULT CXNBBox::RemoveAllItems() {
    BoxHold hold(this);
    if (HWND host = GetHostHwnd()) ::SetFocus(host);
    for (CXNBItem* tile : m_tiles)
        if (tile->IsDragging()) tile->SetDragging(0);
    ClearDragState();
    RemoveAllFrames();
    ReleaseTiles();
    ResetToFirstPage();
    return S_OK;
}

void CXNBBox::ResetToFirstPage() {
    if (GetFrameCount() == 0) ResetPosition();
}
