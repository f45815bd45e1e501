// CTaskBarBtnContainer: the frame "TaskBarBtnContainer" of the taskbar
// button's skin. It stacks the button's items and re-fires their events
// 6000-6003 on itself for the button window.
#pragma once
#include "controls/XStackPanel.h"
#include "element/ObserverTemplates.h"

class CTaskBarBtnItem;

class CTaskBarBtnContainer : public CXStackPanel {
public:
    // {0A3456C8-9BA0-472F-8947-211C5023698F}
    static constexpr GUID ClassId = {
        0x0A3456C8, 0x9BA0, 0x472F, {0x89, 0x47, 0x21, 0x1C, 0x50, 0x23, 0x69, 0x8F}};

    CTaskBarBtnContainer();
    ~CTaskBarBtnContainer() override;
    QL_ELEMENT_QUERY(CTaskBarBtnContainer, CXStackPanel)

    // 1 for a null item; otherwise the item gets the id, its events are
    // bound and it becomes the last child: 0.
    int AddItem(CTaskBarBtnItem* item, int id);
    void RemoveAllItems();
    // The first child with item id 1, or null (no added reference).
    CTaskBarBtnItem* FindMainItem();
    // The stack's size, measured from an empty rectangle; a side of 0 takes
    // the first child's.
    SIZE GetDesiredSize() override;

    int OnItemEvent(int id, CXFrame* sender, int param);

private:
    TXEventObserverObj<CTaskBarBtnContainer> m_itemObserver;
};
