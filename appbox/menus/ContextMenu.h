// Runs one of the skin's menus as a context menu: the description from the
// menu store (GetSkinMenuMap), a CXNBMenu with its background and row
// highlight, each row kept, dropped or given its enabled flag by the
// caller's rule, shown at the cursor and owned by `owner`. It returns the
// chosen command id once the menu has closed, so the caller's command runs
// after TrackPopup has returned; 0 when nothing was chosen, when the
// description is missing or when the rule leaves no row.
#pragma once
#include <windows.h>

#include <functional>

#include "menus/MenuRowRules.h"

typedef std::function<MenuRowDecision(int id)> MenuRowRule;

int TrackContextMenu(const wchar_t* name, HWND owner, const MenuRowRule& rule);
