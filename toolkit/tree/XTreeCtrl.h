// CXTreeCtrl: a vertical list of CXTreeItem rows with one selection that
// follows the mouse and the arrow keys (wrapping at both ends). Events on the
// tree: 1100 row chosen by a click or Enter (parameter the CXTreeItem), 1101
// row right-clicked (the CXTreeItem), 1103 selection moved by a key (the
// tree). Disabled rows can be selected by the keys but Enter does not choose
// them. The tree and its rows hold references on each other; removing the
// rows, or detaching the tree from its window, breaks the cycle.
#pragma once
#include "drag/DragContainer.h"

class CXTreeItem;

class CXTreeCtrl : public CDragContainer {
public:
    // {0D383C71-E72A-48E5-BC55-B57B5A537A11}
    static constexpr GUID ClassId = {
        0x0D383C71, 0xE72A, 0x48E5, {0xBC, 0x55, 0xB5, 0x7B, 0x5A, 0x53, 0x7A, 0x11}};
    static const int kRowChosenEvent = 1100;
    static const int kRowRightClickedEvent = 1101;
    static const int kSelectionMovedEvent = 1103;

    ~CXTreeCtrl() override;
    QL_ELEMENT_QUERY(CXTreeCtrl, CDragContainer)

    // The container's result; a row that joins gets this tree as its owner.
    HRESULT AppendFrame(CXFrame* child) override;
    HRESULT InsertFrame(CXFrame* child, int index) override;
    HRESULT RemoveFrame(CXFrame* child) override;
    HRESULT RemoveAllFrames() override;
    HRESULT Detach() override;
    HRESULT Layout() override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    SIZE GetDesiredSize() override;

    // Fires no event.
    void SelectItem(CXTreeItem* row);
    CXTreeItem* GetSelectedItem() const { return m_selected; }  // no added reference
    void SelectNextItem();
    void SelectPrevItem();
    // Drops the selection when it is the row or lies below it.
    void ForgetRow(CXTreeItem* row);

protected:
    // Every row lets go of the tree and the selection is released.
    void ReleaseRows(const std::vector<CXFrame*>& rows);

    CXTreeItem* m_selected = nullptr;
};
