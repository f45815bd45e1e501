// The taskbar button's context menu "XTaskBarBtnORV".
#include "Options.h"
#include "Programs.h"
#include "draw/ZenpaImage.h"
#include "menu/MenuStore.h"
#include "menu/XNBMenu.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "startup/ExitProgram.h"
#include "taskbar/HeldElement.h"
#include "taskbar/PanelAccess.h"
#include "taskbar/TaskBarBtn.h"
#include "wndmgr/IWndMgr.h"

namespace {

// These values are compared with the row ids of the menu description and with the id TrackPopup
// returns, so both sides must change together.
enum MenuCommand { kMenuSettings = 20001, kMenuStartFlag = 20002, kMenuCorvellor = 20003, kMenuExit = 20004 };

wl::CComPtr<CZenpaImage> LoadCheckMark() {
    wl::CComPtr<CZenpaImage> check(new CZenpaImage);
    check->SetPackageName(L"TaskBarBtn");
    check->LoadFile(L"\\Menu\\Check.png");
    check->SetCutRect(0, 0, 16, 16);
    return check;
}

}  // namespace

// Builds the menu from its skin description, tracks it at the cursor and hands the result to
// OnMenuCommand. Without a description no menu appears.
void CTaskBarBtn::ShowContextMenu() {
    MenuDesc desc;
    if (!FindMenuDesc(GetSkinMenuMap(), L"XTaskBarBtnORV", desc)) return;
    // The menu's loop may relayout the button (a taskbar move): stay alive.
    CHeldElement hold(this);
    CXNBMenu* menu = new CXNBMenu;
    menu->AddRef();
    menu->SetBkImage(desc.background);
    menu->SetItemBkImage(desc.itemBackground);
    menu->SetCloseWhenOwnerHidden(false);
    const bool startFlag = GetStartFlag() != 0;
    for (MenuItemDesc& row : desc.items) {
        // The mark is put on the local description, so each opening shows the flag as it is then.
        if (row.id == kMenuStartFlag && startFlag) row.icon = LoadCheckMark();
        menu->AddItem(row);
    }
    POINT pt = {};
    GetCursorPos(&pt);
    const int chosen = menu->TrackPopup(m_hWnd, pt.x, pt.y);
    // The menu is gone before the command runs, while the hold on the button lasts until this
    // function returns and so covers the command too.
    menu->Release();
    OnMenuCommand(chosen);
}

void CTaskBarBtn::OnMenuCommand(int id) {
    switch (id) {
    case kMenuSettings:
        if (IInnerWnd* panel = GetOrCreatePanel()) {
            panel->Show();
            // Window handles carry only 32 significant bits, so narrowing to int loses nothing.
            FireGeneralNotify(L"OnSetting", static_cast<int>(reinterpret_cast<INT_PTR>(panel->GetHWnd())));
        }
        break;
    case kMenuStartFlag:
        SetStartFlag(GetStartFlag() ? 0 : 1);
        break;
    case kMenuCorvellor:
        LaunchCorvellor();
        break;
    case kMenuExit:
        ExitProgram();
        break;
    // An id outside the four commands, such as 0, does nothing.
    default:
        break;
    }
}
