/*
 * Reaches the panel through the window manager's factory; without a manager, factory or panel the
 * callers do nothing.
 */
#include "taskbar/PanelAccess.h"

#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "wndmgr/IWndMgr.h"

IInnerWnd* GetOrCreatePanel() {
    IWndMgr* manager = GetWndMgr();
    IInnerWndFactory* factory = manager ? manager->GetInnerWndFactory() : nullptr;
    return factory ? factory->CreateInnerWnd(L"ZQOrvaneWnd", nullptr) : nullptr;
}

void ShowMainPanel() {
    if (IInnerWnd* panel = GetOrCreatePanel()) panel->Show();
}

int OpenMainWndByNotify() {
    // The panel is created first, so it exists when the notification goes out.
    if (GetOrCreatePanel()) FireGeneralNotify(L"OnMainWnd", 0);
    return 0;
}
