// A menu of the skin's menu store run as a pop-up.
#pragma once
#include <windows.h>

#include <functional>

#include "menu/MenuDesc.h"

// Builds the named menu from the menu map (GetSkinMenuMap), lets `adjust`
// change its description first (when given), shows it at the screen point
// owned by `owner` and returns the chosen command id once the menu has
// closed; 0 when none was chosen or the menu is not in the map.
int TrackSkinMenu(const wchar_t* name, HWND owner, int x, int y,
                  const std::function<void(MenuDesc&)>& adjust = nullptr);
