/*
 * Points the security product's registry entry at a temporary folder and checks that the Corvell
 * paths follow it and that the program there is started only when present. Each AppPathsScope has
 * to outlive the calls that rely on it, since its destructor puts the former entry back.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include "AppPathsScope.h"
#include "Paths.h"
#include "Programs.h"
#include "TestFolder.h"
#include "TextUtil.h"

TEST(CorvellPaths, FollowTheSecurityProductsFolder) {
    TestFolder dir(L"product");
    AppPathsScope scope(dir.Path());
    EXPECT_EQ(dir.Path(), GetSecurityProductDir());
    EXPECT_EQ(dir.Path() + L"\\Corvell", GetCorvellDir());
    EXPECT_EQ(dir.Path() + L"\\Corvell\\Corvellor.exe", GetCorvellorExePath());
    EXPECT_EQ(dir.Path() + L"\\Corvell\\ORV\\ORVCore.dll", GetCorvellFilePath(L"ORV\\ORVCore.dll"));
}

// Without the product's folder nothing may resolve against the working folder.
TEST(CorvellPaths, EmptyWhileTheFolderIsUnknownOrTooLong) {
    {
        AppPathsScope scope(L"");
        EXPECT_EQ(L"", GetSecurityProductDir());
        EXPECT_EQ(L"", GetCorvellDir());
        EXPECT_EQ(L"", GetCorvellorExePath());
        EXPECT_EQ(L"", GetCorvellFilePath(L"ORV\\ORVCore.dll"));
        EXPECT_FALSE(LaunchCorvellor());
    }
    {
        // 3 + 300 characters exceed MAX_PATH, so the folder counts as unknown instead of being cut
        // to a wrong path.
        AppPathsScope scope(L"C:\\" + std::wstring(300, L'p'));
        EXPECT_EQ(L"", GetSecurityProductDir());
        EXPECT_EQ(L"", GetCorvellorExePath());
    }
}

TEST(LaunchCorvellor, StartsTheSoftwareManagerOnlyWhenItExists) {
    TestFolder dir(L"product");
    AppPathsScope scope(dir.Path());
    // The product folder exists but holds no Corvell\Corvellor.exe yet, so nothing can start.
    EXPECT_FALSE(LaunchCorvellor());

    ASSERT_TRUE(CreateDirectoryW(dir.File(L"Corvell").c_str(), nullptr));
    std::wstring exe = dir.File(L"Corvell\\Corvellor.exe");
    ASSERT_TRUE(CopyFileW(BuildPath(QL_CORVELLOR_EXE).c_str(), exe.c_str(), FALSE));
    ASSERT_TRUE(LaunchCorvellor());

    std::wstring record = dir.File(L"Corvell\\Corvellor.started.txt");
    std::string line;
    // Waits up to 200 * 50 ms, ten seconds, for the started program's record. ReadFileBytes gives
    // an empty string while the file is missing, and the newline shows that the first line is
    // complete.
    for (int i = 0; i < 200 && line.find('\n') == std::string::npos; ++i) {
        Sleep(50);
        line = ReadFileBytes(record);
    }
    ASSERT_NE(std::string::npos, line.find('\n'));
    int argc = 0;
    wchar_t** argv =
        CommandLineToArgvW(Utf8ToCString(line.substr(0, line.find('\r')).c_str()).c_str(), &argc);
    ASSERT_NE(nullptr, argv);
    // The only argument is the program's own path, so it was started without parameters.
    EXPECT_EQ(1, argc);
    EXPECT_EQ(0, lstrcmpiW(exe.c_str(), argv[0])) << argv[0];
    // The array and its strings are one block, so a single LocalFree releases both.
    LocalFree(argv);
}
