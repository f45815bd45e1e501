// CInstCompleteWnd: the notice that comes beside the taskbar button a few
// seconds after a program was installed ("/InstOk=<id>"). It shows the
// program's icon and name and offers to remove the program's desktop
// shortcut or keep it; its check box makes the choice final. It comes at
// most once a day, only while OrvaneConfigEx.ini switches it on, the panel
// and every other notice are hidden, no full-screen program is in front
// and a desktop shortcut to the program exists.
#pragma once
#include <windows.h>

#include <string>

#include "AppBar.h"
#include "element/ObserverTemplates.h"
#include "notice/XTimerWnd.h"

class CXCheckBox;
class CXFrame;
class CXStatic;

class CInstCompleteWnd : public CXTimerWnd {
public:
    // {E3B0A7C2-6F1D-4E58-9B2A-41C7D95E0B63}
    static constexpr GUID ClassId = {
        0xE3B0A7C2, 0x6F1D, 0x4E58, {0x9B, 0x2A, 0x41, 0xC7, 0xD9, 0x5E, 0x0B, 0x63}};
    enum : UINT_PTR { kHideCloseTimer = 3 };
    static const UINT kHideCloseMs = 1000;
    static const UINT kNameFormat = 0x8825;  // centred, one line, no prefix, ellipsis
    // InstallComplete: 0 ask again, 1 final after removing, 2 final after
    // keeping or closing.
    enum Choice { kRemind = 0, kRemoved = 1, kKept = 2 };

    CInstCompleteWnd();
    ~CInstCompleteWnd() override;
    QL_ELEMENT_QUERY(CInstCompleteWnd, CXTimerWnd)
    bool HasOpaqueBackground() override { return false; }

    void SetAppId(int id) { m_appId = id; }
    int GetAppId() const { return m_appId; }
    const std::wstring& GetShortcutPath() const { return m_shortcutPath; }

    bool ShouldShow() override;
    void OnTimeout() override;
    // The shortcut to the program in the folder; remembered when found.
    bool FindDesktopShortcut(const std::wstring& folder);

    void BindParts();
    void PlaceNotice();
    void OnKeep();
    void OnRemove();
    void HideAndClose();
    int OnElementEvent(int id, CXFrame* sender, int param);

    // "CheckNoRemind" is ticked (a missing box is not).
    bool IsNoRemindTicked() const;

    BEGIN_MSG_MAP(CInstCompleteWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreateInst)
    MESSAGE_HANDLER(WM_TIMER, OnTimerInst)
    CHAIN_MSG_MAP(CXTimerWnd)
    END_MSG_MAP()

private:
    void ReleaseParts();
    LRESULT OnCreateInst(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTimerInst(UINT, WPARAM, LPARAM, BOOL&);

    int m_appId = 0;
    std::wstring m_shortcutPath;
    // The program the shortcut pointed at when it was found.
    std::wstring m_itemPath;
    CXFrame* m_btnReserve = nullptr;
    CXFrame* m_btnRemove = nullptr;
    CXFrame* m_btnClose = nullptr;
    CXCheckBox* m_checkNoRemind = nullptr;
    CXStatic* m_appName = nullptr;
    CXFrame* m_appIcon = nullptr;
    TXEventObserverObj<CInstCompleteWnd> m_observer;
    AppBarEdgeHolder m_edge;
};
