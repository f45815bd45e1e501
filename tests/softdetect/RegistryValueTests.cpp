// Registry values of the rules: the bounded read and the path and version
// parsers.
#include <gtest/gtest.h>

#include "rules/RegistryValue.h"

namespace {

// Eight zero bytes follow the text, so the parsers always get terminated input: Ansi("12.3") is 4
// + 8 = 12 bytes.
std::vector<uint8_t> Ansi(const std::string& s) {
    std::vector<uint8_t> v(s.begin(), s.end());
    v.resize(v.size() + 8, 0);
    return v;
}

// Two bytes per character hold only where wchar_t is 16 bits, as on Windows. The extra eight bytes
// act as four wide NULs, so L"10,2" becomes 8 + 8 = 16 bytes.
std::vector<uint8_t> Wide(const std::wstring& s) {
    std::vector<uint8_t> v(s.size() * 2 + 8, 0);
    memcpy(v.data(), s.data(), s.size() * 2);
    return v;
}

// A key of this test's own under HKCU, removed afterwards.
class RegKey {
public:
    explicit RegKey(const std::wstring& name) : path_(L"Software\\QuenlowTests\\" + name) {
        // Values left by a run that ended before its destructor would survive RegCreateKeyExW,
        // which opens an existing key as it is.
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
        RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key_, nullptr);
    }
    ~RegKey() {
        // The handle is closed before the tree is deleted, so no open handle refers to the removed
        // key.
        RegCloseKey(key_);
        RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
    }
    // The size is in bytes and, for strings, has to include the terminating NUL.
    void Set(const wchar_t* name, DWORD type, const void* data, DWORD size) {
        RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), size);
    }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
    HKEY key_ = nullptr;
};

}  // namespace

TEST(RegistryValue, PathParsing) {
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        std::wstring expected;
    } cases[] = {
        {"plain drive path", Wide(L"C:\\Program Files\\App"), L"C:\\Program Files\\App"},
        {"quoted path with arguments", Wide(L"\"D:\\App\\app.exe\" -run"), L"D:\\App\\app.exe"},
        {"single quotes", Wide(L"'e:\\x y\\z' q"), L"e:\\x y\\z"},
        {"quote never closed", Wide(L"\"C:\\App\\app.exe -run"), L""},
        {"no drive letter", Wide(L"%ProgramFiles%\\App"), L""},
        {"forward slash after the colon", Wide(L"c:/steam"), L""},
        {"relative path", Wide(L"App\\bin"), L""},
        {"empty", Wide(L""), L""},
        {"ANSI bytes", Ansi("C:\\Old\\App"), L"C:\\Old\\App"},
        {"ANSI quoted", Ansi("\"C:\\Old\\a.exe\" /x"), L"C:\\Old\\a.exe"},
        {"code page 936 text", Ansi("\"C:\\\xB9\xC8\\\xCC\xDA\"x"), L"C:\\\u8C37\\\u817E"},
    };
    // The text in what names the failing row. In the code page 936 row, the bytes B9 C8 and CC DA
    // each decode to one character, and the x after the closing quote is dropped.
    for (const auto& c : cases) EXPECT_EQ(ParseRegPathData(c.data), c.expected) << c.what;
}

TEST(RegistryValue, VersionParsing) {
    struct Case {
        std::wstring in, out;
    } cases[] = {
        {L"7,0,1,22", L"7.0.1.22"}, {L"1..2", L"1.0.2"},        {L"3.5", L"3.5"},
        {L"1.2.3.", L"1.2.3.0"},    {L"1.2.3.4.5", L"1.2.3.4"}, {L"2.1 build 7", L"2.17"},
        {L"5.0.x12", L"5.0.12"},    {L"8.0.0 beta", L"8.0.0"},  {L"1.2.3.abc", L"1.2.3.0"},
    };
    // Commas count as dots, an empty part becomes 0 and parts after the fourth are dropped. Other
    // characters vanish without splitting a part, so the second part of "2.1 build 7" joins 1 and
    // 7 into 17.
    for (const auto& c : cases) EXPECT_EQ(NormalizeVersionText(c.in), c.out) << c.in;
    EXPECT_EQ(NormalizeVersionText(L".5"), L"0.5");
    EXPECT_EQ(ParseRegVersionData(Wide(L"10,2")), L"10.2");
    EXPECT_EQ(ParseRegVersionData(Ansi("12.3")), L"12.3");
    // Registry data has to begin with a digit here: "v1.2" and "beta 2" give an empty text
    // although both contain digits.
    EXPECT_EQ(ParseRegVersionData(Wide(L"v1.2")), L"");
    EXPECT_EQ(ParseRegVersionData(Ansi("beta 2")), L"");
}

TEST(RegistryValue, ReadsOnlyBoundedStringAndBinaryValues) {
    RegKey key(L"ReadsOnlyBounded");
    std::wstring path = L"C:\\App";
    key.Set(L"sz", REG_SZ, path.c_str(), DWORD((path.size() + 1) * 2));
    // Six characters and the NUL make 7 * 2 = 14 bytes.
    key.Set(L"expand", REG_EXPAND_SZ, L"%TEMP%", 14);
    DWORD number = 5;
    key.Set(L"dword", REG_DWORD, &number, 4);
    // 780 bytes is the largest value the read accepts, so 781 is the first size to fail.
    // REG_BINARY lets the test store exactly that many bytes.
    std::vector<uint8_t> big(781, 'a');
    key.Set(L"781", REG_BINARY, big.data(), 781);
    key.Set(L"780", REG_BINARY, big.data(), 780);

    std::vector<uint8_t> data;
    // Every call reuses the same buffer, so data has to be checked before the next read. The root
    // key is the numeric form of HKEY_CURRENT_USER.
    auto read = [&](const wchar_t* value) {
        return ReadRegistryData(kRegView32, 0x80000001u, key.Path(), value, &data);
    };
    ASSERT_TRUE(read(L"sz"));
    EXPECT_EQ(ParseRegPathData(data), path);
    // The value itself is only 14 bytes, yet the buffer has room for the largest accepted one plus
    // eight: 780 + 8 = 788.
    EXPECT_GE(data.size(), 788u);
    ASSERT_TRUE(read(L"expand"));  // environment variables stay unexpanded
    EXPECT_EQ(ParseRegPathData(data), L"");
    EXPECT_FALSE(read(L"dword"));
    EXPECT_FALSE(read(L"781"));
    EXPECT_TRUE(read(L"780"));
    EXPECT_FALSE(read(L"missing"));
    EXPECT_FALSE(read(L""));
    EXPECT_FALSE(ReadRegistryData(kRegView32, 0x80000001u, L"", L"sz", &data));
    EXPECT_FALSE(ReadRegistryData(kRegView32, 0x80000001u, key.Path() + L"\\none", L"sz", &data));
}

TEST(RegistryValue, ViewsAreSeparateUnderHklm) {
    const std::wstring sub = L"Software\\QuenlowTests\\Views";
    HKEY k64 = nullptr;
    // HKLM\Software is split between the 32-bit and 64-bit views, unlike HKCU\Software, so the key
    // is created in the 64-bit view only. Creating it needs administrator rights.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, sub.c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &k64, nullptr),
              ERROR_SUCCESS);
    const wchar_t* value = L"C:\\Native";
    // Nine characters and the NUL make 10 * 2 = 20 bytes.
    RegSetValueExW(k64, L"Dir", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), 20);
    RegCloseKey(k64);
    std::vector<uint8_t> data;
    EXPECT_FALSE(ReadRegistryData(kRegView32, 0x80000002u, sub, L"Dir", &data));
    ASSERT_TRUE(ReadRegistryData(kRegView64, 0x80000002u, sub, L"Dir", &data));
    EXPECT_EQ(ParseRegPathData(data), L"C:\\Native");
    // The view flag has to match the one used for creation, or a 32-bit process would look for the
    // key in its own view.
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, sub.c_str(), KEY_WOW64_64KEY, 0);
}
