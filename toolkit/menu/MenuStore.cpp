/*
 * Turns the menu file of a skin package into menu descriptions and finds them by name.
 * LoadSkinMenus reads and parses the file and hands its menus to ParseMenuDesc, which builds rows
 * through ParseMenuItem and images through LoadMenuImage. The results gather in a local list and
 * reach the caller's map only in the last step. No state is kept here between calls; the map
 * belongs to the caller.
 */
#include "menu/MenuStore.h"

#include <cstring>
#include <utility>
#include <vector>

#include <tinyxml.h>

#include "TextUtil.h"
#include "builder/DescriptionFile.h"
#include "element/AttributeMap.h"
#include "resource/ResourcePackage.h"

namespace {

const wchar_t kMenuStoreFile[] = L"\\Menu\\Menu.xml";

std::wstring TextAttr(const TiXmlElement* element, const char* name) {
    return Utf8ToCString(element->Attribute(name));
}

// ASCII letters only: the values compared are plain English words.
bool EqualsIgnoringCase(const char* text, const char* word) {
    for (; *text && *word; ++text, ++word) {
        char a = *text, b = *word;
        if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
        if (a != b) return false;
    }
    // The loop also stops when just one string has ended, so this check is what keeps "tru" from
    // matching "true".
    return *text == *word;
}

MenuItemDesc ParseMenuItem(const TiXmlElement* row, const wchar_t* packageName) {
    MenuItemDesc item;
    item.id = ParseAttrInt(TextAttr(row, "id"));
    item.text = TextAttr(row, "text");
    // item.enabled starts as true, so a row without the attribute stays enabled.
    ReadEnableAttr(row, item.enabled);
    item.icon = LoadMenuImage(row, packageName);
    return item;
}

}  // namespace

void ReadEnableAttr(const TiXmlElement* element, bool& enabled) {
    const char* value = element ? element->Attribute("enable") : nullptr;
    if (!value) return;
    if (EqualsIgnoringCase(value, "true"))
        enabled = true;
    else if (EqualsIgnoringCase(value, "false"))
        enabled = false;
}

wl::CComPtr<CZenpaImage> LoadMenuImage(const TiXmlElement* element, const wchar_t* packageName) {
    wl::CComPtr<CZenpaImage> image;
    const char* file = element ? element->Attribute("File") : nullptr;
    if (!file || !*file) return image;
    image = new CZenpaImage();
    // LoadFile is given only the path, so the package has to be set before it.
    image->SetPackageName(packageName);
    if (image->LoadFile(Utf8ToCString(file).c_str()) != S_OK) {
        // A failed load gives null instead of an empty image, so callers need to test only the
        // pointer.
        image.Release();
        return image;
    }
    image->SetDrawType(ParseAttrInt(TextAttr(element, "DrawType")));
    const RECT cut = ParseAttrRect(TextAttr(element, "CutRect"));
    image->SetCutRect(cut.left, cut.top, cut.right, cut.bottom);
    const RECT tile = ParseAttrRect(TextAttr(element, "TileRect"));
    image->SetTileRect(tile.left, tile.top, tile.right, tile.bottom);
    return image;
}

MenuDesc ParseMenuDesc(const TiXmlElement* menu, const wchar_t* packageName) {
    MenuDesc desc;
    if (!menu) return desc;
    bool inRows = false;
    for (const TiXmlElement* e = menu->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* tag = e->Value();
        // The flag is never reset: with the children Background, Item, Background, the first sets
        // the image and the other two become rows. A second Background ahead of the rows replaces
        // the first, even with null when its image cannot be loaded.
        if (!inRows && strcmp(tag, "Item") == 0) inRows = true;
        if (inRows)
            desc.items.push_back(ParseMenuItem(e, packageName));
        else if (strcmp(tag, "Background") == 0)
            desc.background = LoadMenuImage(e, packageName);
        else if (strcmp(tag, "ItemBG") == 0)
            desc.itemBackground = LoadMenuImage(e, packageName);
    }
    return desc;
}

bool LoadSkinMenus(MenuMap& map, const wchar_t* packageName) {
    // Read and parsed as every description file is: padded past the end,
    // refused as a whole when broken or nested beyond any skin's depth.
    std::vector<char> bytes;
    if (!ReadDescriptionFile(packageName, kMenuStoreFile, &bytes)) return false;
    TiXmlDocument doc;
    const TiXmlElement* root = ParseDescriptionBytes(bytes, &doc);
    if (!root || strcmp(root->Value(), "UI") != 0) return false;

    // Parsed in full before the map changes, in file order, so that the
    // last menu of a name wins.
    std::vector<std::pair<std::wstring, MenuDesc>> menus;
    for (const TiXmlElement* m = root->FirstChildElement("Menu"); m;
         m = m->NextSiblingElement("Menu"))
        menus.emplace_back(TextAttr(m, "name"), ParseMenuDesc(m, packageName));
    // The whole description is replaced, so rows of an earlier menu with the same name are not
    // merged in. Menus in the map that this file does not name stay.
    for (auto& entry : menus) map[entry.first] = std::move(entry.second);
    return true;
}

bool FindMenuDesc(const MenuMap& map, const std::wstring& name, MenuDesc& out) {
    const MenuMap::const_iterator found = map.find(name);
    // On a miss, out keeps its previous content, so the result must be checked before using it.
    if (found == map.end()) return false;
    out = found->second;
    return true;
}
