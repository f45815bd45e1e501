// CMainWnd: the panel that the taskbar button opens, the managed layered
// window "ZQOrvaneWnd". It holds the quick-tool buttons, the shutdown and
// option menus, the edit button of the app box and the tab control whose
// pages it makes on first selection and keeps. It shows itself beside the
// taskbar button and hides every managed window but the button when it is
// toggled off, loses the activation, is closed or is told "OnAllHide".
#pragma once
#include <map>
#include <string>

#include "AppBar.h"
#include "element/ObserverTemplates.h"
#include "skin/SkinWnd.h"
#include "tools/LogicOption.h"
#include "tools/LogicShutDown.h"
#include "tools/LogicSrcShot.h"
#include "wndmgr/InnerWnd.h"

class CXTabCtrl;

class CMainWnd : public CInnerWnd, public CSkinWnd {
private:
    // The frames bound by name, in binding order.
    enum Part {
        kBackgroundFrame,
        kButtonOption,
        kButtonSkin,
        kButtonEdit,
        kBtnShutDown,
        kBtnLock,
        kBtnNet,
        kBtnControl,
        kBtnSrcShot,
        kContainer,
        kTabCtrlMain,
        kPartCount
    };

public:
    // {DDFA4257-08BB-467F-A90E-292897D0BB6B}
    static constexpr GUID ClassId = {
        0xDDFA4257, 0x08BB, 0x467F, {0xA9, 0x0E, 0x29, 0x28, 0x97, 0xD0, 0xBB, 0x6B}};
    static const wchar_t kWndName[];  // "ZQOrvaneWnd", also the window class

    CMainWnd();
    ~CMainWnd() override;

    QL_ELEMENT_QUERY(CMainWnd, CInnerWnd)
    const wchar_t* GetWndClassName() override { return kWndName; }
    // 1 when it showed the panel, 0 when it was visible already.
    BOOL Show() override;
    // 1 when it hid the panel, 0 when it was hidden already.
    int Hide() override;
    // The skin manager's current background on "BackgroundFrame".
    void OnSkinChanged() override;

    // The toggle: 0 from the taskbar button, 1 from the panel hotkey (app
    // page), 2 from the web-tab hotkey. E_FAIL, changing nothing, while the
    // file dialog or a modal pop-up is open; else 0.
    int ShowTab(int which);
    // Shows the selected tab's page, made on its first selection; E_FAIL
    // without a tab control or for a tab of no page kind.
    HRESULT SwitchPage();
    // Moves the panel beside the taskbar button.
    void PlacePanel();

    int OnGeneralEvent(std::wstring name, int param);
    int OnElementEvent(int id, CXFrame* sender, int param);

    // Parts bound from the skin (no added reference; null when missing).
    CXTabCtrl* GetTabCtrl() const { return m_tabCtrl; }
    CXFrame* GetContainer() const { return m_parts[kContainer]; }
    CXFrame* GetBackgroundFrame() const { return m_parts[kBackgroundFrame]; }
    CXFrame* GetCurrentPage() const { return m_currentPage; }
    // Tab "Data" value to its page, one reference each.
    const std::map<int, CXFrame*>& GetPageCache() const { return m_pages; }
    int GetEditFlag() const { return m_option.GetEditFlag(); }

    BEGIN_MSG_MAP(CMainWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroyPanel)
    MESSAGE_HANDLER(WM_ACTIVATEAPP, OnActivateApp)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTestPanel)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    MESSAGE_HANDLER(WM_CLOSE, OnClosePanel)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    void BuildUI();
    void BindParts();
    void ReleaseParts();
    void SetTabFonts();
    void ApplyTabUrlGate();
    void HideCurrentPage();
    void HideAllButButton();
    int OnDeactivateApp();

    int OnButtonOption();
    int OnButtonSkin();
    int OnButtonEdit();
    int OnBtnShutDown();
    int OnBtnSrcShot();

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroyPanel(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnActivateApp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcHitTestPanel(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSysCommand(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnClosePanel(UINT, WPARAM, LPARAM, BOOL&);

    CXFrame* m_parts[kPartCount] = {};  // one reference each
    CXTabCtrl* m_tabCtrl = nullptr;     // m_parts[kTabCtrlMain] as a tab control
    CXFrame* m_currentPage = nullptr;
    std::map<int, CXFrame*> m_pages;
    CLogicOption m_option;
    CLogicShutDown m_shutDown;
    CLogicSrcShot m_srcShot;
    TXEventObserverObj<CMainWnd> m_elementObserver;
    TGeneralObserverObj<CMainWnd> m_generalObserver;
    AppBarEdgeHolder m_edge;
};
