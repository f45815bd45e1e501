// CSettingWnd: the modal settings window "ZQSettingWnd" with its tab strip
// and three pages (general settings, hotkeys, the app box's add tile). A
// page is built the first time its tab is selected and kept under the tab's
// "Data" value; OK tells every page built so far to save, in tab order, and
// ends the window with 1; Cancel, Close and Alt+F4 end it with 2 and save
// nothing.
#pragma once
#include <map>

#include "window/LayerdWindow.h"

class CXTabCtrl;

class CSettingWnd : public CLayerdWindow {
public:
    // {6C1F4E2A-93B7-4D58-8E0A-57D2C1B4F3A9} (an id of this program's own)
    static constexpr GUID ClassId = {
        0x6C1F4E2A, 0x93B7, 0x4D58, {0x8E, 0x0A, 0x57, 0xD2, 0xC1, 0xB4, 0xF3, 0xA9}};
    enum Result { kOk = 1, kCancelled = 2 };
    enum PageData { kCommonPage = 1, kHotkeyPage = 2, kAddPage = 3 };

    CSettingWnd();
    ~CSettingWnd() override;

    QL_ELEMENT_QUERY(CSettingWnd, CLayerdWindow)
    const wchar_t* GetWndClassName() override { return L"ZQSettingWnd"; }
    BOOL ProcessWindowMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId = 0) override;

    int OnElementEvent(int id, CXFrame* sender, int param);
    // Shows the selected tab's page, built on its first selection; E_FAIL
    // without the tab control or the page container.
    HRESULT OnTabChanged();
    // Every page built so far saves, in ascending tab order; then the
    // window ends with 1.
    void OnOk();

    // The parts bound when the window was created (no added reference; null
    // when missing).
    CXTabCtrl* GetTabCtrl() const { return m_tabCtrl; }
    CXFrame* GetPageContainer() const { return m_pageContainer; }
    CXFrame* GetCurrentPage() const { return m_currentPage; }
    // Tab "Data" value to its page, one reference each.
    const std::map<int, CXFrame*>& GetPageCache() const { return m_pages; }

private:
    void BindParts();
    void ReleaseParts();
    void ReleasePages();

    CXFrame* m_closeButton = nullptr;
    CXFrame* m_okButton = nullptr;
    CXFrame* m_cancelButton = nullptr;
    CXFrame* m_uninstallButton = nullptr;
    CXTabCtrl* m_tabCtrl = nullptr;
    CXFrame* m_pageContainer = nullptr;
    TXEventObserverObj<CSettingWnd> m_observer;
    CXFrame* m_currentPage = nullptr;
    std::map<int, CXFrame*> m_pages;
};
