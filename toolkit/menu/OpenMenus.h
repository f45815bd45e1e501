// The pop-up menus open on the UI thread, outermost first: a menu opened
// from inside another (a row handler that opens a second menu) is the
// innermost one while it runs, and takes the keys.
#pragma once
#include <vector>

class CXNBMenu;

const std::vector<CXNBMenu*>& GetOpenMenus();
void AddOpenMenu(CXNBMenu* menu);
void ForgetOpenMenu(CXNBMenu* menu);
