/*
 * Checks how the path helpers build full paths from the executable's location and from the
 * application-data folder, and which of them create folders on the way. A path that cannot be
 * formed comes back as an empty string.
 */
#include <gtest/gtest.h>

#include <shlwapi.h>

#include "Paths.h"
#include "TestFolder.h"

TEST(Paths, RelativeNamesResolveBesideTheExecutable) {
    std::wstring exe = GetExeFullPath();
    ASSERT_FALSE(exe.empty());
    // The base is the executable's full path with its file name, so the first ".." drops the file
    // name and not a folder.
    EXPECT_EQ(TestExeDir() + L"\\xLogConfig.ini", GetExeRelativePath(L"..\\xLogConfig.ini"));
    EXPECT_EQ(TestExeDir() + L"\\Quenlow.exe", GetSelfExePath());
    EXPECT_EQ(exe, GetExeRelativePath(nullptr));
}

TEST(Paths, AppendPathRefusesResultsLongerThanAPath) {
    EXPECT_EQ(L"C:\\a\\b", AppendPath(L"C:\\a", L"b"));
    // The first ".." removes x.exe and the second removes a, which leaves C:\b.
    EXPECT_EQ(L"C:\\b", AppendPath(L"C:\\a\\x.exe", L"..\\..\\b"));
    // 300 characters exceed MAX_PATH (260) on either side of the join, and the result is empty,
    // not cut short.
    EXPECT_EQ(L"", AppendPath(L"C:\\a", std::wstring(300, L'x').c_str()));
    EXPECT_EQ(L"", AppendPath(std::wstring(300, L'x'), L"b"));
}

TEST(Paths, SpecialFoldersExist) {
    for (const std::wstring& dir :
         {GetAppDataFilePath(), GetUserDesktopDir(), GetCommonDesktopDir()}) {
        ASSERT_FALSE(dir.empty());
        EXPECT_TRUE(PathIsDirectoryW(dir.c_str())) << dir.c_str();
    }
}

// A fresh user has no folder of the program yet; the path getter makes it so
// the first write (the options file) succeeds.
TEST(Paths, AppDataFilePathCreatesTheFoldersOfTheFile) {
    std::wstring top = UniqueName(L"appdata");
    std::wstring rel = top + L"\\Quenlow\\Options.ini";
    std::wstring base = GetAppDataFilePath();
    std::wstring path = GetAppDataFilePath(rel.c_str());
    EXPECT_EQ(base + L"\\" + rel, path);
    EXPECT_TRUE(PathIsDirectoryW((base + L"\\" + top + L"\\Quenlow").c_str()));
    EXPECT_FALSE(FileExists(path));
    EXPECT_TRUE(WritePrivateProfileStringW(L"s", L"k", L"v", path.c_str()));
    RemoveTree(base + L"\\" + top);
}

TEST(Paths, CreateFolderTreeMakesAllParents) {
    TestFolder dir(L"tree");
    std::wstring deep = dir.File(L"a\\b\\c");
    EXPECT_TRUE(CreateFolderTree(deep));
    // The second call finds the whole tree in place and must still report success.
    EXPECT_TRUE(CreateFolderTree(deep));
    EXPECT_TRUE(CreateFolderForFile(dir.File(L"x\\y\\file.log")));
    EXPECT_TRUE(PathIsDirectoryW(dir.File(L"x\\y").c_str()));
    EXPECT_FALSE(CreateFolderTree(L""));
}
