/*
 * Creates shortcuts in a temporary folder, reads them back and compares target, arguments, working
 * folder and icon, then checks what is refused. The target is a copy of the probe program, so the
 * links that are read back point at a file that exists. The last test initialises COM first and
 * checks that creating a shortcut leaves that state in place.
 */
#include <gtest/gtest.h>

#include "Shortcut.h"
#include "TestFolder.h"

TEST(Shortcut, RoundTripKeepsTargetArgumentsFolderAndIcon) {
    TestFolder dir(L"lnk");
    CreateDirectoryW(dir.File(L"app dir").c_str(), nullptr);
    std::wstring target = dir.File(L"app dir\\tool.exe");
    ASSERT_TRUE(CopyFileW((TestExeDir() + L"\\ql_osprobe.exe").c_str(), target.c_str(), FALSE));
    std::wstring lnk = dir.File(L"Tool.lnk");

    ASSERT_TRUE(CreateShortcut(lnk.c_str(), target.c_str(), L"/from=test \"x y\""));
    std::wstring gotTarget, gotArgs, gotDir;
    ASSERT_TRUE(ResolveShortcut(lnk.c_str(), gotTarget, gotArgs, &gotDir));
    // Windows paths ignore case, so a path that comes back in other letter case still passes.
    EXPECT_EQ(0, lstrcmpiW(target.c_str(), gotTarget.c_str())) << gotTarget.c_str();
    EXPECT_EQ(L"/from=test \"x y\"", gotArgs);
    // CreateShortcut was given no working folder, so the target's own folder is expected here.
    EXPECT_EQ(0, lstrcmpiW(dir.File(L"app dir").c_str(), gotDir.c_str())) << gotDir.c_str();

    std::wstring icon;
    int index = -1;
    ASSERT_TRUE(GetShortcutIconLocation(lnk.c_str(), &icon, &index));
    // No icon was asked for either, so the link falls back to the target's first icon. The index
    // starts at -1 to show that the call really sets it to 0.
    EXPECT_EQ(0, lstrcmpiW(target.c_str(), icon.c_str())) << icon.c_str();
    EXPECT_EQ(0, index);
}

TEST(Shortcut, WithoutArgumentsAndWithoutWorkingFolderRequest) {
    TestFolder dir(L"lnk");
    std::wstring target = dir.File(L"t.exe");
    ASSERT_TRUE(CopyFileW((TestExeDir() + L"\\ql_osprobe.exe").c_str(), target.c_str(), FALSE));
    std::wstring lnk = dir.File(L"t.lnk");
    ASSERT_TRUE(CreateShortcut(lnk.c_str(), target.c_str()));
    // The old text must be replaced by an empty string when the link has no arguments, or a caller
    // would reuse stale ones.
    std::wstring gotTarget, gotArgs = L"stale";
    ASSERT_TRUE(ResolveShortcut(lnk.c_str(), gotTarget, gotArgs));
    EXPECT_EQ(L"", gotArgs);
}

TEST(Shortcut, RefusesNullArgumentsAndMissingOrBrokenFiles) {
    TestFolder dir(L"lnk");
    std::wstring t, a, icon;
    int index = 0;
    EXPECT_FALSE(CreateShortcut(nullptr, L"C:\\x.exe"));
    EXPECT_FALSE(CreateShortcut(dir.File(L"a.lnk").c_str(), nullptr));
    EXPECT_FALSE(ResolveShortcut(nullptr, t, a));
    EXPECT_FALSE(GetShortcutIconLocation(nullptr, &icon, &index));
    EXPECT_FALSE(GetShortcutIconLocation(dir.File(L"a.lnk").c_str(), nullptr, &index));
    EXPECT_FALSE(ResolveShortcut(dir.File(L"missing.lnk").c_str(), t, a));

    std::wstring broken = dir.File(L"broken.lnk");
    // This file exists, so the failure has to come from its content, unlike that of missing.lnk.
    ASSERT_TRUE(WriteTextFile(broken, "not a shell link at all"));
    EXPECT_FALSE(ResolveShortcut(broken.c_str(), t, a));
    EXPECT_FALSE(GetShortcutIconLocation(broken.c_str(), &icon, &index));
    // Missing parent folders are not created for the link; the call fails.
    EXPECT_FALSE(CreateShortcut(dir.File(L"no\\such\\folder\\x.lnk").c_str(), L"C:\\x.exe"));
}

// Callers on an apartment-threaded UI thread keep their COM state.
TEST(Shortcut, LeavesTheCallersComInitialisationAlone) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    TestFolder dir(L"lnk");
    std::wstring target = dir.File(L"t.exe");
    ASSERT_TRUE(CopyFileW((TestExeDir() + L"\\ql_osprobe.exe").c_str(), target.c_str(), FALSE));
    EXPECT_TRUE(CreateShortcut(dir.File(L"t.lnk").c_str(), target.c_str()));
    // Still initialised: a second CoInitialize reports S_FALSE.
    EXPECT_EQ(S_FALSE, CoInitialize(nullptr));
    // S_FALSE counts as a successful CoInitialize, so both calls need their own CoUninitialize.
    CoUninitialize();
    CoUninitialize();
}
