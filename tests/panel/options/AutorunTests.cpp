#include <gtest/gtest.h>

#include <shlwapi.h>

#include <algorithm>
#include <string>

#include "Options.h"
#include "OptionsScope.h"
#include "Paths.h"
#include "TestFolder.h"

namespace {
const wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

bool RawRunValue(std::wstring* text, DWORD* type, DWORD* bytes) {
    wchar_t buf[600] = L"";
    DWORD size = sizeof(buf);
    if (SHGetValueW(HKEY_CURRENT_USER, kRunKey, L"Tavrin", type, buf, &size) != ERROR_SUCCESS)
        return false;
    *text = buf;
    *bytes = size;
    return true;
}
}  // namespace

TEST(AutorunTest, OnWritesTheQuotedPathAndOffRemovesIt) {
    UserKeyScope hkcu;
    ASSERT_TRUE(hkcu.ok());
    EXPECT_EQ(L"", ReadAutorunValue());
    EXPECT_FALSE(IsAutorunOn());
    EXPECT_EQ(1, SetAutorun(0));  // nothing to remove is a success

    ASSERT_EQ(1, SetAutorun(1));
    const std::wstring expected = L"\"" + GetSelfExePath() + L"\" /from=autorun";
    std::wstring text;
    DWORD type = 0, bytes = 0;
    ASSERT_TRUE(RawRunValue(&text, &type, &bytes));
    EXPECT_EQ(DWORD(REG_SZ), type);
    EXPECT_EQ(expected, text);
    EXPECT_EQ((expected.size() + 1) * sizeof(wchar_t), bytes);  // the zero is counted
    EXPECT_EQ(expected, ReadAutorunValue());
    EXPECT_TRUE(IsAutorunOn());
    // The value went into this test's scratch key, not the user's own.
    EXPECT_EQ(ERROR_SUCCESS,
              SHGetValueW(hkcu.key(), kRunKey, L"Tavrin", nullptr, nullptr, nullptr));
    EXPECT_EQ(1, SetAutorun(7));
    EXPECT_TRUE(IsAutorunOn());

    EXPECT_EQ(1, SetAutorun(0));
    EXPECT_FALSE(RawRunValue(&text, &type, &bytes));
    EXPECT_FALSE(IsAutorunOn());
    EXPECT_EQ(1, SetAutorun(0));
}

TEST(AutorunTest, AnotherProgramsRunValueIsNotTakenForOurs) {
    UserKeyScope hkcu;
    ASSERT_TRUE(hkcu.ok());
    const wchar_t other[] = L"\"C:\\Other\\tool.exe\"";
    ASSERT_EQ(ERROR_SUCCESS,
              SHSetValueW(HKEY_CURRENT_USER, kRunKey, L"Tavrin", REG_SZ, other, sizeof(other)));
    EXPECT_EQ(other, ReadAutorunValue());
    EXPECT_FALSE(IsAutorunOn());
    EXPECT_EQ(1, SetAutorun(1));
    EXPECT_TRUE(IsAutorunOn());
}

// The program's path is built as "..\\Quenlow.exe" beside the executable; in
// a folder so deep that the result passes MAX_PATH it cannot be, and
// switching on must fail and write nothing instead of storing "\"\"
// /from=autorun". The test runs itself again from such a folder.
TEST(AutorunTest, OnFailsAndWritesNothingWhenTheProgramsPathCannotBeBuilt) {
    UserKeyScope hkcu;
    ASSERT_TRUE(hkcu.ok());
    if (!GetSelfExePath().empty()) {
        TestFolder folder(L"deep");
        std::wstring dir = folder.Path();
        while (dir.size() < 249) {  // with "\\Quenlow.exe", 261 characters
            dir += L"\\" + std::wstring(std::min<size_t>(100, 249 - dir.size() - 1), L'd');
            ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
        }
        const std::wstring copy = dir + L"\\t.exe";
        ASSERT_TRUE(CopyFileW(GetExeFullPath().c_str(), copy.c_str(), FALSE));
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
        EXPECT_EQ(0, RunAndWait(L"\"" + copy + L"\" --gtest_filter=" +
                                std::wstring(filter.begin(), filter.end())));
        return;
    }
    EXPECT_EQ(L"", MakeAutorunCommand());
    EXPECT_EQ(0, SetAutorun(1));
    std::wstring text;
    DWORD type = 0, bytes = 0;
    EXPECT_FALSE(RawRunValue(&text, &type, &bytes)) << "stored: " << text.size();
    EXPECT_FALSE(IsAutorunOn());
    EXPECT_EQ(1, SetAutorun(0));
}
