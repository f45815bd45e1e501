// CXTreeCtrl: a vertical list of CXTreeItem rows with one selection that
// follows the mouse and the arrow keys (wrapping at both ends). Events on the
// tree: 1100 row chosen by a click or Enter (parameter the CXTreeItem), 1101
// row right-clicked (the CXTreeItem), 1103 selection moved by a key (the
// tree). Disabled rows can be selected by the keys but Enter does not choose
// them. The tree and its rows hold references on each other; removing the
// rows, or detaching the tree from its window, breaks the cycle.
//
// A row can be renamed in place (CXTreeItem::ShowRenameEdit) in the tree's
// one layered edit; the rename ends when the edit loses the focus (Enter
// moves the focus away) and fires 1102 with the renamed row. Nothing in the
// program starts a rename yet.
#pragma once
#include "drag/DragContainer.h"

class CXLayerEdit;
class CXTreeItem;

class CXTreeCtrl : public CDragContainer {
public:
    // {0D383C71-E72A-48E5-BC55-B57B5A537A11}
    static constexpr GUID ClassId = {
        0x0D383C71, 0xE72A, 0x48E5, {0xBC, 0x55, 0xB5, 0x7B, 0x5A, 0x53, 0x7A, 0x11}};
    static const int kRowChosenEvent = 1100;
    static const int kRowRightClickedEvent = 1101;
    static constexpr int kRenameFinishedEvent = 1102;
    static constexpr int kRenameEditHeight = 20;
    static const int kSelectionMovedEvent = 1103;

    CXTreeCtrl();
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

    // The rename edit, made (with this tree as its observer) on first use
    // and kept. No reference is added.
    CXLayerEdit* GetRenameEdit();
    CXTreeItem* GetRenameRow() const { return m_renameRow; }  // no added reference
    // Holds a reference on the row being renamed; null forgets it.
    void SetRenameRow(CXTreeItem* row);
    // Enter in the edit moves the focus to the host window; the lost focus
    // fires 1102 with the rename row and ends the rename.
    int OnRenameEditEvent(int id, CXFrame* sender, int param);
    // The edit leaves its row and hides, the row is laid out again and the
    // rename row is forgotten.
    void EndRename();

protected:
    // Every row lets go of the tree and the selection is released.
    void ReleaseRows(const std::vector<CXFrame*>& rows);

    void ReleaseRenameEdit();

    CXTreeItem* m_selected = nullptr;
    TXEventObserverObj<CXTreeCtrl> m_renameObserver;
    CXLayerEdit* m_renameEdit = nullptr;
    CXTreeItem* m_renameRow = nullptr;
};
