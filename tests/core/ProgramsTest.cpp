/*
 * Checks how an address becomes one quoted parameter for explorer.exe, which addresses are
 * refused, and how the autorun value is written. The launch test puts a recorder in place of
 * ShellExecute, so no program starts and the recorded file, parameters and show mode can be
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Programs.h"

TEST(OpenUrl, QuotesTheAddressAsOneParameter) {
    struct Case {
        const wchar_t* address;
        const wchar_t* parameters;
    };
    const Case cases[] = {
        {L"http://www.example.com/forum-164-1.html",
         L"URL=\"http://www.example.com/forum-164-1.html\""},
        {L"http://x/a b?c=1&d=%20", L"URL=\"http://x/a b?c=1&d=%20\""},
        {L"C:\\folder\\", L"URL=\"C:\\folder\\\\\""},
    };
    for (const Case& c : cases) {
        std::wstring parameters;
        ASSERT_TRUE(BuildExplorerUrlParameters(c.address, parameters)) << c.address;
        EXPECT_EQ(std::wstring(c.parameters), parameters);
    }
}

// An address must never be able to close the quotes and add arguments.
TEST(OpenUrl, RefusesAddressesThatBreakTheQuoting) {
    const wchar_t* refused[] = {
        nullptr,        L"", L"http://x/\" /select,C:\\evil.exe", L"a\"b", L"http://x/\r\nb",
        L"http://x/\tb"};
    for (const wchar_t* address : refused) {
        // The preset text shows that a refused address leaves the caller's string as it was.
        std::wstring parameters = L"unchanged";
        EXPECT_FALSE(BuildExplorerUrlParameters(address, parameters));
        EXPECT_EQ(L"unchanged", parameters);
        EXPECT_FALSE(OpenUrlWithExplorer(address));
    }
}

namespace {
struct ShellCall {
    std::wstring file, parameters;
    int show;
};
// Filled by RecordShellExecute and shared by the whole process, so a test clears it before use.
std::vector<ShellCall> g_shellCalls;
HINSTANCE WINAPI RecordShellExecute(HWND, LPCWSTR, LPCWSTR file, LPCWSTR parameters, LPCWSTR,
                                    INT show) {
    g_shellCalls.push_back({file ? file : L"", parameters ? parameters : L"", show});
    // ShellExecute signals success with a value above 32, so 33 makes the caller see a started
    // program.
    return reinterpret_cast<HINSTANCE>(33);
}
}  // namespace

TEST(OpenUrl, GoesThroughTheProgramsShellExecuteSeam) {
    g_shellCalls.clear();
    SetShellExecuteFn(&RecordShellExecute);
    EXPECT_TRUE(OpenUrlWithExplorer(L"https://forum.quenlow.invalid/forum-164-1.html"));
    EXPECT_FALSE(OpenUrlWithExplorer(L"a\"b"));
    // The setter returns the function it replaces, which proves the recorder was in place for both
    // calls above.
    EXPECT_EQ(SetShellExecuteFn(nullptr), &RecordShellExecute);
    // Two addresses were passed but only one call is recorded: the refused one never reaches the
    // shell.
    ASSERT_EQ(g_shellCalls.size(), 1u);
    EXPECT_EQ(g_shellCalls[0].file, L"explorer.exe");
    EXPECT_EQ(g_shellCalls[0].parameters,
              L"URL=\"https://forum.quenlow.invalid/forum-164-1.html\"");
    EXPECT_EQ(g_shellCalls[0].show, SW_SHOWNORMAL);
}

TEST(Autorun, WritesTheRunValue) {
    HKEY key = nullptr;
    const wchar_t* runKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
    const wchar_t data[] = L"\"C:\\Quenlow\\Quenlow.exe\" /from=autorun";
    ASSERT_EQ(ERROR_SUCCESS, WriteAutorunValue(data, sizeof(data)));
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, runKey, 0, KEY_ALL_ACCESS, &key));
    wchar_t got[MAX_PATH] = L"";
    DWORD size = sizeof(got), type = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, L"Tavrin", nullptr, &type,
                                              reinterpret_cast<BYTE*>(got), &size));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    EXPECT_STREQ(data, got);
    // The value sits in the current user's real Run key, so leaving it would start the program at
    // the next logon.
    RegDeleteValueW(key, L"Tavrin");
    RegCloseKey(key);
}
