// The menu store's descriptions: a named menu's background images and its
// rows, as read from \Menu\Menu.xml of a skin package. Descriptions are
// copied out of the map for each use; a copy holds its own references to the
// images.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "WlComPtr.h"
#include "draw/ZenpaImage.h"

struct MenuItemDesc {
    int id = 0;  // the command id returned when the row is chosen
    std::wstring text;
    bool enabled = true;
    wl::CComPtr<CZenpaImage> icon;  // may be null
};

struct MenuDesc {
    wl::CComPtr<CZenpaImage> background;      // the menu's background, may be null
    wl::CComPtr<CZenpaImage> itemBackground;  // the row highlight, may be null
    std::vector<MenuItemDesc> items;          // in file order
};

// Menu name (case-sensitive) to its description.
typedef std::map<std::wstring, MenuDesc> MenuMap;
