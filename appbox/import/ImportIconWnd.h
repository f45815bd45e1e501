// CImportIconWnd: the modal window that moves desktop shortcuts into the app
// box. It shows every .lnk of the common and the user's desktop as a checked
// tile; the import button adds the checked ones to the app manager, has the
// app page rebuild, shows the completion look and 300 ms later deletes the
// shortcuts that the app list now holds without needing the file. Results:
// 1 for the completion's button, 2 for Close and Cancel.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "element/ObserverTemplates.h"
#include "window/LayerdWindow.h"

class CImportIconItem;
class CXButton;
class CXCheckBox;
class IAppManager;

class CImportIconWnd : public CLayerdWindow {
public:
    // {49C617D0-548A-430B-B800-89BFF4F4A97A}
    static constexpr GUID ClassId = {
        0x49C617D0, 0x548A, 0x430B, {0xB8, 0x00, 0x89, 0xFB, 0xF4, 0xF4, 0xA9, 0x7A}};
    static const wchar_t kWndClassName[];  // "ZQImportIconWnd"
    enum : UINT_PTR { kDeleteTimer = 1 };
    static const UINT kDeleteDelayMs = 300;
    static const int kIconSize = 48;
    enum Result { kOk = 1, kCancelled = 2 };

    CImportIconWnd();
    ~CImportIconWnd() override;
    QL_ELEMENT_QUERY(CImportIconWnd, CLayerdWindow)
    const wchar_t* GetWndClassName() override { return kWndClassName; }
    bool HasOpaqueBackground() override { return false; }

    // WM_CREATE: binds the parts, fills the grid from both desktops and takes
    // the app manager.
    void BuildUI();
    // One checked tile for every "*.lnk" in the folder, in the order the file
    // system gives them.
    void FillFromFolder(const std::wstring& folder);
    int AnyChecked();
    int AllChecked();
    // Every tile takes CheckAll's state; E_FAIL without CheckAll or the grid.
    HRESULT SetAllChecked();
    // E_FAIL without the grid or the app manager, and once an import ran.
    HRESULT ImportChecked();
    // Timer 1: deletes the shortcut of every tile that was imported, is
    // still checked and whose program the app list holds without the file.
    void DeleteImportedShortcuts();
    void EndOk();
    void EndCancel();

    int OnEvent(int id, CXFrame* sender, int param);

    // The tiles in grid order (no added references).
    std::vector<CImportIconItem*> Tiles() const;
    bool IsDeletePending() const { return m_deletePending; }
    bool HasImported() const { return m_importDone; }
    CXFrame* GetMatrix() const { return m_matrix; }
    CXButton* GetImportButton() const { return m_btnImport; }
    CXCheckBox* GetCheckAll() const { return m_checkAll; }

    BEGIN_MSG_MAP(CImportIconWnd)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTestImport)
    MESSAGE_HANDLER(WM_CREATE, OnCreateImport)
    MESSAGE_HANDLER(WM_TIMER, OnTimerImport)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroyImport)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    void BindParts();
    void ReleaseParts();
    void ShowCompletion();
    // Whether the app list holds a program for the tile that does not need
    // its shortcut file.
    bool ListHoldsWithoutLink(const CImportIconItem* tile);

    LRESULT OnNcHitTestImport(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
    LRESULT OnCreateImport(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTimerImport(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroyImport(UINT, WPARAM, LPARAM, BOOL&);

    CXButton* m_btnClose = nullptr;
    CXButton* m_btnImport = nullptr;
    CXButton* m_btnCancel = nullptr;
    CXButton* m_btnComplete = nullptr;
    CXCheckBox* m_checkAll = nullptr;
    CXFrame* m_matrix = nullptr;
    CXFrame* m_infoBar = nullptr;
    CXFrame* m_bottomBar = nullptr;
    CXFrame* m_bottomBar2 = nullptr;
    CXFrame* m_tipsBar = nullptr;
    IAppManager* m_manager = nullptr;
    TXEventObserverObj<CImportIconWnd> m_observer;
    bool m_importDone = false;
    bool m_deletePending = false;
};
