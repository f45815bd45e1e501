// CXTabCtrl: a strip of CXTabItem children with one selected index. A click
// on a tab selects it and fires 1000 (pointer to the tab's index) at once
// and 1001 (selection changed) later from the message loop.
#pragma once
#include "controls/XButton.h"

class CXTabCtrl : public CXFrame {
public:
    // {0E05801D-D826-4AE8-8F31-7F1C66070C4B}
    static constexpr GUID ClassId = {
        0x0E05801D, 0xD826, 0x4AE8, {0x8F, 0x31, 0x7F, 0x1C, 0x66, 0x07, 0x0C, 0x4B}};
    static const int kItemClickedEvent = 1000;
    static const int kSelectionChangedEvent = 1001;

    CXTabCtrl();
    ~CXTabCtrl() override;

    QL_ELEMENT_QUERY(CXTabCtrl, CXFrame)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT AppendFrame(CXFrame* child) override;
    HRESULT RemoveFrame(CXFrame* child) override;
    HRESULT RemoveAllFrames() override;
    HRESULT Detach() override;
    HRESULT Layout() override;
    SIZE GetDesiredSize() override;

    HRESULT SelectItem(int index);
    HRESULT SelectItemByData(int value);
    CXTabItem* GetSelectedItem();  // borrowed: no added reference
    int GetSelectedIndex() const { return m_selected; }
    int GetMaxItemLen() const { return m_maxItemLen; }
    bool IsFixItemSize() const { return m_fixItemSize; }

    int OnItemClicked(int id, CXFrame* sender, int param);

private:
    void StopObserving(CXFrame* child);

    int m_maxItemLen = 100;
    bool m_fixItemSize = true;
    TXEventObserverObj<CXTabCtrl> m_itemObserver;
    int m_selected = -1;
};
