/*
 * Holds the button's items and passes their events on as its own. AddItem binds one shared
 * observer to an item's four events, and OnItemEvent fires each again with the same id and param,
 * so a listener needs to watch just the container and not items that come and go.
 */
#include "taskbar/TaskBarBtnContainer.h"

#include "taskbar/TaskBarBtnItem.h"

namespace {
const int kItemEvents[] = {kTaskBarItemClick, kTaskBarItemRightClick, kTaskBarItemHover,
                           kTaskBarItemClickUnarmed};

CTaskBarBtnItem* AsItem(CXFrame* frame) {
    if (!frame) return nullptr;
    CTaskBarBtnItem* item = QueryElement<CTaskBarBtnItem>(frame);
    if (item) item->Release();  // the child list holds it
    return item;
}
}  // namespace

CTaskBarBtnContainer::CTaskBarBtnContainer()
    : m_itemObserver(this, &CTaskBarBtnContainer::OnItemEvent) {}

CTaskBarBtnContainer::~CTaskBarBtnContainer() {
    // A child held elsewhere can outlive the container, so it must not keep the address of this
    // member.
    for (int i = 0; i < GetFrameCount(); ++i)
        if (CXFrame* child = GetFrame(i))
            for (int id : kItemEvents) child->RemoveEventObserver(id, &m_itemObserver);
}

int CTaskBarBtnContainer::AddItem(CTaskBarBtnItem* item, int id) {
    if (!item) return 1;
    item->SetItemId(id);
    for (int e : kItemEvents) item->AddEventObserver(e, &m_itemObserver);
    AppendFrame(item);
    return 0;
}

void CTaskBarBtnContainer::RemoveAllItems() {
    // Unbound first, because after RemoveAllFrames the children can no longer be reached from
    // here.
    for (int i = 0; i < GetFrameCount(); ++i)
        if (CXFrame* child = GetFrame(i))
            for (int id : kItemEvents) child->RemoveEventObserver(id, &m_itemObserver);
    RemoveAllFrames();
}

CTaskBarBtnItem* CTaskBarBtnContainer::FindMainItem() {
    for (int i = 0; i < GetFrameCount(); ++i) {
        CTaskBarBtnItem* item = AsItem(GetFrame(i));
        if (item && item->GetItemId() == 1) return item;
    }
    return nullptr;
}

SIZE CTaskBarBtnContainer::GetDesiredSize() {
    SetRect(0, 0, 0, 0);
    SIZE size = CXStackPanel::GetDesiredSize();
    if (GetFrameCount() > 0) {
        const RECT first = GetFrame(0)->GetRect();
        // Each side is filled on its own: a measured 0 by 30 with a first child 40 wide becomes 40
        // by 30.
        if (size.cx == 0) size.cx = first.right - first.left;
        if (size.cy == 0) size.cy = first.bottom - first.top;
    }
    return size;
}

int CTaskBarBtnContainer::OnItemEvent(int id, CXFrame*, int param) {
    FireEvent(id, param);
    return 0;
}
