// CXNBBox: the app box's paged tile grid. A pager whose pages are grid pages
// of at most 15 tiles; it keeps one global order of all tiles across the
// pages (the first 15 on page 0, the next 15 on page 1 ...), adds, inserts,
// removes and moves tiles so that every page but the last stays full,
// creates and drops pages as needed, switches edit mode, and carries a
// dragged tile from one page to the next when the user drags it past the
// page's edge.
#pragma once
#include <vector>

#include "drag/DragContainer.h"
#include "element/ObserverTemplates.h"
#include "pager/SlideContent.h"

class CXNBItem;
class CXNBPage;

class CXNBBox : public CSlideContent {
public:
    // {E218E10B-4D7C-4AC3-9D69-0CBAEC866EAB}
    static constexpr GUID ClassId = {
        0xE218E10B, 0x4D7C, 0x4AC3, {0x9D, 0x69, 0x0C, 0xBA, 0xEC, 0x86, 0x6E, 0xAB}};

    enum Event {
        kItemAddedEvent = 3800,     // param not read
        kItemRemovedEvent = 3801,   // param: the tile
        kItemInsertedEvent = 3802,  // param: the tile
        kBadgeClickEvent = 3804,    // param: the tile
        kBlankPressEvent = 3805,    // param 0
    };
    static const int kTilesPerPage = 15;

    CXNBBox();
    ~CXNBBox() override;
    QL_ELEMENT_QUERY(CXNBBox, CSlideContent)

    HRESULT SetParent(CXElement* parent) override;
    HRESULT AppendFrame(CXFrame* child) override;
    HRESULT RemoveFrame(CXFrame* child) override;
    HRESULT InsertFrame(CXFrame* child, int index) override;
    HRESULT RemoveAllFrames() override;
    HRESULT Detach() override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    HRESULT OnSlideEnd() override;

    // Tiles. All report E_FAIL for a null argument or one that is not in
    // the box, and change nothing then.
    HRESULT AddItem(CXNBItem* tile);
    HRESULT RegisterItem(CXNBItem* tile);
    HRESULT UnregisterItem(CXNBItem* tile);
    HRESULT RemoveItem(CXNBItem* tile);
    HRESULT RemoveItemByData(int id);
    HRESULT InsertItem(CXNBItem* tile, int index);
    HRESULT MoveItem(CXNBItem* tile, int index);
    HRESULT MoveInList(CXNBItem* tile, int index);
    HRESULT RemoveAllItems();

    int IndexOf(CXNBItem* tile) const;
    int IndexOfData(int id) const;
    CXNBItem* FindItemByData(int id) const;  // no added reference
    int CountBefore(CXNBPage* page, int extra);
    int PageOfIndex(int index);
    int PageOfData(int id);
    int GetItemCount() const { return static_cast<int>(m_tiles.size()); }
    CXNBItem* GetItem(int index) const;  // no added reference
    CXNBPage* GetPage(int index);        // no added reference
    int IndexOfPage(CXFrame* page);      // -1 when it is none of the box's pages

    void SetEditMode(BOOL on);
    BOOL IsEditMode() const { return m_editMode; }
    HRESULT BeginRename(CXNBItem* tile);
    void SetItemSize(int width, int height);
    void SetItemGaps(int horizontal, int vertical);
    void SetGaps(int left, int top, int right, int bottom);
    SIZE GetItemSize() const { return SIZE{m_itemWidth, m_itemHeight}; }
    SIZE GetItemGaps() const { return SIZE{m_itemGapX, m_itemGapY}; }
    RECT GetGaps() const { return RECT{m_gapLeft, m_gapTop, m_gapRight, m_gapBottom}; }

    CXNBPage* GetCarrierPage() const { return m_carrier; }  // no added reference
    CXNBItem* GetDraggedTile() const { return m_draggedTile; }
    bool IsPageMovePending() const { return m_pageMovePending != 0; }
    int GetDragIndex() const { return m_dragIndex; }

    int OnChildEvent(int id, CXFrame* sender, int param);

protected:
    class BoxHold {
    public:
        explicit BoxHold(CXNBBox* self) : m_self(self) { m_self->BeginDelivery(); }
        ~BoxHold() { m_self->EndDelivery(); }
        BoxHold(const BoxHold&) = delete;
        BoxHold& operator=(const BoxHold&) = delete;

    private:
        CXNBBox* m_self;
    };

    void ObservePage(CXFrame* page, bool observe);
    void ForgetPages();
    CXNBPage* NewPage();
    CXNBPage* PageOfTile(CXNBItem* tile);
    void InsertInList(CXNBItem* tile, int index);
    // Drops the tile list and the cross-page drag state without touching
    // the pages.
    void ReleaseTiles();
    void ClearDragState();
    // With no page left, the next first page is shown at the strip's rest.
    void ResetToFirstPage();
    void OnPageEdge(CXNBPage* page, CXNBItem* tile);
    void OnDrop(CXNBPage* page, const DragDropRecord* record, CXNBItem* tile);
    void ApplyGeometry(CXNBPage* page);

    TXEventObserverObj<CXNBBox> m_pageObserver;
    std::vector<CXNBItem*> m_tiles;
    int m_tilesPerPage = kTilesPerPage;
    int m_dragIndex = -1;
    CXNBPage* m_carrier = nullptr;
    CXNBPage* m_dragSource = nullptr;
    CXNBItem* m_draggedTile = nullptr;
    int m_itemWidth = 86, m_itemHeight = 90;
    int m_itemGapX = 6, m_itemGapY = 16;
    int m_gapLeft = 5, m_gapTop = 15, m_gapRight = 5, m_gapBottom = 15;
    int m_pageMovePending = 0;
    BOOL m_editMode = FALSE;
};
