// CAddAppWnd ("ZQAddAppWnd"): the add-app pop-up that slides out beside the
// panel. It holds a list for recommended programs (CAddAppItem rows), a
// button that hands the user's own choice to the app page's open-file
// dialog ("OnAddCustomApp") and a close button that slides it back. The
// program has no source of recommendations: "OnUpdateApp" empties the list
// and shows the information bar over it. The window factory builds it by
// name; nothing in the program asks for it.
#pragma once
#include <windows.h>

#include <map>
#include <string>

#include "addapp/AddAppItem.h"
#include "slide/SlidelipWnd.h"

class CXFrame;
class CXStatic;
class CZenpaImage;
class IAppManager;

class CAddAppWnd : public CSlidelipWnd {
public:
    // {F273BFE3-4FDD-4C46-BECF-F6CB95F2CB8A}
    static constexpr GUID ClassId = {
        0xF273BFE3, 0x4FDD, 0x4C46, {0xBE, 0xCF, 0xF6, 0xCB, 0x95, 0xF2, 0xCB, 0x8A}};

    CAddAppWnd();
    ~CAddAppWnd() override;

    // The window factory finds managed windows by CInnerWnd's id, so the
    // query passes through it to the layered window.
    QL_ELEMENT_QUERY(CAddAppWnd, CInnerWnd)
    const wchar_t* GetWndClassName() override { return L"ZQAddAppWnd"; }
    // Every hide ends edit mode everywhere ("OnSetEdit" with 0).
    void OnBeforeHide() override;

    int OnElementEvent(int id, CXFrame* sender, int param);
    int OnGeneralEvent(std::wstring name, int param);
    // Hides, then asks the app page for its open-file dialog.
    void AddCustomClicked();
    // A shown window slides back into the panel and hides.
    void SlideOut();
    // E_FAIL without the app manager or the list; else the rows and their
    // icons go and the information bar shows.
    HRESULT ClearAppList();

    // The parts, bound when the window is made (no added reference).
    CXFrame* GetBtnClose() const { return m_btnClose; }
    CXFrame* GetBtnAddCustom() const { return m_btnAddCustom; }
    CXFrame* GetAppList() const { return m_appList; }
    CXStatic* GetTitleText() const { return m_titleText; }
    CXStatic* GetInfoText() const { return m_infoText; }
    CXFrame* GetInfoBar() const { return m_infoBar; }
    IAppManager* GetManager() const { return m_manager; }

    BEGIN_MSG_MAP(CAddAppWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreateAddApp)
    CHAIN_MSG_MAP(CSlidelipWnd)
    END_MSG_MAP()

private:
    LRESULT OnCreateAddApp(UINT, WPARAM, LPARAM, BOOL&);
    void BuildUI();
    void ReleaseParts();
    void ReleaseIcons();

    CXFrame* m_btnClose = nullptr;
    CXFrame* m_btnAddCustom = nullptr;
    CXFrame* m_appList = nullptr;
    CXStatic* m_titleText = nullptr;
    CXStatic* m_infoText = nullptr;
    CXFrame* m_infoBar = nullptr;
    IAppManager* m_manager = nullptr;
    // Per item id, the row's icon and its recommendation; empty in this
    // program.
    std::map<DWORD, CZenpaImage*> m_icons;
    std::map<DWORD, AddAppRecord> m_records;
    TXEventObserverObj<CAddAppWnd> m_eventObserver;
    TGeneralObserverObj<CAddAppWnd> m_generalObserver;
};
