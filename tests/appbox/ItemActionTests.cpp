// The item actions that act on a path: Explorer at an item's file, and the
// file name a desktop shortcut of an item gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Programs.h"
#include "Shortcut.h"
#include "TestFolder.h"
#include "menus/ItemLocation.h"
#include "menus/ShortcutFileName.h"

namespace {

struct ShellCall {
    std::wstring verb, file, parameters, directory;
    INT show;
};
// The recorder is a plain function without a context pointer, so its calls are collected in one
// static list. Tests clear it before they count.
std::vector<ShellCall>& ShellCalls() {
    static std::vector<ShellCall> calls;
    return calls;
}
// Makes a null argument visible as "<null>", so that it can be told apart from an empty string and
// be put into a std::wstring.
std::wstring Text(LPCWSTR s) {
    return s ? s : L"<null>";
}
HINSTANCE WINAPI RecordShell(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR dir,
                             INT show) {
    ShellCalls().push_back({Text(verb), Text(file), Text(parameters), Text(dir), show});
    // ShellExecute reports success by a value above 32, so 42 counts as started.
    return reinterpret_cast<HINSTANCE>(42);
}

TEST(ItemLocation, ExplorerSelectsTheFileAndRefusesPathsThatWouldLeaveTheQuotes) {
    ShellCalls().clear();
    ShellExecuteFn old = SetShellExecuteFn(&RecordShell);
    struct Case {
        const wchar_t* path;
        const wchar_t* parameters;  // null: refused, nothing started
    } cases[] = {
        {L"C:\\Program Files\\Editor\\edit.exe",
         L"/select,\"C:\\Program Files\\Editor\\edit.exe\""},
        {L"D:\\a.lnk", L"/select,\"D:\\a.lnk\""},
        {L"C:\\a.exe\" /root,C:\\", nullptr},
        {L"C:\\a\"b.exe", nullptr},
        {L"C:\\a\nb.exe", nullptr},
        {L"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.path));
        // Cleared for every row, so that exactly one call, or none, belongs to the path under
        // test.
        ShellCalls().clear();
        std::wstring parameters = L"untouched";
        EXPECT_EQ(c.parameters != nullptr, BuildExplorerSelectParameters(c.path, parameters));
        // Comparing with FALSE turns the BOOL into a bool, so any non-zero answer counts as
        // success.
        EXPECT_EQ(c.parameters != nullptr, OpenLocationInExplorer(c.path) != FALSE);
        if (!c.parameters) {
            EXPECT_TRUE(ShellCalls().empty());
            continue;
        }
        EXPECT_EQ(c.parameters, parameters);
        ASSERT_EQ(1u, ShellCalls().size());
        const ShellCall& call = ShellCalls()[0];
        // No verb means the shell's default action for the program.
        EXPECT_EQ(L"<null>", call.verb);
        EXPECT_EQ(L"explorer", call.file);
        EXPECT_EQ(c.parameters, call.parameters);
        EXPECT_EQ(L"<null>", call.directory);
        EXPECT_EQ(SW_SHOW, call.show);
    }
    // The hook is global to the process; the real function has to be back before other tests run.
    SetShellExecuteFn(old);
}

TEST(ShortcutFileName, TheItemsNameBecomesAPlainFileNameInTheFolder) {
    struct Case {
        const wchar_t* name;
        const wchar_t* file;
    } cases[] = {
        {L"Notepad", L"Notepad"},
        {L"a\\b", L"a_b"},
        {L"..\\x", L".._x"},
        {L"..\\..\\Windows\\evil", L".._.._Windows_evil"},
        {L"x:y", L"x_y"},
        {L"C:\\x", L"C__x"},
        {L"a/b*c?d\"e<f>g|h", L"a_b_c_d_e_f_g_h"},
        {L"tab\there", L"tab_here"},
        {L"...", L"Shortcut"},
        {L"   ", L"Shortcut"},
        {L" . .", L"Shortcut"},
        {L"", L"Shortcut"},
        {nullptr, L"Shortcut"},
        {L"  Editor. . ", L"Editor"},
        {L"CON", L"_CON"},
        {L"nul.txt", L"_nul.txt"},
        {L"com1", L"_com1"},
        {L"COM10", L"COM10"},
        {L"Console", L"Console"},
        {L"记事本", L"记事本"},
    };
    // Characters that a file name cannot hold become underscores one for one, so "C:\x" gives
    // "C__x" and "..\x" stays a single name in the folder. Blanks and dots at the end are cut, and
    // a name with nothing left becomes "Shortcut". Device names get an underscore in front, also
    // with an extension ("nul.txt"), but COM10 and Console are ordinary names.
    for (const Case& c : cases) EXPECT_EQ(c.file, SafeShortcutName(c.name)) << Text(c.name);
}

TEST(ShortcutFileName, ATakenNameIsNeverOverwrittenAndLongNamesFit) {
    TestFolder folder(L"shortcut-names");
    // The call only proposes a path and creates nothing, so the number goes up only after the test
    // has written the proposed file.
    EXPECT_EQ(folder.File(L"Notepad.lnk"), FreeShortcutPath(folder.Path(), L"Notepad"));
    ASSERT_TRUE(WriteTextFile(folder.File(L"Notepad.lnk"), "the user's own"));
    EXPECT_EQ(folder.File(L"Notepad (2).lnk"), FreeShortcutPath(folder.Path(), L"Notepad"));
    ASSERT_TRUE(WriteTextFile(folder.File(L"Notepad (2).lnk"), "x"));
    EXPECT_EQ(folder.File(L"Notepad (3).lnk"), FreeShortcutPath(folder.Path(), L"Notepad"));
    // A folder with a closing backslash must not lead to a doubled one in the result.
    EXPECT_EQ(folder.File(L"Notepad (3).lnk"), FreeShortcutPath(folder.Path() + L"\\", L"Notepad"));
    EXPECT_EQ(L"", FreeShortcutPath(L"", L"Notepad"));

    // A long name is cut so that the numbered file still fits.
    const std::wstring longName(400, L'n');
    const std::wstring path = FreeShortcutPath(folder.Path(), longName.c_str());
    ASSERT_FALSE(path.empty());
    // The path must leave room for six more characters, as many as " (999)" takes, within the 259
    // that MAX_PATH allows besides the terminating null.
    EXPECT_LE(path.size() + 6, size_t(MAX_PATH - 1));
    // The cut takes characters from the name only: folder and extension must both be whole.
    EXPECT_EQ(folder.Path() + L"\\n", path.substr(0, folder.Path().size() + 2));
    EXPECT_EQ(L"n.lnk", path.substr(path.size() - 5));
}

TEST(ShortcutFileName, TheShortcutPointsToTheTargetWithItsArgumentsAndFolder) {
    TestFolder folder(L"shortcut-make");
    const std::wstring target = folder.File(L"Tool.exe");
    ASSERT_TRUE(WriteTextFile(target, "MZ"));
    // The name is already taken, so the new shortcut has to go to "Tool (2).lnk" and leave this
    // file's content as it is.
    ASSERT_TRUE(WriteTextFile(folder.File(L"Tool.lnk"), "the user's own"));
    const std::wstring written =
        CreateShortcutInFolder(folder.Path(), L"Tool", target.c_str(), L"--fast \"a b\"");
    ASSERT_EQ(folder.File(L"Tool (2).lnk"), written);
    EXPECT_EQ("the user's own", ReadFileBytes(folder.File(L"Tool.lnk")));
    std::wstring readTarget, arguments, working;
    // The shortcut is read back from disk, so the check covers what was saved. The working folder
    // must be the target's own, which here is also the folder the shortcut lies in.
    ASSERT_TRUE(ResolveShortcut(written.c_str(), readTarget, arguments, &working));
    EXPECT_EQ(0, lstrcmpiW(target.c_str(), readTarget.c_str())) << readTarget;
    EXPECT_EQ(L"--fast \"a b\"", arguments);
    EXPECT_EQ(0, lstrcmpiW(folder.Path().c_str(), working.c_str())) << working;

    // No target: no file.
    EXPECT_EQ(L"", CreateShortcutInFolder(folder.Path(), L"None", L"", nullptr));
    EXPECT_FALSE(FileExists(folder.File(L"None.lnk")));
}

}  // namespace
