// CXNBNavBar: the row of page dots under the app box's tile grid, one small
// button per page with the current page's dot latched, centred at the bottom
// of its parent. A click on a dot fires 3700 with a pointer to its index.
#pragma once
#include "element/ObserverTemplates.h"
#include "layout/XDockPanel.h"

class CXDraw;

class CXNBNavBar : public CXDockPanel {
public:
    // {EB11712A-9DA5-4BE3-88EB-A52B8A71DA65}
    static constexpr GUID ClassId = {
        0xEB11712A, 0x9DA5, 0x4BE3, {0x88, 0xEB, 0xA5, 0x2B, 0x8A, 0x71, 0xDA, 0x65}};
    static const int kDotClickEvent = 3700;
    static const int kDefaultBottomGap = 10;

    CXNBNavBar();
    ~CXNBNavBar() override;
    QL_ELEMENT_QUERY(CXNBNavBar, CXDockPanel)

    HRESULT SetParent(CXElement* parent) override;
    HRESULT Layout() override;
    HRESULT Detach() override;

    // Nothing (0) when both equal the stored values; else stores them and
    // builds one dot per page, or none and E_FAIL while there is no normal
    // image.
    HRESULT SetPages(int count, int current);
    HRESULT SetNormalImage(CXDraw* image);
    HRESULT SetHoverImage(CXDraw* image);
    HRESULT SetSelectedImage(CXDraw* image);

    int GetPageCount() const { return m_pageCount; }
    int GetCurrentPage() const { return m_currentPage; }
    void SetBottomGap(int gap) { m_bottomGap = gap; }
    int GetBottomGap() const { return m_bottomGap; }

    int OnDotClicked(int id, CXFrame* sender, int param);

protected:
    void RemoveDots();
    static void Replace(CXDraw** slot, CXDraw* image);

    TXEventObserverObj<CXNBNavBar> m_dotObserver;
    CXDraw* m_normal = nullptr;
    CXDraw* m_hover = nullptr;
    CXDraw* m_selected = nullptr;
    int m_dotWidth = 0;
    int m_dotHeight = 0;
    int m_pageCount = 0;
    int m_currentPage = 0;
    int m_bottomGap = kDefaultBottomGap;
};
