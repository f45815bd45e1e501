/*
 * Turns a named menu description into a pop-up and blocks until it closes. The caller's adjustment
 * runs before the rows are added, so its changes reach the menu shown.
 */
#include "tools/SkinMenu.h"

#include "menu/MenuStore.h"
#include "menu/XNBMenu.h"
#include "singletons/Singletons.h"

int TrackSkinMenu(const wchar_t* name, HWND owner, int x, int y,
                  const std::function<void(MenuDesc&)>& adjust) {
    MenuDesc desc;
    if (!FindMenuDesc(GetSkinMenuMap(), name, desc)) return 0;
    if (adjust) adjust(desc);
    CXNBMenu* menu = new CXNBMenu();
    // Keeps the menu alive through tracking until the matching Release.
    menu->AddRef();
    menu->SetBkImage(desc.background);
    menu->SetItemBkImage(desc.itemBackground);
    for (const MenuItemDesc& item : desc.items) menu->AddItem(item);
    const int chosen = menu->TrackPopup(owner, x, y);
    menu->Release();
    return chosen;
}
