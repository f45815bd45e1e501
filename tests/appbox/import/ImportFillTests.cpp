// The import window's grid: one tile a shortcut of the common desktop, then
// the user's, each named after its file and showing the icon the rules give.
#include "ImportFixture.h"

#include "draw/ZenpaImage.h"
#include "icons/IconCache.h"
#include "icons/IconSource.h"
#include "import/ImportPaths.h"

using namespace importtest;

namespace {

class ImportFill : public ImportWindowTest {};

HICON CachedIcon(const std::wstring& file, int index = 0) {
    return CIconCache::GetInstance()->ExtractIcon(file.c_str(), index, 48, 48);
}

}  // namespace

TEST_F(ImportFill, CommonDesktopFirstNamesWithoutTheExtensionAndBothCopiesOfOneLink) {
    const std::wstring editor = Program(L"Editor.exe");
    Link(m_common, L"Shared Editor", editor);
    Link(m_user, L"My Editor", editor);
    Link(m_user, L"Shared Editor", editor);  // the same shortcut on both desktops
    WriteTextFile(m_user.File(L"notes.txt"), "not a shortcut");
    CreateDirectoryW(m_user.File(L"folder.lnk").c_str(), nullptr);  // a folder, not a link
    ASSERT_NE(nullptr, OpenWindow());

    const std::vector<std::wstring> names = Names();
    ASSERT_EQ(3u, names.size());
    EXPECT_EQ(L"Shared Editor", names[0]);
    EXPECT_EQ(m_common.File(L"Shared Editor.lnk"), Tiles()[0]->GetLinkPath());
    // The user's desktop after it, in the file system's order.
    EXPECT_NE(names.end(), std::find(names.begin() + 1, names.end(), L"My Editor"));
    EXPECT_NE(names.end(), std::find(names.begin() + 1, names.end(), L"Shared Editor"));
    for (CImportIconItem* tile : Tiles()) {
        EXPECT_EQ(1, tile->IsChecked());
        EXPECT_EQ(FALSE, tile->IsDragEnabled());
        EXPECT_EQ(L"ImportIconItem", tile->GetName());
        EXPECT_EQ(0, lstrcmpiW(editor.c_str(), tile->GetTargetPath().c_str()));
        EXPECT_EQ(tile->GetToolTip(), tile->GetNameText()->Text());
    }
    EXPECT_EQ(1, CheckAllState());
    EXPECT_TRUE(ImportEnabled());
    // The grid lays the tiles out in 86 x 90 cells, row by row.
    m_wnd->GetRootFrame()->Layout();
    const RECT first = Tiles()[0]->GetRect(), second = Tiles()[1]->GetRect();
    EXPECT_EQ(86, first.right - first.left);
    EXPECT_EQ(90, first.bottom - first.top);
    EXPECT_EQ(first.top, second.top);
    EXPECT_GT(second.left, first.right);
}

TEST_F(ImportFill, EachTileShowsTheIconItsRulesGive) {
    const std::wstring editor = Program(L"Editor.exe");
    const std::wstring iconless = Program(L"Plain.exe", nullptr);
    // The shortcut's own icon: another program's.
    const std::wstring iconFile = Program(L"IconSource.exe", L"regedit.exe");
    const std::wstring zenpawapp = Program(L"Zenpawapp.exe");

    const std::wstring ordinary = Link(m_user, L"Ordinary", editor);
    const std::wstring own = Link(m_user, L"Own", zenpawapp);
    ASSERT_TRUE(SetLinkIcon(own, iconFile, 0));
    const std::wstring noIcon = Link(m_user, L"NoIcon", iconless);
    ASSERT_TRUE(SetLinkIcon(noIcon, iconFile, 0));
    const std::wstring missingTarget = Program(L"Gone.exe");
    const std::wstring missingLink = Link(m_user, L"Missing", missingTarget);
    DeleteFileW(missingTarget.c_str());
    Link(m_user, L"Network", L"\\\\host\\share\\Tool.exe");
    ASSERT_NE(nullptr, OpenWindow());
    ASSERT_EQ(5u, Tiles().size());

    // A shortcut to a missing program shows the icon the shell gives the
    // shortcut file itself (under Wine a generic one), not the default.
    wchar_t shellFile[MAX_PATH] = L"";
    int shellIndex = 0;
    GetIconSource(missingLink.c_str(), shellFile, &shellIndex);
    const HICON shellIcon = shellFile[0] ? CachedIcon(shellFile, shellIndex) : nullptr;
    ASSERT_NE(nullptr, CachedIcon(editor));
    ASSERT_NE(CachedIcon(editor), CachedIcon(iconFile));

    struct Row {
        const wchar_t* name;
        HICON expected;  // null: the default picture
    };
    const Row rows[] = {
        // The target's own icon.
        {L"Ordinary", CachedIcon(editor)},
        // "Zenpawapp.exe" shows what its shortcut carries, not its own.
        {L"Own", CachedIcon(iconFile)},
        // A target without icon gives the shortcut's.
        {L"NoIcon", CachedIcon(iconFile)},
        {L"Missing", shellIcon},
        // A share is never asked: nothing to show.
        {L"Network", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name, row.name + wcslen(row.name)));
        CImportIconItem* tile = Tile(row.name);
        ASSERT_NE(nullptr, tile);
        CZenpaImage* image = tile->GetIconImage();
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(row.expected, image->GetIcon());
        if (!row.expected) {
            EXPECT_EQ(GetResourcePackage(L"")->GetImage(L"\\UnitedBkg\\icon_default48.png"),
                      image->GetBitmap());
        }
    }
}

TEST_F(ImportFill, NoShortcutsLeaveAnEmptyGridAndNothingToImport) {
    WriteTextFile(m_common.File(L"readme.txt"), "x");
    ASSERT_NE(nullptr, OpenWindow());
    Pump();  // CheckAll's own event from the description comes now
    EXPECT_TRUE(Tiles().empty());
    EXPECT_FALSE(ImportEnabled());
    Click(m_wnd->GetImportButton());
    EXPECT_EQ(0, m_fake.CountCalls(L"AddPath"));
    EXPECT_FALSE(m_wnd->HasImported());
}

TEST(ImportPaths, DisplayNamesAndIconsOfPathsThatGiveNone) {
    EXPECT_EQ(L"Editor", GetShortcutDisplayName(L"C:\\Desk\\Editor.lnk"));
    EXPECT_EQ(L"Two.Dots", GetShortcutDisplayName(L"C:\\Desk\\Two.Dots.LNK"));
    EXPECT_EQ(L"", GetShortcutDisplayName(L"C:\\Desk\\Editor.exe"));
    EXPECT_EQ(L"", GetShortcutDisplayName(L"C:\\Desk\\lnk"));
    EXPECT_EQ(L"", GetShortcutDisplayName(nullptr));
    EXPECT_EQ(nullptr, GetIconForPath(L"C:\\no\\such\\file.exe", 48));
    EXPECT_EQ(nullptr, GetIconForPath(L"\\\\host\\share\\Tool.exe", 48));
    EXPECT_EQ(nullptr, GetIconForPath(L"", 48));
    EXPECT_EQ(nullptr, GetIconForPath(nullptr, 48));
}
