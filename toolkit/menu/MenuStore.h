// The menu store: the menus of a skin package's \Menu\Menu.xml loaded into a
// menu map, and the lookup of one menu by name.
#pragma once
#include "menu/MenuDesc.h"

class TiXmlElement;

// Reads \Menu\Menu.xml of the package and stores every "Menu" under its
// "name" (a later menu of the same name, from this file or a later load,
// replaces the earlier one). True when the root "UI" was found, even with no
// menus; false when the file is missing, does not parse or has no "UI", and
// the map then keeps what it had.
bool LoadSkinMenus(MenuMap& map, const wchar_t* packageName);

// One "Menu" element: "Background" and "ItemBG" count before the first
// "Item"; that element and every element after it, whatever its tag, is a
// row.
MenuDesc ParseMenuDesc(const TiXmlElement* menu, const wchar_t* packageName);

// The element's image ("File", "CutRect", "TileRect", "DrawType") from the
// package, or null when there is no "File" or it cannot be loaded.
wl::CComPtr<CZenpaImage> LoadMenuImage(const TiXmlElement* element, const wchar_t* packageName);

// "enable" of "true" or "false" in any letter case sets `enabled`; any other
// value, or none, leaves it as it is.
void ReadEnableAttr(const TiXmlElement* element, bool& enabled);

// Copies the menu of that name into `out`; false when there is none.
bool FindMenuDesc(const MenuMap& map, const std::wstring& name, MenuDesc& out);
