/*
 * Keeps a list of buttons beside the frame's own children and stacks them from top to bottom.
 * Appending, inserting and removing go to CXFrame first and are then mirrored in m_items, where an
 * entry carries one reference and one click observer. A click comes back through OnItemEvent,
 * which selects the item and then fires the list's own event. m_selected holds no reference of its
 * own, so it is cleared when its item leaves.
 */
#include "listbox/XListBox.h"

#include <algorithm>

#include "controls/XButton.h"

CXListBox::CXListBox() : m_itemObserver(this, &CXListBox::OnItemEvent) {}

CXListBox::~CXListBox() {
    // The buttons may outlive the list through other references, so they must let go of
    // m_itemObserver before it is destroyed.
    DropAllItems();
}

HRESULT CXListBox::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    int w, h;
    if (attributes->GetPair("ItemSize", &w, &h)) m_itemSize = SIZE{w, h};
    return CXFrame::SetAttribute(attributes);
}

int CXListBox::IndexOfItem(CXFrame* item) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == item) return static_cast<int>(i);
    return -1;
}

void CXListBox::TakeItem(CXButton* item, int index) {
    const int at = IndexOfItem(item);
    // An item already held keeps its reference and observer and only changes position, so neither
    // is added twice.
    if (at >= 0) {
        m_items.erase(m_items.begin() + at);
    } else {
        item->AddRef();
        item->AddEventObserver(CXButton::kClickEvent, &m_itemObserver);
    }
    const int count = static_cast<int>(m_items.size());
    // The count is taken after the erase: moving the first of three items to index 5 puts it at 2,
    // the end.
    index = std::max(0, std::min(index, count));  // as the frame places it
    m_items.insert(m_items.begin() + index, item);
}

void CXListBox::DropItem(size_t at) {
    CXButton* item = m_items[at];
    m_items.erase(m_items.begin() + static_cast<long>(at));
    if (item == m_selected) m_selected = nullptr;
    item->RemoveEventObserver(CXButton::kClickEvent, &m_itemObserver);
    // Released last, since this may destroy the button.
    item->Release();
}

void CXListBox::DropAllItems() {
    m_selected = nullptr;
    std::vector<CXButton*> items;
    // The member is emptied before the first Release, so code run by a button's destruction finds
    // no stale entries.
    items.swap(m_items);
    for (CXButton* item : items) {
        item->RemoveEventObserver(CXButton::kClickEvent, &m_itemObserver);
        item->Release();
    }
}

HRESULT CXListBox::AppendFrame(CXFrame* item) {
    CXButton* button = dynamic_cast<CXButton*>(item);
    if (!button) return E_INVALIDARG;
    const HRESULT hr = CXFrame::AppendFrame(button);
    if (hr == S_OK) TakeItem(button, static_cast<int>(m_items.size()));
    return hr;
}

HRESULT CXListBox::InsertFrame(CXFrame* item, int index) {
    CXButton* button = dynamic_cast<CXButton*>(item);
    if (!button) return E_INVALIDARG;
    const HRESULT hr = CXFrame::InsertFrame(button, index);
    if (hr == S_OK) TakeItem(button, index);
    return hr;
}

HRESULT CXListBox::RemoveFrame(CXFrame* item) {
    if (item) item->AddRef();  // the lists may hold its last references
    const HRESULT hr = CXFrame::RemoveFrame(item);
    const int at = IndexOfItem(item);
    // The item leaves the list whatever status the frame returned.
    if (at >= 0) DropItem(static_cast<size_t>(at));
    if (item) item->Release();
    return hr;
}

HRESULT CXListBox::RemoveAllFrames() {
    const HRESULT hr = CXFrame::RemoveAllFrames();
    DropAllItems();
    return hr;
}

HRESULT CXListBox::Detach() {
    // A window that goes detaches its tree: the items go with the children.
    DropAllItems();
    return CXFrame::Detach();
}

int CXListBox::GetFrameCount() {
    return static_cast<int>(m_items.size());
}

CXFrame* CXListBox::GetFrame(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size())) return nullptr;
    return m_items[index];
}

int CXListBox::GetSelectedIndex() const {
    return m_selected ? IndexOfItem(m_selected) : -1;
}

void CXListBox::SelectItem(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size())) return;
    CXButton* item = m_items[index];
    if (m_selected && m_selected != item) m_selected->SetState(CXButton::kNormal);
    item->SetState(CXButton::kPushed);
    m_selected = item;
}

int CXListBox::OnItemEvent(int id, CXFrame* sender, int) {
    if (id != CXButton::kClickEvent) return 0;
    const int index = IndexOfItem(sender);
    if (index < 0) return 0;
    sender->AddRef();  // an observer of 700 may remove the item
    SelectItem(index);
    FireEvent(kItemClickedEvent, static_cast<int>(reinterpret_cast<INT_PTR>(sender)));
    sender->Release();
    return 0;
}

HRESULT CXListBox::Layout() {
    CXFrame* parent = GetParentFrame();
    const int width = m_fitParentWidth && parent ? parent->GetWidth() : GetWidth();
    int y = 0;
    // Items of height 20 and 30 span 0 to 20 and 20 to 50, which makes the list 50 high.
    for (CXButton* item : m_items) {
        const int h = item->GetHeight();
        item->SetRect(0, y, width, y + h);
        y += h;
    }
    const RECT own = GetRect();
    // Only the height follows the items; the list keeps its own width even when they take the
    // parent's.
    SetRect(own.left, own.top, own.right, own.top + y);
    return CXFrame::Layout();
}
