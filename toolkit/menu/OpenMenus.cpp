/*
 * Tracks open menus in one static list of plain pointers, which hold no references.
 */
#include "menu/OpenMenus.h"

#include <algorithm>

namespace {

std::vector<CXNBMenu*>& OpenMenus() {
    static std::vector<CXNBMenu*> menus;
    return menus;
}

}  // namespace

const std::vector<CXNBMenu*>& GetOpenMenus() {
    return OpenMenus();
}

void AddOpenMenu(CXNBMenu* menu) {
    // Adding a listed menu again moves it to the end without duplicating it.
    ForgetOpenMenu(menu);
    OpenMenus().push_back(menu);
}

void ForgetOpenMenu(CXNBMenu* menu) {
    std::vector<CXNBMenu*>& menus = OpenMenus();
    menus.erase(std::remove(menus.begin(), menus.end(), menu), menus.end());
}
