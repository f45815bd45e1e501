/*
 * Stacks rows from top to bottom, moves one selection among them and lends them a single edit for
 * renaming. Key presses reach OnMessage, which moves the selection or fires an event; a rename
 * ends through OnRenameEditEvent and EndRename. The tree also counts references on its selected
 * row, its renamed row and the edit. Removal and Detach cut the links between rows and tree, and
 * HoldTree keeps the tree alive while they do.
 */
#include "tree/XTreeCtrl.h"

#include "childwnd/XLayerEdit.h"
#include "tree/XTreeItem.h"

namespace {

int AsParam(void* pointer) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(pointer));
}

// Keeps the tree alive while its rows let go of it (one nobody counts is
// not owned here).
struct HoldTree {
    // Null when the count was 0: adding and then releasing a reference would bring it back to 0
    // and destroy the tree.
    CXTreeCtrl* t;
    explicit HoldTree(CXTreeCtrl* tree) : t(tree->GetRefCount() > 0 ? tree : nullptr) {
        if (t) t->AddRef();
    }
    ~HoldTree() {
        if (t) t->Release();
    }
    HoldTree(const HoldTree&) = delete;
    HoldTree& operator=(const HoldTree&) = delete;
};

// A frame counts as within itself, so removing the selected row also matches.
bool IsWithin(CXFrame* frame, CXFrame* ancestor) {
    for (CXFrame* f = frame; f; f = f->GetParentFrame())
        if (f == ancestor) return true;
    return false;
}

}  // namespace

CXTreeCtrl::CXTreeCtrl() : m_renameObserver(this, &CXTreeCtrl::OnRenameEditEvent) {}

CXTreeCtrl::~CXTreeCtrl() {
    ReleaseRenameEdit();
    CXTreeItem* selected = m_selected;
    m_selected = nullptr;
    if (selected) {
        selected->SetSelected(false);
        selected->Release();
    }
}

HRESULT CXTreeCtrl::AppendFrame(CXFrame* child) {
    const HRESULT hr = CDragContainer::AppendFrame(child);
    if (hr == S_OK)
        if (CXTreeItem* row = AsTreeItem(child)) row->SetOwnerTree(this);
    return hr;
}

HRESULT CXTreeCtrl::InsertFrame(CXFrame* child, int index) {
    const HRESULT hr = CDragContainer::InsertFrame(child, index);
    if (hr == S_OK)
        if (CXTreeItem* row = AsTreeItem(child)) row->SetOwnerTree(this);
    return hr;
}

HRESULT CXTreeCtrl::RemoveFrame(CXFrame* child) {
    CXTreeItem* row = IndexOfFrame(child) >= 0 ? AsTreeItem(child) : nullptr;
    if (!row) return CDragContainer::RemoveFrame(child);
    HoldTree self(this);
    // The reference keeps the row valid for DropOwnerTree after the container has let go of it.
    row->AddRef();
    ForgetRow(row);
    const HRESULT hr = CDragContainer::RemoveFrame(child);
    row->DropOwnerTree();
    row->Release();
    return hr;
}

void CXTreeCtrl::ReleaseRows(const std::vector<CXFrame*>& rows) {
    SelectItem(nullptr);
    for (CXFrame* child : rows)
        if (CXTreeItem* row = AsTreeItem(child)) row->DropOwnerTree();
}

HRESULT CXTreeCtrl::RemoveAllFrames() {
    HoldTree self(this);
    // The copy with its references is needed because the base class empties the list before
    // ReleaseRows walks it.
    const std::vector<CXFrame*> rows = m_children;
    for (CXFrame* child : rows) child->AddRef();
    const HRESULT hr = CDragContainer::RemoveAllFrames();
    ReleaseRows(rows);
    for (CXFrame* child : rows) child->Release();
    return hr;
}

HRESULT CXTreeCtrl::Detach() {
    HoldTree self(this);
    // The window that showed the tree is going: the rows' references on
    // the tree and the selection would keep both alive for ever.
    ReleaseRenameEdit();
    // The rows are not removed by this step; only their link to the tree goes.
    ReleaseRows(m_children);
    return CDragContainer::Detach();
}

void CXTreeCtrl::ForgetRow(CXTreeItem* row) {
    if (m_selected && row && IsWithin(m_selected, row)) SelectItem(nullptr);
}

void CXTreeCtrl::SelectItem(CXTreeItem* row) {
    if (row == m_selected) return;
    CXTreeItem* old = m_selected;
    if (old) {
        old->SetSelected(false);
        old->Invalidate();
    }
    if (row) row->AddRef();
    m_selected = row;
    if (row) {
        row->SetSelected(true);
        row->Invalidate();
    }
    // The old row is released last, as this may destroy it and it is still used above.
    if (old) old->Release();
}

void CXTreeCtrl::SelectNextItem() {
    const int n = GetFrameCount();
    if (n == 0) return;
    const int at = m_selected ? IndexOfFrame(m_selected) : -1;
    // With three rows, index 2 goes to (2 + 1) % 3 = 0; no selection, or one that is not a direct
    // child, starts at 0.
    const int next = at < 0 ? 0 : (at + 1) % n;
    SelectItem(AsTreeItem(GetFrame(next)));
    FireEvent(kSelectionMovedEvent, AsParam(this));
}

void CXTreeCtrl::SelectPrevItem() {
    const int n = GetFrameCount();
    if (n == 0) return;
    const int at = m_selected ? IndexOfFrame(m_selected) : -1;
    if (at >= 0) {
        // Adding n keeps the dividend from going negative: with three rows, index 0 goes to (0 + 3
        // - 1) % 3 = 2.
        SelectItem(AsTreeItem(GetFrame((at + n - 1) % n)));
    } else {
        // Without a selection: the last row that is not cut off at the
        // bottom of the tree's parent (a scrolled menu shows only part).
        CXFrame* parent = GetParentFrame();
        const RECT bounds = parent ? parent->GetScreenRect() : GetScreenRect();
        // If the bounds end at 200, a row ending at 210 is passed over and one ending at 190 is
        // taken; if none fits, the selection is left as it was.
        for (int i = n - 1; i >= 0; --i) {
            CXFrame* child = GetFrame(i);
            if (child->GetScreenRect().bottom <= bounds.bottom) {
                SelectItem(AsTreeItem(child));
                break;
            }
        }
    }
    FireEvent(kSelectionMovedEvent, AsParam(this));
}

int CXTreeCtrl::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    if (sender != this || msg != WM_KEYDOWN)
        return CDragContainer::OnMessage(sender, msg, wParam, lParam, handled);
    // A key-down sent to the tree counts as handled even when it has no case below.
    if (handled) *handled = TRUE;
    HoldTree self(this);
    switch (wParam) {
        case VK_UP:
            SelectPrevItem();
            break;
        case VK_DOWN:
            SelectNextItem();
            break;
        case VK_RETURN:
            if (m_selected && m_selected->IsEnabled()) {
                CXTreeItem* row = m_selected;
                // A handler may remove the row or move the selection, so the event needs a
                // reference of its own.
                row->AddRef();
                FireEvent(kRowChosenEvent, AsParam(row));
                row->Release();
            }
            break;
        default:
            break;
    }
    return 0;
}

HRESULT CXTreeCtrl::Layout() {
    const int width = GetWidth();
    int y = 0;
    for (CXFrame* child : m_children) {
        CXTreeItem* row = AsTreeItem(child);
        if (!row) continue;
        const RECT margin = row->GetMargin();
        const int h = row->GetDesiredSize().cy;
        // A dragged row keeps its current place, but its space is still counted, so the others do
        // not close up.
        if (!row->IsDragging())
            row->SetRect(margin.left, y + margin.top, width - margin.right, y + margin.top + h);
        // With margins 2 above and 3 below and a height of 20, the first row covers 2 to 22 and
        // the next slot starts at 25.
        y += margin.top + h + margin.bottom;
    }
    return CXFrame::Layout();
}

// The sum must match the steps in Layout, or the rows would not fit the height asked for; the
// width is 0 because rows stretch to the width the tree gets.
SIZE CXTreeCtrl::GetDesiredSize() {
    int height = 0;
    for (CXFrame* child : m_children) {
        CXTreeItem* row = AsTreeItem(child);
        if (!row) continue;
        const RECT margin = row->GetMargin();
        height += margin.top + row->GetDesiredSize().cy + margin.bottom;
    }
    return SIZE{0, height};
}

CXLayerEdit* CXTreeCtrl::GetRenameEdit() {
    if (!m_renameEdit) {
        m_renameEdit = new CXLayerEdit;
        m_renameEdit->AddRef();
        m_renameEdit->SetRect(0, 0, 0, kRenameEditHeight);
        m_renameEdit->AddEventObserver(CXEdit::kCharEvent, &m_renameObserver);
        m_renameEdit->AddEventObserver(CXEdit::kFocusLostEvent, &m_renameObserver);
    }
    return m_renameEdit;
}

void CXTreeCtrl::SetRenameRow(CXTreeItem* row) {
    if (row == m_renameRow) return;
    if (row) row->AddRef();
    CXTreeItem* old = m_renameRow;
    m_renameRow = row;
    if (old) old->Release();
}

int CXTreeCtrl::OnRenameEditEvent(int id, CXFrame*, int param) {
    if (id == CXEdit::kCharEvent) {
        const int* character = reinterpret_cast<const int*>(static_cast<INT_PTR>(param));
        // The focus leaving the edit is what ends the rename.
        if (character && *character == VK_RETURN)
            if (HWND host = GetHostHwnd()) ::SetFocus(host);
    } else if (id == CXEdit::kFocusLostEvent && m_renameRow) {
        HoldTree self(this);
        CXTreeItem* row = m_renameRow;
        row->AddRef();
        // The event comes before EndRename, so a handler can still read the edit and GetRenameRow.
        FireEvent(kRenameFinishedEvent, AsParam(row));
        EndRename();
        row->Release();
    }
    return 0;
}

void CXTreeCtrl::EndRename() {
    HoldTree self(this);
    CXTreeItem* row = m_renameRow;
    if (row) {
        row->AddRef();
        row->ShowRenameEdit(false);
        row->RequestRelayout();
    } else if (m_renameEdit) {
        m_renameEdit->SetVisible(FALSE);
    }
    SetRenameRow(nullptr);
    if (row) row->Release();
}

void CXTreeCtrl::ReleaseRenameEdit() {
    if (m_renameRow) m_renameRow->ShowRenameEdit(false);
    SetRenameRow(nullptr);
    CXLayerEdit* edit = m_renameEdit;
    m_renameEdit = nullptr;
    if (!edit) return;
    // The observer is a member of this tree, so it must be unhooked before an edit that someone
    // else still holds can outlive it.
    edit->RemoveEventObserver(CXEdit::kCharEvent, &m_renameObserver);
    edit->RemoveEventObserver(CXEdit::kFocusLostEvent, &m_renameObserver);
    edit->Detach();
    edit->Release();
}
