/*
 * Keeps the strip's pages tied to one observer, finds tiles by position, id or page, and pushes
 * one set of sizes to the pages. The global tile order lives in m_tiles, while each page holds its
 * own share as child frames; the lookups translate between the two. Frames are observed as they
 * enter the strip and released from it as they leave. Their events reach OnChildEvent, which
 * handles drags itself and fires the rest on. A carrier page outside the strip shares the geometry
 * and holds a tile that is dragged between pages.
 */
#include "box/XNBBox.h"

#include "grid/XNBPage.h"
#include "tile/XNBItem.h"

namespace {
// The carrier never gets this observer, since it does not enter through AppendFrame or
// InsertFrame.
const int kPageEvents[] = {CDragContainer::kDropEvent,      CDragContainer::kDragBeginEvent,
                           CXNBItem::kLongPressEvent,       CXNBItem::kClickEvent,
                           CXNBItem::kRightClickEvent,      CXNBPage::kMergeEvent,
                           CXNBItem::kBadgeEvent,           CDragContainer::kAutoScrollEvent,
                           CMatrixBox::kRightButtonUpEvent, CXNBPage::kRenameEndEvent};

CXNBItem* TileOfParam(int param) {
    return reinterpret_cast<CXNBItem*>(static_cast<INT_PTR>(param));
}
}  // namespace

CXNBBox::CXNBBox() : m_pageObserver(this, &CXNBBox::OnChildEvent) {
    m_carrier = new CXNBPage;
    m_carrier->AddRef();
    // Without a parent this call just builds the page's rename editor, as in NewPage. The real
    // parent comes in SetParent.
    m_carrier->SetParent(nullptr);
    ApplyGeometry(m_carrier);
}

// The order matters: the pages drop the observer while m_children still lists them, and
// ReleaseTiles takes a carried tile off the carrier before the carrier itself goes.
CXNBBox::~CXNBBox() {
    ForgetPages();
    ReleaseTiles();
    if (m_carrier) {
        if (CXFrame* parent = m_carrier->GetParentFrame()) parent->RemoveFrame(m_carrier);
        m_carrier->Release();
        m_carrier = nullptr;
    }
}

void CXNBBox::ObservePage(CXFrame* page, bool observe) {
    if (!page) return;
    for (int id : kPageEvents) {
        if (observe)
            page->AddEventObserver(id, &m_pageObserver);
        else
            page->RemoveEventObserver(id, &m_pageObserver);
    }
}

void CXNBBox::ForgetPages() {
    for (CXFrame* page : m_children) ObservePage(page, false);
}

HRESULT CXNBBox::SetParent(CXElement* parent) {
    if (parent) parent->AddChild(this);
    // Read after AddChild, which may have changed it. The carrier becomes a sibling of the box in
    // this viewport, so it stays put while the strip slides.
    CXFrame* viewport = GetParentFrame();
    if (m_carrier && viewport && m_carrier->GetParentFrame() != viewport) {
        if (CXFrame* old = m_carrier->GetParentFrame()) old->RemoveFrame(m_carrier);
        m_carrier->SetParent(viewport);
    }
    return S_OK;
}

HRESULT CXNBBox::AppendFrame(CXFrame* child) {
    if (CSlideContent::AppendFrame(child) != S_OK) return E_FAIL;
    // Observed only once the base class has accepted the frame, so a refused one is left without
    // an observer.
    ObservePage(child, true);
    return S_OK;
}

HRESULT CXNBBox::InsertFrame(CXFrame* child, int index) {
    if (CSlideContent::InsertFrame(child, index) != S_OK) return E_FAIL;
    ObservePage(child, true);
    return S_OK;
}

HRESULT CXNBBox::RemoveFrame(CXFrame* child) {
    // This comes before the base call because the box may hold the page's last reference.
    ObservePage(child, false);
    return CSlideContent::RemoveFrame(child);
}

HRESULT CXNBBox::RemoveAllFrames() {
    // ForgetPages walks m_children, so it has to run before the base class empties that list.
    ForgetPages();
    return CSlideContent::RemoveAllFrames();
}

HRESULT CXNBBox::Detach() {
    // The pages go with the tree; tiles hold the box, so the list goes too
    // rather than keep the two alive for each other.
    ForgetPages();
    ReleaseTiles();
    return CSlideContent::Detach();
}

int CXNBBox::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    // Only a press on the box itself counts as blank; one sent by a page or a tile goes straight
    // to the base class.
    if (sender == this && msg == WM_LBUTTONDOWN) {
        BoxHold hold(this);
        if (handled) *handled = TRUE;
        FireEvent(kBlankPressEvent, 0);
        return CSlideContent::OnMessage(sender, msg, wParam, lParam, handled);
    }
    return CSlideContent::OnMessage(sender, msg, wParam, lParam, handled);
}

int CXNBBox::OnChildEvent(int id, CXFrame* sender, int param) {
    BoxHold hold(this);
    CXNBPage* page = dynamic_cast<CXNBPage*>(sender);
    switch (id) {
        case CDragContainer::kDragBeginEvent:
            // The tile's global position before the drag, or -1 if it is not listed. OnDrop
            // reports it as the old index.
            m_dragIndex = IndexOf(TileOfParam(param));
            return 0;
        case CDragContainer::kAutoScrollEvent:
            OnPageEdge(page, TileOfParam(param));
            return 0;
        case CDragContainer::kDropEvent: {
            const DragDropRecord* record =
                reinterpret_cast<const DragDropRecord*>(static_cast<INT_PTR>(param));
            // A null record gives a null tile, and OnDrop then does no more than let go of the
            // drag state.
            OnDrop(page, record, record ? dynamic_cast<CXNBItem*>(record->item) : nullptr);
            return 0;
        }
        case CXNBItem::kBadgeEvent:
            // The id changes on the way out, while param stays the tile.
            FireEvent(kBadgeClickEvent, param);
            return 0;
        default:
            FireEvent(id, param);
            return 0;
    }
}

int CXNBBox::IndexOf(CXNBItem* tile) const {
    for (size_t i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i] == tile) return static_cast<int>(i);
    return -1;
}

// If several tiles share an id, the first in the global order is found.
int CXNBBox::IndexOfData(int id) const {
    for (size_t i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i]->GetData() == id) return static_cast<int>(i);
    return -1;
}

CXNBItem* CXNBBox::FindItemByData(int id) const {
    const int at = IndexOfData(id);
    return at < 0 ? nullptr : m_tiles[at];
}

CXNBItem* CXNBBox::GetItem(int index) const {
    if (index < 0 || index >= static_cast<int>(m_tiles.size())) return nullptr;
    return m_tiles[index];
}

CXNBPage* CXNBBox::GetPage(int index) {
    return dynamic_cast<CXNBPage*>(GetFrame(index));
}

int CXNBBox::IndexOfPage(CXFrame* page) {
    return page && dynamic_cast<CXNBPage*>(page) ? IndexOfFrame(page) : -1;
}

// A tile waiting on the carrier gives nullptr, as the carrier is not in the strip. RemoveItem
// relies on this to notice a carried tile.
CXNBPage* CXNBBox::PageOfTile(CXNBItem* tile) {
    if (!tile) return nullptr;
    CXFrame* parent = tile->GetParentFrame();
    return IndexOfPage(parent) >= 0 ? static_cast<CXNBPage*>(parent) : nullptr;
}

// Turns a place on a page into a global index by adding up the frames on the pages before it. With
// 15 tiles on each of two earlier pages, place 4 on the third gives 15 + 15 + 4 = 34. For a page
// outside the strip the loop does not run and extra comes back alone.
int CXNBBox::CountBefore(CXNBPage* page, int extra) {
    const int at = IndexOfFrame(page);
    int count = 0;
    for (int i = 0; i < at; ++i) count += GetFrame(i)->GetFrameCount();
    return count + extra;
}

// Index 17 lies on page 1 when page 0 is full. A bad index or a carried tile also gives 0, so 0
// does not prove that the tile was found.
int CXNBBox::PageOfIndex(int index) {
    const int at = IndexOfPage(PageOfTile(GetItem(index)));
    return at < 0 ? 0 : at;
}

int CXNBBox::PageOfData(int id) {
    return PageOfIndex(IndexOfData(id));
}

void CXNBBox::SetEditMode(BOOL on) {
    // Reduced to TRUE or FALSE first, so that a value such as 5 compares equal to a mode that is
    // already on.
    on = on ? TRUE : FALSE;
    if (on == m_editMode) return;
    for (CXNBItem* tile : m_tiles)
        if (tile->GetBadge() && !tile->IsAddTile()) tile->ShowBadge(on);
    m_editMode = on;
}

HRESULT CXNBBox::BeginRename(CXNBItem* tile) {
    CXNBPage* page = tile ? dynamic_cast<CXNBPage*>(tile->GetParentFrame()) : nullptr;
    if (!page) return E_FAIL;
    return page->BeginRename(tile);
}

// Sends the full set of values each time, so a new page and one being updated end up alike.
void CXNBBox::ApplyGeometry(CXNBPage* page) {
    page->SetItemSize(m_itemWidth, m_itemHeight);
    page->SetItemGaps(m_itemGapX, m_itemGapY);
    page->SetEdgeGaps(m_gapLeft, m_gapTop, m_gapRight, m_gapBottom);
}

void CXNBBox::SetItemSize(int width, int height) {
    m_itemWidth = width;
    m_itemHeight = height;
    for (int i = 0; i < GetFrameCount(); ++i)
        if (CXNBPage* page = GetPage(i)) ApplyGeometry(page);
    // The carrier is not among the frames above and needs its own update, or a tile carried across
    // would be laid out with the old size.
    if (m_carrier) ApplyGeometry(m_carrier);
    RequestRelayout();
}

void CXNBBox::SetItemGaps(int horizontal, int vertical) {
    m_itemGapX = horizontal;
    m_itemGapY = vertical;
    for (int i = 0; i < GetFrameCount(); ++i)
        if (CXNBPage* page = GetPage(i)) ApplyGeometry(page);
    if (m_carrier) ApplyGeometry(m_carrier);
    RequestRelayout();
}

void CXNBBox::SetGaps(int left, int top, int right, int bottom) {
    m_gapLeft = left;
    m_gapTop = top;
    m_gapRight = right;
    m_gapBottom = bottom;
    for (int i = 0; i < GetFrameCount(); ++i)
        if (CXNBPage* page = GetPage(i)) ApplyGeometry(page);
    if (m_carrier) ApplyGeometry(m_carrier);
    RequestRelayout();
}
