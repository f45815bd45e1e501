/*
 * Checks how the icon source of a path is found and how extracted icons are cached. The source
 * tests build real files, shortcuts and registry types, ask GetIconSource or one of the narrower
 * lookups, and compare result, file and index. Programs and icon files name themselves, shortcuts
 * give their own location or lead on to their target, documents go through the registry, and the
 * shell answers for directories and unknown types. The cache tests share one CIconCache instance
 * with whatever ran before them, so they compare counts with a starting value.
 */
#include <gtest/gtest.h>

#include <shlobj.h>
#include <shlwapi.h>

#include <string>

#include "Shortcut.h"
#include "TestFolder.h"
#include "icons/IconCache.h"
#include "icons/IconSource.h"

namespace {

// A file type of its own under HKEY_CLASSES_ROOT (Wine does not merge the
// user's classes into it), removed at the end of the test.
class FileType {
public:
    // The extension's default value names the type key, and the type key holds the icon and the
    // command. Both names carry a unique part, so a test cannot meet a type that is already
    // registered.
    FileType() : m_ext(L"." + UniqueName(L"qlt")), m_type(L"QLTest" + m_ext) {
        Set(m_ext, L"", m_type, REG_SZ);
    }
    ~FileType() {
        SHDeleteKeyW(HKEY_CLASSES_ROOT, m_ext.c_str());
        SHDeleteKeyW(HKEY_CLASSES_ROOT, m_type.c_str());
    }
    // The type matters for values with %NAME% parts: those are written as REG_EXPAND_SZ, plain
    // paths as REG_SZ.
    void SetDefaultIcon(const std::wstring& value, DWORD type = REG_SZ) {
        Set(m_type, L"\\DefaultIcon", value, type);
    }
    void SetOpenCommand(const std::wstring& value) {
        Set(m_type, L"\\shell\\open\\command", value, REG_SZ);
    }
    const std::wstring& Ext() const { return m_ext; }

private:
    // The size is passed in bytes and includes the terminating null: a value of 3 characters is
    // written as (3 + 1) * 2 = 8 bytes. An empty sub addresses the key itself.
    static void Set(const std::wstring& key, const wchar_t* sub, const std::wstring& value,
                    DWORD type) {
        const std::wstring path = key + sub;
        ASSERT_EQ(ERROR_SUCCESS,
                  SHSetValueW(HKEY_CLASSES_ROOT, path.c_str(), nullptr, type, value.c_str(),
                              DWORD((value.size() + 1) * sizeof(wchar_t))));
    }
    // m_ext has to stay declared before m_type, because members are initialised in this order and
    // m_type is built from m_ext.
    std::wstring m_ext, m_type;
};

// A shortcut with an explicit icon location (an empty target leaves the
// path unset).
void MakeShortcut(const std::wstring& lnk, const std::wstring& target, const wchar_t* iconFile,
                  int iconIndex) {
    CoInitialize(nullptr);
    IShellLinkW* link = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IShellLinkW, reinterpret_cast<void**>(&link)));
    if (!target.empty()) link->SetPath(target.c_str());
    // A null iconFile leaves the location unset, while an empty string sets an empty one; the
    // cycle test passes the empty string.
    if (iconFile) link->SetIconLocation(iconFile, iconIndex);
    IPersistFile* file = nullptr;
    // Saving goes through the link object's second interface, which holds a reference of its own.
    // Both are released before CoUninitialize.
    ASSERT_EQ(S_OK, link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    EXPECT_EQ(S_OK, file->Save(lnk.c_str(), TRUE));
    file->Release();
    link->Release();
    CoUninitialize();
}

// The starting values are ones that no test expects, so an output the lookup failed to write shows
// up in the comparison.
struct Source {
    int result = -1;
    std::wstring file;
    int index = -99;
};

Source SourceOf(const std::wstring& path) {
    // The buffer starts with text in it, so a lookup that reports success without writing a file
    // name is noticed.
    wchar_t file[MAX_PATH] = L"stale";
    Source s;
    s.result = GetIconSource(path.c_str(), file, &s.index);
    s.file = file;
    return s;
}

std::wstring System32(const wchar_t* name) {
    wchar_t dir[MAX_PATH] = {};
    GetSystemDirectoryW(dir, MAX_PATH);
    return std::wstring(dir) + L"\\" + name;
}

// Windows paths are equal regardless of letter case, and a path that went through the shell or the
// registry may come back spelled differently.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    return lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

}  // namespace

TEST(IconLocation, ParseTable) {
    struct Case {
        const wchar_t* text;
        const wchar_t* path;
        int index;
    } cases[] = {
        {L"C:\\a\\b.dll,3", L"C:\\a\\b.dll", 3},
        {L"  C:\\a b\\c.dll , -101 ", L"C:\\a b\\c.dll", -101},
        {L"C:\\x.ico", L"C:\\x.ico", 0},
        {L"C:\\x.ico,", L"C:\\x.ico", 0},
        {L"C:\\x.dll,2,7", L"C:\\x.dll", 2},
        {L"C:\\x.dll,abc", L"C:\\x.dll", 0},
        {L"", L"", 0},
    };
    // The text before the comma is the path and the number after it the index, with blanks around
    // both dropped: "  C:\a b\c.dll , -101 " gives "C:\a b\c.dll" and -101. A missing or
    // unreadable number gives 0, and "2,7" stops at 2.
    for (const auto& c : cases) {
        std::wstring path = L"stale";
        int index = -99;
        ParseIconLocation(c.text, &path, &index);
        EXPECT_EQ(std::wstring(c.path), path);
        EXPECT_EQ(c.index, index);
    }
    std::wstring path = L"stale";
    int index = -99;
    // Null text must still overwrite both outputs, with an empty path and index 0, so that a
    // caller never goes on with old values.
    ParseIconLocation(nullptr, &path, &index);
    EXPECT_EQ(L"", path);
    EXPECT_EQ(0, index);
}

TEST(IconSource, NullArgumentsAndProgramsAndIconFiles) {
    wchar_t file[MAX_PATH];
    int index = 0;
    // Each of the three pointers is tried as null on its own; the answer is 0 each time.
    EXPECT_EQ(0, GetIconSource(nullptr, file, &index));
    EXPECT_EQ(0, GetIconSource(L"C:\\x.exe", nullptr, &index));
    EXPECT_EQ(0, GetIconSource(L"C:\\x.exe", file, nullptr));
    EXPECT_EQ(0, GetShortcutIconSource(nullptr, file, &index));
    EXPECT_EQ(0, GetIconSourceFromRegistry(nullptr, file, &index));

    // Programs and icon files are their own source, whether or not they
    // exist yet.
    for (const wchar_t* path : {L"C:\\no\\such\\Tool.EXE", L"C:\\no\\such\\pic.Ico"}) {
        const Source s = SourceOf(path);
        EXPECT_EQ(1, s.result);
        EXPECT_EQ(std::wstring(path), s.file);
        EXPECT_EQ(0, s.index);
    }
}

TEST(IconSource, DocumentTypeDefaultIconIsExpandedAndNeedsAnExistingFile) {
    TestFolder dir(L"icons");
    const std::wstring lib = dir.File(L"types.dll");
    ASSERT_TRUE(WriteTextFile(lib, "x"));
    const std::wstring var = UniqueName(L"QLICONDIR");
    SetEnvironmentVariableW(var.c_str(), dir.Path().c_str());
    FileType type;
    const std::wstring doc = dir.File(L"report" + type.Ext());
    ASSERT_TRUE(WriteTextFile(doc, "doc"));
    wchar_t file[MAX_PATH] = {};
    int index = 99;

    // The value expands in two steps: %NAME% becomes the test folder, giving its types.dll, and ",
    // -7" is split off as the index. The file has to exist, which is why it was written above.
    type.SetDefaultIcon(L"%" + var + L"%\\types.dll, -7", REG_EXPAND_SZ);
    EXPECT_EQ(1, GetIconSourceFromRegistry(doc.c_str(), file, &index));
    EXPECT_TRUE(SamePath(lib, file)) << file;
    EXPECT_EQ(-7, index);
    // The whole lookup takes the same answer for a document.
    const Source s = SourceOf(doc);
    EXPECT_EQ(1, s.result);
    EXPECT_TRUE(SamePath(lib, s.file));

    type.SetDefaultIcon(lib);  // no comma: index 0
    // Set to a value other than the expected 0, so the check below proves that the index was
    // written.
    index = 99;
    EXPECT_EQ(1, GetIconSourceFromRegistry(doc.c_str(), file, &index));
    EXPECT_EQ(0, index);

    // A DefaultIcon naming a missing file gives nothing, and the open
    // command is not tried then.
    type.SetOpenCommand(L"\"" + dir.File(L"viewer.exe") + L"\" \"%1\"");
    type.SetDefaultIcon(dir.File(L"missing.dll") + L",1");
    EXPECT_EQ(0, GetIconSourceFromRegistry(doc.c_str(), file, &index));
    // The variable belongs to the whole process, so it is removed again for the tests that follow.
    SetEnvironmentVariableW(var.c_str(), nullptr);
}

// The document is never written to disk: this lookup needs only its extension. The programs in the
// table do not exist either, so unlike a DefaultIcon file the program from an open command is not
// checked for existence.
TEST(IconSource, OpenCommandGivesTheProgramWithoutQuotes) {
    TestFolder dir(L"icons");
    FileType type;
    const std::wstring doc = dir.File(L"notes" + type.Ext());
    wchar_t file[MAX_PATH] = {};
    struct Case {
        std::wstring command, file;
        int result;
    } cases[] = {
        {L"\"C:\\Program Files\\Viewer\\view.exe\" \"%1\"", L"C:\\Program Files\\Viewer\\view.exe",
         1},
        {L"'C:\\tools\\ed.exe' %1", L"C:\\tools\\ed.exe", 1},
        {L"C:\\tools\\single.exe", L"C:\\tools\\single.exe", 1},  // no space: the whole command
        {L"\" \"", L"", 0},                                       // nothing left: no source
        // A quoted first part is the program, whatever follows it.
        {L"\"C:\\P\\a.exe\" \"%1\"", L"C:\\P\\a.exe", 1},
        {L"\"C:\\Program Files\\a.exe\"", L"C:\\Program Files\\a.exe", 1},
        {L"\"C:\\Program Files\\a.exe\" /x \"%1\"", L"C:\\Program Files\\a.exe", 1},
        {L"C:\\a.exe %1", L"C:\\a.exe", 1},
    };
    // A leading quote ends the program at its closing quote, so "C:\Program Files\a.exe" /x "%1"
    // gives C:\Program Files\a.exe with its blank kept. Without quotes the first blank ends it:
    // C:\a.exe %1 gives C:\a.exe.
    for (const auto& c : cases) {
        type.SetOpenCommand(c.command);
        int index = 99;
        // Cleared so that a file name from the row before cannot pass for this row's answer.
        file[0] = 0;
        EXPECT_EQ(c.result, GetIconSourceFromRegistry(doc.c_str(), file, &index));
        if (c.result) {
            EXPECT_EQ(c.file, std::wstring(file));
            EXPECT_EQ(0, index);
        }
    }
    // No file type at all, and no extension: nothing from the registry.
    int index = 0;
    EXPECT_EQ(0, GetIconSourceFromRegistry(dir.File(L"x.qlnone-type").c_str(), file, &index));
    EXPECT_EQ(0, GetIconSourceFromRegistry(dir.File(L"noextension").c_str(), file, &index));
}

TEST(IconSource, ShortcutOwnIconLocationOrItsTarget) {
    TestFolder dir(L"icons");
    const std::wstring target = dir.File(L"app.exe");
    ASSERT_TRUE(WriteTextFile(target, "MZ"));
    const std::wstring icons = dir.File(L"own.ico");
    ASSERT_TRUE(WriteTextFile(icons, "x"));

    // The extension is in capitals on purpose: shortcuts have to be recognised in any letter case.
    const std::wstring own = dir.File(L"Own.LNK");
    MakeShortcut(own, target, icons.c_str(), 4);
    Source s = SourceOf(own);
    EXPECT_EQ(1, s.result);
    EXPECT_TRUE(SamePath(icons, s.file)) << s.file;
    EXPECT_EQ(4, s.index);

    // A shortcut whose target is empty gets nothing from its own icon
    // location; the shell is asked for the shortcut file itself.
    const std::wstring empty = dir.File(L"empty.lnk");
    MakeShortcut(empty, L"", icons.c_str(), 4);
    wchar_t file[MAX_PATH] = {};
    int index = 0;
    EXPECT_EQ(0, GetShortcutIconSource(empty.c_str(), file, &index));
    // The narrow lookup gave 0 just above, so the 1 here can only come from the step after it.
    EXPECT_EQ(1, SourceOf(empty).result);
}

// Which file and index the shell names depends on the system, so only success and a non-empty file
// are checked.
TEST(IconSource, DirectoriesAndUnknownFilesAskTheShell) {
    TestFolder dir(L"icons");
    Source s = SourceOf(dir.Path());
    EXPECT_EQ(1, s.result);
    EXPECT_FALSE(s.file.empty());
    const std::wstring odd = dir.File(L"data.qlunknown-kind");
    ASSERT_TRUE(WriteTextFile(odd, "?"));
    s = SourceOf(odd);
    EXPECT_EQ(1, s.result);
    EXPECT_FALSE(s.file.empty());
}

TEST(IconCache, KeysIgnoreCaseAndKeepSizesApart) {
    EXPECT_EQ(L"", MakeIconCacheKey(nullptr, 0, 48, 48));
    // The key is the path in small letters, then index, width and height, joined by underscores. A
    // null path gives an empty key.
    EXPECT_EQ(L"c:\\dir\\app.exe_-3_32_16", MakeIconCacheKey(L"C:\\Dir\\App.EXE", -3, 32, 16));
    // Folding must reach beyond ASCII: both spellings of the umlaut have to give one key.
    EXPECT_EQ(MakeIconCacheKey(L"C:\\\x00C4.dll", 0, 1, 1),
              MakeIconCacheKey(L"c:\\\x00E4.dll", 0, 1, 1));

    CIconCache* cache = CIconCache::GetInstance();
    ASSERT_EQ(cache, CIconCache::GetInstance());
    const std::wstring shell32 = System32(L"shell32.dll");
    std::wstring upper = shell32;
    CharUpperW(&upper[0]);
    // The instance lives on between tests, so only the growth from here on is compared.
    const size_t before = cache->Count();
    HICON a = cache->ExtractIcon(shell32.c_str(), 0, 32, 32);
    ASSERT_NE(nullptr, a);
    // The same handle must come back for the path in capitals, which shows that the icon was taken
    // from the cache and not extracted again.
    EXPECT_EQ(a, cache->ExtractIcon(upper.c_str(), 0, 32, 32));
    HICON b = cache->ExtractIcon(shell32.c_str(), 0, 48, 48);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(a, b);
    // Three requests, two entries: one at 32 and one at 48.
    EXPECT_EQ(before + 2, cache->Count());
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(b, &info));
    BITMAP bm = {};
    // A monochrome icon has no colour bitmap, so its mask is measured instead.
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(48, bm.bmWidth);
    // GetIconInfo creates both bitmaps for the caller, who has to delete them. The icon itself
    // stays with the cache.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);

    // No file: no icon and no entry. (Wine's extraction hands out a stock
    // icon even for missing files, so that case is not shown here.)
    EXPECT_EQ(nullptr, cache->ExtractIcon(nullptr, 0, 32, 32));
    EXPECT_EQ(before + 2, cache->Count());
}

TEST(IconCache, StoreReplacesAndLookupIsAt48) {
    CIconCache* cache = CIconCache::GetInstance();
    // No file of this name is needed: Store and Lookup work on the key alone, and the unique part
    // keeps other tests' entries away.
    const std::wstring name = L"C:\\virtual\\" + UniqueName(L"icon");
    EXPECT_EQ(nullptr, cache->Lookup(name.c_str(), 2));
    // Copies, because the cache destroys an icon when it is replaced and the shared system icon
    // must not be destroyed.
    HICON first = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
    HICON second = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
    cache->Store(name.c_str(), 2, first);
    EXPECT_EQ(first, cache->Lookup(name.c_str(), 2));
    cache->Store(name.c_str(), 2, second);
    EXPECT_EQ(second, cache->Lookup(name.c_str(), 2));
    ICONINFO info = {};
    EXPECT_FALSE(GetIconInfo(first, &info));  // the replaced icon was destroyed
    // Asking for 48 x 48 finds the stored icon, which shows that Store and Lookup use that size in
    // their key.
    EXPECT_EQ(second, cache->ExtractIcon(name.c_str(), 2, 48, 48));  // same entry
    EXPECT_EQ(nullptr, cache->Lookup(name.c_str(), 3));
}

// Two shortcuts that point at each other, with empty icon locations, are
// followed a few steps and then handed to the shell instead of recursing
// without end.
TEST(IconSource, ShortcutCycleEndsWithTheShellsAnswer) {
    TestFolder dir(L"icons");
    const std::wstring a = dir.File(L"a.lnk"), b = dir.File(L"b.lnk");
    // Both files exist before the links are saved over them, so each link is given a target that
    // is already there.
    ASSERT_TRUE(WriteTextFile(a, ""));
    ASSERT_TRUE(WriteTextFile(b, ""));
    MakeShortcut(a, b, L"", 0);
    MakeShortcut(b, a, L"", 0);
    std::wstring target, args, icon = L"stale";
    int index = -1;
    // These checks guard the test itself: if a did not lead to b, or carried an icon location of
    // its own, the lookup would end early and prove nothing about cycles.
    ASSERT_TRUE(ResolveShortcut(a.c_str(), target, args));
    ASSERT_TRUE(SamePath(b, target));
    GetShortcutIconLocation(a.c_str(), &icon, &index);
    ASSERT_EQ(L"", icon);  // the cycle is really followed
    const Source s = SourceOf(a);
    EXPECT_EQ(1, s.result);
    EXPECT_FALSE(s.file.empty());
}
