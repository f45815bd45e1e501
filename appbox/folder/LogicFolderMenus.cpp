// The folder window's item and blank menus, and the two commands that reach
// outside the app list (the item's location, a desktop shortcut).
#include "folder/LogicFolder.h"

// Not built yet: the menus come over the app box's shared menu steps.
void CLogicFolder::ShowItemMenu(HWND, CXNBItem*) {}

void CLogicFolder::ShowBlankMenu(HWND) {}

void CLogicFolder::OpenItemLocation(CXNBItem*) {}

void CLogicFolder::CreateDesktopShortcut(CXNBItem*) {}
