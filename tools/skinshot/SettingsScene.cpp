// settings <tab data>: the settings window of \SettingCenter\SettingCenter.xml
// run modally as the option logic runs it, switched to the tab of that
// "Data" (1 general, 2 hotkeys, 3 the app box), with sample hotkeys in the
// hotkey manager. menu <name>: a menu of the package's \Menu\Menu.xml,
// opened over a panel-coloured window with its first row under the mouse.
#include "skinshot/SettingsScene.h"

#include <commctrl.h>

#include <cwchar>

#include "controls/XTabCtrl.h"
#include "draw/XBrush.h"
#include "hotkey/HotkeyMgr.h"
#include "menu/MenuStore.h"
#include "menu/OpenMenus.h"
#include "menu/XNBMenu.h"
#include "settings/SettingWnd.h"
#include "singletons/Singletons.h"
#include "tools/ModalSkinWindow.h"
#include "tools/SkinMenu.h"
#include "tree/XTreeCtrl.h"

namespace {

int g_tabData = 1;

void CALLBACK SelectTab(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND hwnd = FindWindowW(L"ZQSettingWnd", nullptr);
    CSettingWnd* wnd =
        hwnd ? dynamic_cast<CSettingWnd*>(wl::CWindowImpl::FromHandle(hwnd)) : nullptr;
    if (!wnd) return;
    KillTimer(nullptr, timer);
    if (CXTabCtrl* tabs = wnd->GetTabCtrl()) {
        if (tabs->SelectItemByData(g_tabData) == S_OK) wnd->OnTabChanged();
    }
    SetSceneWindow(hwnd);
}

void CALLBACK FindMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    if (GetOpenMenus().empty()) return;
    KillTimer(nullptr, timer);
    CXNBMenu* menu = GetOpenMenus().back();
    // The first row under the mouse, as a user pointing at it sees it.
    if (CXFrame* row = menu->GetTree() ? menu->GetTree()->GetFrame(0) : nullptr) {
        const RECT rc = row->GetScreenRect();
        SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ScreenToClient(menu->m_hWnd, &pt);
        SendMessageW(menu->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    }
    SetSceneWindow(menu->m_hWnd);
}

}  // namespace

int SettingsScene(const SceneArgs& args) {
    if (args.words.size() < 2) return 2;
    g_tabData = static_cast<int>(wcstol(args.words[1].c_str(), nullptr, 10));
    CHotkeyMgr& hotkeys = CHotkeyMgr::GetInstance();
    hotkeys.ChangeHotkey(0, PackHotkey(HOTKEYF_CONTROL | HOTKEYF_ALT, 'Q'));
    hotkeys.ChangeHotkey(1, PackHotkey(HOTKEYF_CONTROL | HOTKEYF_ALT, 'A'));
    SetTimer(nullptr, 0, 50, &SelectTab);
    const int result =
        RunModalSkinWindow(L"\\SettingCenter\\SettingCenter.xml", "SettingWnd", nullptr);
    hotkeys.UnregisterAll();
    return result < 0 ? 3 : 0;
}

int MenuScene(const SceneArgs& args) {
    if (args.words.size() < 2) return 2;
    if (!LoadSkinMenus(GetSkinMenuMap(), args.packageName.c_str())) return 3;
    CXFrame* root = new CXFrame();
    CXBrush* backdrop = new CXBrush();
    backdrop->AddRef();
    backdrop->SetColor(RGB(31, 42, 54));
    root->SetBackground(backdrop);
    backdrop->Release();
    CXWindow* owner = new CXWindow();
    owner->AddRef();
    owner->SetRootFrame(root);
    const RECT rc = {100, 100, 500, 400};
    HWND hwnd = owner->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    if (!hwnd) {
        owner->Release();
        return 3;
    }
    ShowWindow(hwnd, SW_SHOW);
    SetTimer(nullptr, 0, 50, &FindMenu);
    TrackSkinMenu(args.words[1].c_str(), hwnd, 140, 130);
    DestroyWindow(hwnd);
    owner->Release();
    return 0;
}
