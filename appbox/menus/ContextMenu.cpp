/*
 * Filters a menu description through the caller's rule, then builds and tracks a popup from the
 * remaining rows. Rows keep the description's order, and an empty rule shows them all.
 */
#include "menus/ContextMenu.h"

#include <vector>

#include "menu/MenuStore.h"
#include "menu/XNBMenu.h"
#include "singletons/Singletons.h"

int TrackContextMenu(const wchar_t* name, HWND owner, const MenuRowRule& rule) {
    MenuDesc desc;
    if (!name || !FindMenuDesc(GetSkinMenuMap(), name, desc)) return 0;
    std::vector<MenuItemDesc> rows;
    for (const MenuItemDesc& row : desc.items) {
        const MenuRowDecision decision = rule ? rule(row.id) : MenuRowDecision{};
        if (!decision.shown) continue;
        rows.push_back(row);
        // Changes the copied row and leaves the description alone. A decision of -1 keeps the
        // row's own flag, 0 greys it and 1 enables it.
        if (decision.enabled >= 0) rows.back().enabled = decision.enabled != 0;
    }
    // A menu without rows would be an empty frame that chooses nothing.
    if (rows.empty()) return 0;

    CXNBMenu* menu = new CXNBMenu;
    menu->AddRef();
    menu->SetBkImage(desc.background);
    menu->SetItemBkImage(desc.itemBackground);
    for (const MenuItemDesc& row : rows) menu->AddItem(row);
    POINT cursor = {0, 0};
    GetCursorPos(&cursor);
    const int chosen = menu->TrackPopup(owner, cursor.x, cursor.y);
    menu->Release();
    return chosen;
}
