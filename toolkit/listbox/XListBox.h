// CXListBox: a vertical list of button items with one selected item. A
// click selects the item (button state 3, "pushed") and fires 700 with the
// item. The selection stays on its item while others are inserted or
// removed; only buttons are taken as items. Each item is laid out below the
// one before it at its own height and the parent's width.
#pragma once
#include <vector>

#include "frame/XFrame.h"

class CXButton;

class CXListBox : public CXFrame {
public:
    // {2EC68C9E-19BD-4BD3-B889-D9D8FFA649AA}
    static constexpr GUID ClassId = {
        0x2EC68C9E, 0x19BD, 0x4BD3, {0xB8, 0x89, 0xD9, 0xD8, 0xFF, 0xA6, 0x49, 0xAA}};
    static const int kItemClickedEvent = 700;

    CXListBox();
    ~CXListBox() override;

    QL_ELEMENT_QUERY(CXListBox, CXFrame)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    // E_INVALIDARG for anything but a CXButton; otherwise the frame's
    // status, and the item joins the list only when the frame took it.
    HRESULT AppendFrame(CXFrame* item) override;
    HRESULT InsertFrame(CXFrame* item, int index) override;
    HRESULT RemoveFrame(CXFrame* item) override;
    HRESULT RemoveAllFrames() override;
    HRESULT Detach() override;
    int GetFrameCount() override;
    CXFrame* GetFrame(int index) override;  // no added reference
    HRESULT Layout() override;

    // Nothing for an index outside the items; otherwise the item before
    // returns to state 0 and the new one shows state 3.
    void SelectItem(int index);
    int GetSelectedIndex() const;
    CXButton* GetSelectedItem() const { return m_selected; }  // no added reference
    SIZE GetItemSize() const { return m_itemSize; }

    int OnItemEvent(int id, CXFrame* sender, int param);

private:
    int IndexOfItem(CXFrame* item) const;
    // Takes the item into the list's own items at the index (moving it
    // when it is there already: CXFrame::MoveFrame inserts again).
    void TakeItem(CXButton* item, int index);
    void DropItem(size_t at);
    void DropAllItems();

    SIZE m_itemSize = {32, 160};  // "ItemSize"; stored, not used by the layout
    bool m_fitParentWidth = true;
    TXEventObserverObj<CXListBox> m_itemObserver;
    std::vector<CXButton*> m_items;  // one reference each
    CXButton* m_selected = nullptr;  // one of m_items, or null
};
