/*
 * Keeps one tree row, its header line and its nested sub-rows consistent with the tree that owns
 * them. Depth and owner tree are handed down when a child is appended, while heights come up
 * through GetDesiredSize and are used by Layout to stack the sub-rows below the header. Layout
 * also works out the icon and label rectangles that Paint draws into. Mouse messages change the
 * expansion or the selected state and are passed on to the owner tree, whose handlers may release
 * the row while its method still runs.
 */
#include "tree/XTreeItem.h"

#include "childwnd/XLayerEdit.h"
#include "frame/DrawableAccess.h"
#include "text/XText.h"
#include "tree/XTreeCtrl.h"

namespace {

int AsParam(void* pointer) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(pointer));
}

// A reference held for a scope on an element that may be released by an
// event handler (one nobody counts is not owned here).
struct HoldElement {
    // Null when nothing is held, so the destructor gives back exactly what the constructor took.
    CXElement* e;
    // An element with count 0 is skipped: AddRef and Release would take it from 0 to 1 and back to
    // 0, which could destroy an object that someone owns without counting.
    explicit HoldElement(CXElement* element)
        : e(element && element->GetRefCount() > 0 ? element : nullptr) {
        if (e) e->AddRef();
    }
    ~HoldElement() {
        if (e) e->Release();
    }
    // A copy would release a second time what was counted once.
    HoldElement(const HoldElement&) = delete;
    HoldElement& operator=(const HoldElement&) = delete;
};

}  // namespace

CXTreeItem* AsTreeItem(CXFrame* frame) {
    return dynamic_cast<CXTreeItem*>(frame);
}

CXTreeItem::CXTreeItem() {
    m_label = new CXText;
    // This reference belongs to m_label; SetLabel gives it back, at the latest in the destructor.
    m_label->AddRef();
    m_label->SetFormat(kLabelFormat);
}

CXTreeItem::~CXTreeItem() {
    SetOwnerTree(nullptr);
    Replace(&m_normalImage, nullptr);
    Replace(&m_hoverImage, nullptr);
    Replace(&m_normalBackground, nullptr);
    Replace(&m_hoverBackground, nullptr);
    SetLabel(nullptr);
}

// The new drawable is counted and stored before the old one is released, so the slot never points
// at a freed object, even if the release runs other code.
void CXTreeItem::Replace(CXDraw** slot, CXDraw* drawable) {
    if (*slot == drawable) return;
    DrawableAddRef(drawable);
    CXDraw* old = *slot;
    *slot = drawable;
    DrawableRelease(old);
}

void CXTreeItem::SetNormalImage(CXDraw* image) {
    Replace(&m_normalImage, image);
    Invalidate();
}

void CXTreeItem::SetHoverImage(CXDraw* image) {
    Replace(&m_hoverImage, image);
    Invalidate();
}

// The image is counted once for each slot, so either one can be replaced later without affecting
// the other.
void CXTreeItem::SetImages(CXDraw* image) {
    Replace(&m_normalImage, image);
    Replace(&m_hoverImage, image);
    Invalidate();
}

void CXTreeItem::SetNormalBackground(CXDraw* drawable) {
    Replace(&m_normalBackground, drawable);
    Invalidate();
}

void CXTreeItem::SetHoverBackground(CXDraw* drawable) {
    Replace(&m_hoverBackground, drawable);
    Invalidate();
}

// The new label comes with its own text and format, since kLabelFormat goes only to the label made
// in the constructor. No repaint is requested here, unlike in the image setters.
void CXTreeItem::SetLabel(CXText* label) {
    if (label == m_label) return;
    if (label) label->AddRef();
    CXText* old = m_label;
    m_label = label;
    if (old) old->Release();
}

void CXTreeItem::SetText(const std::wstring& text) {
    if (m_label) m_label->SetText(text.c_str());
    SetToolTip(text);
    Invalidate();
}

void CXTreeItem::GetText(std::wstring* out) const {
    if (!out) return;
    if (m_label)
        m_label->GetText(out);
    else
        out->clear();
}

std::wstring CXTreeItem::GetText() const {
    std::wstring text;
    GetText(&text);
    return text;
}

// Changes this row alone; sub-rows keep their tree. DropOwnerTree is the call that goes through
// the whole branch.
void CXTreeItem::SetOwnerTree(CXTreeCtrl* tree) {
    if (tree == m_ownerTree) return;
    if (tree) tree->AddRef();
    CXTreeCtrl* old = m_ownerTree;
    m_ownerTree = tree;
    if (old) old->Release();
}

void CXTreeItem::DropOwnerTree() {
    for (CXFrame* child : m_children)
        if (CXTreeItem* row = AsTreeItem(child)) row->DropOwnerTree();
    SetOwnerTree(nullptr);
}

// The base class adopts the child first, so a refused child keeps its tree, depth and visibility.
// Under a row of depth 1 the child gets depth 2; sub-rows it already has are not touched here.
HRESULT CXTreeItem::AppendFrame(CXFrame* child) {
    const HRESULT hr = CXFrame::AppendFrame(child);
    if (hr != S_OK) return hr;
    if (CXTreeItem* row = AsTreeItem(child)) {
        row->SetOwnerTree(m_ownerTree);
        row->SetDepth(m_depth + 1);
        // A row added to a collapsed parent stays hidden until SetExpanded shows it.
        row->SetVisible(m_expanded);
    }
    return hr;
}

HRESULT CXTreeItem::RemoveFrame(CXFrame* child) {
    // Membership is checked before the cast, so a frame that is not a child goes straight to the
    // base class and keeps its tree.
    CXTreeItem* row = IndexOfFrame(child) >= 0 ? AsTreeItem(child) : nullptr;
    if (!row) return CXFrame::RemoveFrame(child);
    // The removal may drop the last other reference, yet the row is still needed for
    // DropOwnerTree.
    HoldElement holdRow(row);
    // The tree is told while the row is still attached and still refers to it.
    if (m_ownerTree) m_ownerTree->ForgetRow(row);
    const HRESULT hr = CXFrame::RemoveFrame(child);
    row->DropOwnerTree();
    return hr;
}

void CXTreeItem::SetExpanded(bool expanded) {
    if (expanded == m_expanded) return;
    m_expanded = expanded;
    // The loop uses a copy because a SetVisible call that changed m_children would invalidate its
    // iterators.
    const std::vector<CXFrame*> children = m_children;
    for (CXFrame* child : children) child->SetVisible(expanded);
    if (m_ownerTree) m_ownerTree->RequestRelayout();
}

// Adds up the branch recursively. With a header of 30 and two collapsed sub-rows of 30, each with
// a bottom margin of 2, the result is 30 + 32 + 32 = 94. The width is reported as 0, and a
// collapsed row counts its header only.
SIZE CXTreeItem::GetDesiredSize() {
    int height = m_rowHeight;
    if (m_expanded) {
        for (CXFrame* child : m_children) {
            CXTreeItem* row = AsTreeItem(child);
            if (!row) continue;
            const RECT margin = row->GetMargin();
            height += margin.top + row->GetDesiredSize().cy + margin.bottom;
        }
    }
    return SIZE{0, height};
}

HRESULT CXTreeItem::Layout() {
    // The indent moves the icon and label, not the row's rectangle, so backgrounds keep the full
    // width at every depth. With m_iconLeft 5, a row of depth 2 has its icon at 5 + 2 * 10 = 25.
    const int width = GetWidth(), indent = m_depth * kIndentPerLevel;
    int y = m_rowHeight;
    for (CXFrame* child : m_children) {
        CXTreeItem* row = AsTreeItem(child);
        if (!row) continue;
        const RECT margin = row->GetMargin();
        const int h = row->GetDesiredSize().cy;
        row->SetRect(margin.left, y + margin.top, width - margin.right, y + margin.top + h);
        y += margin.top + h + margin.bottom;
    }
    m_iconRect.left = m_iconLeft + indent;
    m_iconRect.top = m_iconTop;
    m_iconRect.right = m_iconRect.left;
    m_iconRect.bottom = 0;
    if (CXDraw* image = m_selected ? m_hoverImage : m_normalImage) {
        int w = 0, h = 0;
        image->GetSize(&w, &h);
        m_iconRect.right = m_iconRect.left + w;
        m_iconRect.bottom = m_iconRect.top + h;
    }
    if (m_label) m_labelRect = RECT{m_labelLeft + indent, 0, width - 4, m_rowHeight};
    if (m_renameEdit) {
        const int e = m_renameEdit->GetHeight();
        // Centres the edit on the label: a label of 30 and an edit of 20 give an offset of (30 -
        // 20) / 2 = 5.
        const int top = m_labelRect.top + (m_labelRect.bottom - m_labelRect.top - e) / 2;
        m_renameEdit->SetRect(m_labelRect.left, top, m_labelRect.right - 10, top + e);
    }
    CXFrame::Layout();
    MoveDragWindow();
    return S_OK;
}

HRESULT CXTreeItem::Paint(HDC hdc, int left, int top, int right, int) {
    if (m_dragging) return S_OK;
    const bool selected = m_selected != 0;
    if (CXDraw* background = selected ? m_hoverBackground : m_normalBackground) {
        // The background covers the header line, not the sub-rows. For a row at (0, 0) with right
        // 200, height 30 and the default insets, it fills (2, 1) to (198, 29).
        const RECT& in = m_backgroundInsets;
        background->Draw(hdc, left + in.left, top + in.top, right - in.right,
                         top + m_rowHeight - in.bottom);
    }
    if (CXDraw* image = selected ? m_hoverImage : m_normalImage) {
        image->Draw(hdc, left + m_iconRect.left, top + m_iconRect.top, left + m_iconRect.right,
                    top + m_iconRect.bottom);
    }
    if (m_label && !m_renameEdit) {
        m_label->SetColor(m_textColor[selected ? 1 : 0]);
        m_label->Draw(hdc, left + m_labelRect.left, top + m_labelRect.top, left + m_labelRect.right,
                      top + m_labelRect.bottom);
    }
    return S_OK;
}

HRESULT CXTreeItem::BuildDragImage() {
    // The rendering goes into a layered window, where GDI text would be
    // transparent.
    if (m_label) m_label->SetSupportAlpha(true);
    // Alpha support is on just for this rendering; ordinary painting runs without it.
    const HRESULT hr = CDragItem::BuildDragImage();
    if (m_label) m_label->SetSupportAlpha(false);
    return hr;
}

int CXTreeItem::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
    BOOL ignored = FALSE;
    // Stands in for a missing flag, so the code below can write to it unchecked.
    if (!handled) handled = &ignored;
    // Messages that come from a child frame skip the switch and go to the base class.
    if (sender == this) {
        switch (msg) {
            case 0x5F6:
                *handled = TRUE;
                return OnClick();
            case 0x5FD:
                *handled = TRUE;
                return OnRightClick();
            case 0x5F7:
                *handled = TRUE;
                return OnMouseEnter();
            case 0x5F8:
                *handled = TRUE;
                OnMouseLeave();
                *handled = FALSE;  // the frame's own leave handling follows
                break;
            default:
                break;
        }
    }
    return CDragItem::OnMessage(sender, msg, wParam, lParam, handled);
}

int CXTreeItem::OnClick() {
    HoldElement self(this);
    HoldElement tree(m_ownerTree);
    // The expansion changes before the event is fired, so a handler that asks IsExpanded gets the
    // new state.
    SetExpanded(!m_expanded);
    // The member is read again because the relayout request above may have changed it.
    if (m_ownerTree) m_ownerTree->FireEvent(CXTreeCtrl::kRowChosenEvent, AsParam(this));
    return 0;
}

int CXTreeItem::OnRightClick() {
    HoldElement self(this);
    HoldElement tree(m_ownerTree);
    if (m_ownerTree) m_ownerTree->FireEvent(CXTreeCtrl::kRowRightClickedEvent, AsParam(this));
    return 0;
}

int CXTreeItem::OnMouseEnter() {
    if (m_selected) return 0;
    m_selected = 1;
    if (m_ownerTree) m_ownerTree->SelectItem(this);
    Invalidate();
    return 0;
}

RECT CXTreeItem::GetHeaderScreenRect() {
    RECT rc = GetScreenRect();
    rc.bottom = rc.top + m_rowHeight;
    return rc;
}

// The cursor is tested against the header alone. In a row 90 high with a header of 30, a cursor 50
// below the top is outside and the selection is cleared; a cursor still over the header keeps it.
int CXTreeItem::OnMouseLeave() {
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    const RECT header = GetHeaderScreenRect();
    const int inside = ::PtInRect(&header, cursor) ? 1 : 0;
    if (inside == m_selected) return 0;
    m_selected = inside;
    if (m_ownerTree) m_ownerTree->SelectItem(inside ? this : nullptr);
    Invalidate();
    return 0;
}

void CXTreeItem::ShowRenameEdit(bool show) {
    CXTreeCtrl* tree = m_ownerTree;
    HoldElement self(this);
    HoldElement holdTree(tree);
    if (show) {
        if (!tree) return;
        CXLayerEdit* edit = tree->GetRenameEdit();
        CXTreeItem* other = tree->GetRenameRow();
        // The tree has one rename edit, so the row that has it must let go before this row adopts
        // it.
        if (other && other != this) other->ShowRenameEdit(false);
        if (m_renameEdit != edit) {
            AppendFrame(edit);
            m_renameEdit = edit;
        }
        Layout();  // the edit's pop-up in place before it shows
        edit->SetText(GetText());
        edit->SetVisible(TRUE);
        edit->SelectAll();
        edit->Activate(0);
        tree->SetRenameRow(this);
    } else if (m_renameEdit) {
        CXLayerEdit* edit = m_renameEdit;
        // Cleared before the removal, so a nested ShowRenameEdit(false) finds nothing left to do.
        m_renameEdit = nullptr;
        // Keeps the edit alive between leaving this row and being hidden.
        edit->AddRef();
        RemoveFrame(edit);
        edit->SetVisible(FALSE);
        edit->Release();
    }
    RequestRelayout();
}
