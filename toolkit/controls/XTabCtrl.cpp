/*
 * Manages a strip of tabs that share one click observer, added in AppendFrame and taken off on
 * each path by which a tab or the control leaves. A tab's click reaches OnItemClicked, which
 * selects through SelectItem and then notifies. SelectItem raises no event itself, so its callers
 * announce the change. Layout either keeps the tabs' own sizes or divides the strip evenly.
 */
#include "controls/XTabCtrl.h"

#include <algorithm>

CXTabCtrl::CXTabCtrl() : m_itemObserver(this, &CXTabCtrl::OnItemClicked) {}

CXTabCtrl::~CXTabCtrl() {
    // Tabs may outlive the control; none may keep calling into it.
    for (CXFrame* child : m_children) StopObserving(child);
}

void CXTabCtrl::StopObserving(CXFrame* child) {
    if (child) child->RemoveEventObserver(CXButton::kClickEvent, &m_itemObserver);
}

HRESULT CXTabCtrl::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    a.GetInt("MaxItemLen", &m_maxItemLen);
    bool flag;
    if (a.GetBool("FixItemSize", &flag)) m_fixItemSize = flag;
    int index;
    if (a.GetInt("Select", &index) && index != m_selected) {
        SelectItem(index);
        FireEvent(kSelectionChangedEvent, 0);
    }
    return CXFrame::SetAttribute(attributes);
}

HRESULT CXTabCtrl::AppendFrame(CXFrame* child) {
    // Only tab items are accepted, since selection works through CXTabItem. The observer is added
    // after the base class has taken the child, so a refused one is left unobserved.
    if (!child || !dynamic_cast<CXTabItem*>(child)) return E_INVALIDARG;
    const HRESULT hr = CXFrame::AppendFrame(child);
    if (FAILED(hr)) return hr;
    child->AddEventObserver(CXButton::kClickEvent, &m_itemObserver);
    return S_OK;
}

HRESULT CXTabCtrl::RemoveFrame(CXFrame* child) {
    // The selected index is left as it is.
    if (child && IndexOfFrame(child) >= 0) StopObserving(child);
    return CXFrame::RemoveFrame(child);
}

HRESULT CXTabCtrl::Detach() {
    // Window destruction detaches the tree; a tab held elsewhere must not
    // keep this control's observer.
    for (CXFrame* child : m_children) StopObserving(child);
    return CXFrame::Detach();
}

HRESULT CXTabCtrl::RemoveAllFrames() {
    // Has to run while m_children still lists the tabs. The index then returns to -1, meaning no
    // selection.
    for (CXFrame* child : m_children) StopObserving(child);
    CXFrame::RemoveAllFrames();
    m_selected = -1;
    return S_OK;
}

HRESULT CXTabCtrl::SelectItem(int index) {
    // Tested before the range, so asking for -1 while nothing is selected succeeds instead of
    // failing.
    if (index == m_selected) return S_OK;
    if (index < 0 || index >= GetFrameCount()) return E_FAIL;
    // RemoveFrame does not adjust the index, so the old one may lie past the end and is checked
    // before use.
    if (m_selected >= 0 && m_selected < GetFrameCount()) {
        if (CXTabItem* old = dynamic_cast<CXTabItem*>(GetFrame(m_selected)))
            old->SetSelected(false);
    }
    if (CXTabItem* tab = dynamic_cast<CXTabItem*>(GetFrame(index))) tab->SetSelected(true);
    m_selected = index;
    return S_OK;
}

// The first child with the value wins. If it is already selected the call succeeds without an
// event; with no match it fails and the selection stays.
HRESULT CXTabCtrl::SelectItemByData(int value) {
    const int count = GetFrameCount();
    for (int i = 0; i < count; ++i) {
        CXFrame* child = GetFrame(i);
        if (!child || child->GetData() != value) continue;
        if (i != m_selected) {
            SelectItem(i);
            FireEvent(kSelectionChangedEvent, 0);
        }
        return S_OK;
    }
    return E_FAIL;
}

CXTabItem* CXTabCtrl::GetSelectedItem() {
    if (m_selected < 0 || m_selected >= GetFrameCount()) return nullptr;
    return dynamic_cast<CXTabItem*>(GetFrame(m_selected));
}

int CXTabCtrl::OnItemClicked(int id, CXFrame* sender, int) {
    if (id != CXButton::kClickEvent) return 0;
    int index = IndexOfFrame(sender);
    if (index < 0) return 0;
    // An observer of 1000 may drop the last reference; a control nobody
    // counts (count 0) must not be freed by the hold itself.
    BeginDelivery();
    // Does nothing when the clicked tab is already selected, yet both events below still go out.
    SelectItem(index);
    FireEvent(kItemClickedEvent, static_cast<int>(reinterpret_cast<INT_PTR>(&index)));
    PostAsyncEvent(kSelectionChangedEvent);
    // Comes last because the control may be gone once the hold ends; no member may be used after
    // it.
    EndDelivery();
    return 0;
}

HRESULT CXTabCtrl::Layout() {
    // Tabs keep their own width and height and are only moved. A 60 wide tab with side margins of
    // 2 spans 2 to 62, and the next one starts from 64. Hidden tabs keep their place.
    if (m_fixItemSize) {
        int x = 0;
        for (CXFrame* child : m_children) {
            const RECT m = child->GetMargin();
            const int w = child->GetWidth(), h = child->GetHeight();
            child->SetRect(x + m.left, m.top, x + m.left + w, m.top + h);
            x += w + m.left + m.right;
        }
    } else {
        const int count = static_cast<int>(m_children.size());
        // The count is tested to avoid dividing by zero. A 400 wide strip with 5 tabs gives 80
        // each; with 3 it gives 133, which the default limit cuts to 100, leaving the right end
        // empty. Margins play no part in this mode.
        int tabWidth = count ? GetWidth() / count : GetWidth();
        tabWidth = std::min(tabWidth, m_maxItemLen);
        const int height = GetHeight();
        for (int i = 0; i < count; ++i)
            m_children[i]->SetRect(i * tabWidth, 0, (i + 1) * tabWidth, height);
    }
    return CXFrame::Layout();
}

SIZE CXTabCtrl::GetDesiredSize() {
    // Here the tab widths derive from the control's width, so there is nothing to add up and the
    // current size is reported.
    if (!m_fixItemSize) return SIZE{GetWidth(), GetHeight()};
    int width = 0;
    for (CXFrame* child : m_children) {
        const RECT m = child->GetMargin();
        width += child->GetWidth() + m.left + m.right;
    }
    return SIZE{width, GetHeight()};
}
