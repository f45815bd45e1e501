/*
 * Checks how the menus of a skin package are read from Menu/Menu.xml into a map keyed by menu
 * name. Each loading test writes its own archive, opens it as a named resource package, loads it
 * and copies single menus out with FindMenuDesc. Together they cover the parsing of rows and
 * images, the ownership of the images, the merging of several packages into one map, and stores
 * that fail to load. The last test skips packages and reads the enable attribute straight from
 * small XML snippets.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tinyxml.h>

#include "fixtures/ImageWriter.h"
#include "fixtures/PackageWriter.h"
#include "menu/MenuStore.h"
#include "resource/ResourcePackage.h"

using namespace fixtures;

namespace {

// Packages are looked up by name, so tests sharing a name would reach the same package. The
// process id separates parallel runs and the counter separates calls: stem "Main" in process 1234
// gives "MenuStoreMain1234_1" on the first call.
std::wstring UniquePackage(const wchar_t* stem) {
    static int serial = 0;
    return std::wstring(L"MenuStore") + stem + std::to_wstring(GetCurrentProcessId()) + L"_" +
           std::to_wstring(++serial);
}

std::string Png(int w, int h) {
    return MakePng(w, h, std::vector<Bgra>(size_t(w * h), Bgra{40, 80, 120, 255}));
}

// A package of its own whose archive holds the given entries.
struct Package {
    // The archive is written as P.uiz, but the path handed to Open leaves the extension off.
    TempDir dir;
    std::wstring name;
    Package(const wchar_t* stem, const std::vector<ZipEntry>& entries) : name(UniquePackage(stem)) {
        WriteBytes(dir.File(L"P.uiz"), BuildZip(entries).bytes);
        GetResourcePackage(name.c_str())->Open(dir.File(L"P").c_str());
    }
    // Tests compare this handle with the one a loaded menu holds, so equality means both use the
    // same bitmap, not two equal copies.
    HBITMAP Image(const wchar_t* file) { return GetResourcePackage(name.c_str())->GetImage(file); }
};

// One store for many parsing choices. Its "Rows" menu has a background and an item background
// before the first Item, and the same tags again after it, where they count as rows. Around it
// stand a menu without a name, two menus named "Twice" with a foreign element between them, and a
// menu without children.
const char kMain[] =
    u8"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    u8"<UI>\n"
    u8"  <Menu name=\"Shared\"><Item id=\"1\" text=\"from the first\"/></Menu>\n"
    u8"  <Menu name=\"Rows\">\n"
    u8"    <Background File=\"\\Menu\\bg.png\" CutRect=\"0,0,4,6\" TileRect=\"1,2,3,4\""
    u8" DrawType=\"2\"/>\n"
    u8"    <ItemBG File=\"\\Menu\\hi.png\"/>\n"
    u8"    <Item id=\"10\" text=\"Öffnen – 打开\" File=\"\\Menu\\icon.png\" enable=\"FALSE\"/>\n"
    u8"    <Background id=\"11\" File=\"\\Menu\\icon.png\"/>\n"
    u8"    <Item/>\n"
    u8"    <Item id=\"13\" enable=\"True\"/>\n"
    u8"    <Item id=\"14\" enable=\"no\"/>\n"
    u8"    <Item id=\"15\" enable=\"\"/>\n"
    u8"    <Item id=\"16\" enable=\"fAlSe\"/>\n"
    u8"    <Item id=\"17\" File=\"\\Menu\\missing.png\"/>\n"
    u8"    <Item id=\"18\" File=\"\\Menu\\notanimage.png\"/>\n"
    u8"    <ItemBG id=\"19\"/>\n"
    u8"  </Menu>\n"
    u8"  <Menu><Item id=\"7\" text=\"no name\"/></Menu>\n"
    u8"  <Menu name=\"Twice\"><Item id=\"1\"/></Menu>\n"
    u8"  <Other name=\"Ignored\"><Item id=\"1\"/></Other>\n"
    u8"  <Menu name=\"Twice\"><Item id=\"2\"/></Menu>\n"
    u8"  <Menu name=\"Empty\"/>\n"
    u8"</UI>\n";

std::vector<ZipEntry> MainEntries() {
    return {{"Menu/Menu.xml", kMain},
            {"Menu/bg.png", Png(8, 8)},
            {"Menu/hi.png", Png(4, 4)},
            {"Menu/icon.png", Png(16, 16)},
            {"Menu/notanimage.png", "this is text"}};
}

}  // namespace

TEST(MenuStore, LoadsEveryMenuWithItsImagesAndRows) {
    Package package(L"Main", MainEntries());
    MenuMap map;
    ASSERT_TRUE(LoadSkinMenus(map, package.name.c_str()));

    // Six Menu elements give five names, because the two called "Twice" share a key and "Other" is
    // no menu. The expected order is sorted, not the order of the file.
    std::vector<std::wstring> names;
    for (const auto& entry : map) names.push_back(entry.first);
    EXPECT_EQ((std::vector<std::wstring>{L"", L"Empty", L"Rows", L"Shared", L"Twice"}), names);

    MenuDesc rows;
    ASSERT_TRUE(FindMenuDesc(map, L"Rows", rows));
    ASSERT_NE(nullptr, rows.background.p);
    EXPECT_EQ(package.Image(L"\\Menu\\bg.png"), rows.background->GetBitmap());
    EXPECT_EQ(2, rows.background->GetDrawType());
    // The attribute's numbers run left, top, right, bottom, so a CutRect of "0,0,4,6" has right 4
    // and bottom 6.
    const RECT cut = rows.background->GetCutRect(), tile = rows.background->GetTileRect();
    EXPECT_EQ((std::vector<LONG>{0, 0, 4, 6}),
              (std::vector<LONG>{cut.left, cut.top, cut.right, cut.bottom}));
    EXPECT_EQ((std::vector<LONG>{1, 2, 3, 4}),
              (std::vector<LONG>{tile.left, tile.top, tile.right, tile.bottom}));
    EXPECT_EQ(std::wstring(package.name), rows.background->GetPackageName());
    ASSERT_NE(nullptr, rows.itemBackground.p);
    EXPECT_EQ(package.Image(L"\\Menu\\hi.png"), rows.itemBackground->GetBitmap());
    // The ItemBG element has no DrawType attribute, which reads as 0.
    EXPECT_EQ(0, rows.itemBackground->GetDrawType());

    struct Row {
        int id;
        const wchar_t* text;
        bool enabled;
        bool icon;
    };
    // Every element from the first "Item" on is a row, whatever its tag.
    const Row expected[] = {
        {10, L"Öffnen – 打开", false, true},  // UTF-8 text, "FALSE"
        {11, L"", true, true},                // a "Background" after the first row
        {0, L"", true, false},                // no attributes at all
        {13, L"", true, false},               // "True"
        {14, L"", true, false},               // neither true nor false
        {15, L"", true, false},               // empty
        {16, L"", false, false},              // "fAlSe"
        {17, L"", true, false},               // image file missing
        {18, L"", true, false},               // image file that does not decode
        {19, L"", true, false},               // an "ItemBG" after the first row
    };
    // Must stop the test on a mismatch, since the loop indexes expected by the number of loaded
    // rows.
    ASSERT_EQ(std::size(expected), rows.items.size());
    for (size_t i = 0; i < rows.items.size(); ++i) {
        SCOPED_TRACE(i);
        const MenuItemDesc& item = rows.items[i];
        EXPECT_EQ(expected[i].id, item.id);
        EXPECT_EQ(expected[i].text, item.text);
        EXPECT_EQ(expected[i].enabled, item.enabled);
        EXPECT_EQ(expected[i].icon, item.icon.p != nullptr);
    }
    EXPECT_EQ(package.Image(L"\\Menu\\icon.png"), rows.items[0].icon->GetBitmap());
    // The later "Background" was a row, not the menu's background.
    EXPECT_EQ(package.Image(L"\\Menu\\bg.png"), rows.background->GetBitmap());

    MenuDesc twice, unnamed, empty;
    ASSERT_TRUE(FindMenuDesc(map, L"Twice", twice));
    ASSERT_EQ(1u, twice.items.size());
    EXPECT_EQ(2, twice.items[0].id);  // the second of the same name wins
    ASSERT_TRUE(FindMenuDesc(map, L"", unnamed));
    ASSERT_EQ(1u, unnamed.items.size());
    EXPECT_EQ(L"no name", unnamed.items[0].text);
    ASSERT_TRUE(FindMenuDesc(map, L"Empty", empty));
    EXPECT_TRUE(empty.items.empty());
    EXPECT_EQ(nullptr, empty.background.p);
    EXPECT_EQ(nullptr, empty.itemBackground.p);

    MenuDesc none;
    EXPECT_FALSE(FindMenuDesc(map, L"rows", none));  // names are case-sensitive
    EXPECT_FALSE(FindMenuDesc(map, L"Ignored", none));
}

TEST(MenuStore, CopiesHoldTheirOwnReferences) {
    Package package(L"Copies", MainEntries());
    MenuMap map;
    ASSERT_TRUE(LoadSkinMenus(map, package.name.c_str()));
    // Raw pointers on purpose: they add no reference, so the counts taken below belong to the map
    // and whatever else already holds the images.
    CZenpaImage* background = map[L"Rows"].background;
    CZenpaImage* icon = map[L"Rows"].items[0].icon;
    const ULONG backgroundRefs = background->GetRefCount(), iconRefs = icon->GetRefCount();
    {
        MenuDesc copy;
        ASSERT_TRUE(FindMenuDesc(map, L"Rows", copy));
        EXPECT_EQ(backgroundRefs + 1, background->GetRefCount());
        // Row 11 names the same icon file, yet the copy adds one reference here and not two, so
        // the two rows hold separate image objects.
        EXPECT_EQ(iconRefs + 1, icon->GetRefCount());
        map.erase(L"Rows");  // the copy keeps the images alive
        // The copy added one reference and the erased entry gave one back, which leaves the
        // starting count.
        EXPECT_EQ(backgroundRefs, background->GetRefCount());
        EXPECT_EQ(package.Image(L"\\Menu\\bg.png"), copy.background->GetBitmap());
    }
}

TEST(MenuStore, LaterPackageReplacesMenusOfTheSameName) {
    Package first(L"First", MainEntries());
    // "Shared" exists in both packages with different ids and texts, while "Own" is new, so one
    // load shows both replacing and adding.
    Package second(L"Second",
                   {{"Menu/Menu.xml",
                     "<UI><Menu name=\"Shared\"><Item id=\"2\" text=\"from the second\"/></Menu>"
                     "<Menu name=\"Own\"/></UI>"}});
    MenuMap map;
    ASSERT_TRUE(LoadSkinMenus(map, first.name.c_str()));
    ASSERT_TRUE(LoadSkinMenus(map, second.name.c_str()));
    MenuDesc shared, rows, own;
    ASSERT_TRUE(FindMenuDesc(map, L"Shared", shared));
    ASSERT_EQ(1u, shared.items.size());
    EXPECT_EQ(L"from the second", shared.items[0].text);
    EXPECT_TRUE(FindMenuDesc(map, L"Rows", rows));  // the first package's others stay
    EXPECT_TRUE(FindMenuDesc(map, L"Own", own));
}

// Every case starts from a map filled by a good package and then loads a second one over it. All
// but one of those stores also contain or begin a menu, or hold no usable store, so a loader that
// wrote into the map before it had accepted the whole document would be caught.
TEST(MenuStore, BrokenStoresLeaveTheMapAsItWas) {
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        bool result;
    };
    std::string deep = "<UI><Menu name=\"Shared\">";
    // The 20000 elements are never closed. TinyXML parses nested elements by recursion, so input
    // this deep could exhaust the stack, and the load has to return false instead of crashing.
    for (int i = 0; i < 20000; ++i) deep += "<Item>";
    // The PNG signature case passes its length of 10 because converting a plain literal would stop
    // at the first zero byte. The lone E6 byte starts a three-byte UTF-8 sequence whose other
    // bytes never come. A UI root without menus is a valid store that adds nothing, hence its true
    // result.
    Case cases[] = {
        {"no menu store", {{"Menu/Other.xml", "<UI/>"}}, false},
        {"nested beyond any skin's depth", {{"Menu/Menu.xml", deep}}, false},
        {"malformed XML",
         {{"Menu/Menu.xml", "<UI><Menu name=\"Shared\"><Item id=\"9\"></UI>"}},
         false},
        {"root is not UI", {{"Menu/Menu.xml", "<Skin><Menu name=\"Shared\"/></Skin>"}}, false},
        {"UI below another root",
         {{"Menu/Menu.xml", "<X><UI><Menu name=\"Shared\"/></UI></X>"}},
         false},
        {"empty file", {{"Menu/Menu.xml", ""}}, false},
        {"not XML at all", {{"Menu/Menu.xml", std::string("\x89PNG\r\n\x1a\n\0\0", 10)}}, false},
        {"ends in a UTF-8 lead byte", {{"Menu/Menu.xml", "<UI><Menu name=\"\xE6"}}, false},
        {"UI without menus", {{"Menu/Menu.xml", "<UI><Other/></UI>"}}, true},
    };
    Package good(L"Good", MainEntries());
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuMap map;
        ASSERT_TRUE(LoadSkinMenus(map, good.name.c_str()));
        const size_t before = map.size();
        Package broken(L"Broken", c.entries);
        EXPECT_EQ(c.result, LoadSkinMenus(map, broken.name.c_str()));
        // The size is compared before map[] is used, because map[] inserts a missing name. Size
        // alone would not show a replaced menu, so the row of "Shared" is checked too: id 1 comes
        // from the good package.
        EXPECT_EQ(before, map.size());
        ASSERT_EQ(1u, map[L"Shared"].items.size());
        EXPECT_EQ(1, map[L"Shared"].items[0].id);
    }
}

TEST(MenuStore, EnableAttributeSpellings) {
    struct Case {
        const char* xml;
        // Two starting values tell "set" from "left alone". For enable="0" the results are true
        // and false, so the flag was not touched; for "False" both are false, so it was written.
        // The attribute's own name is case-sensitive, as the "Enable" case shows.
        bool fromTrue, fromFalse;  // the result for each starting value
    } cases[] = {
        {"<Item enable=\"true\"/>", true, true},    {"<Item enable=\"TRUE\"/>", true, true},
        {"<Item enable=\"false\"/>", false, false}, {"<Item enable=\"False\"/>", false, false},
        {"<Item enable=\"0\"/>", true, false},      {"<Item enable=\"falsey\"/>", true, false},
        {"<Item enable=\"\"/>", true, false},       {"<Item/>", true, false},
        {"<Item Enable=\"false\"/>", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        TiXmlDocument doc;
        doc.Parse(c.xml, nullptr, TIXML_ENCODING_UTF8);
        ASSERT_FALSE(doc.Error());
        bool enabled = true;
        ReadEnableAttr(doc.RootElement(), enabled);
        EXPECT_EQ(c.fromTrue, enabled);
        enabled = false;
        ReadEnableAttr(doc.RootElement(), enabled);
        EXPECT_EQ(c.fromFalse, enabled);
    }
}
