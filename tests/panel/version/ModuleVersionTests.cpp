// File versions of outside modules and the 2.0.0.1030 gate, over small
// modules built with version resources (good, large, broken and none).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TestFolder.h"
#include "version/ModuleVersion.h"

namespace {

std::wstring Fixture(const wchar_t* name) {
    return TestExeDir() + L"\\" + name + L".dll";
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

struct VersionOf {
    DWORD high = 0xDEAD, low = 0xBEEF;
    bool read = false;
    explicit VersionOf(const std::wstring& path) {
        read = GetModuleFileVersion(path.c_str(), &high, &low);
    }
};

}  // namespace

TEST(ParseVersionString, FourPartsIntoTwoHalves) {
    struct Case {
        std::wstring text;
        DWORD high, low;
    };
    const Case cases[] = {
        {L"2.0.0.1030", 0x00020000, 0x00000406},
        {L"1.2.3.4", 0x00010002, 0x00030004},
        {L"1.2", 0x00010002, 0},  // missing parts count 0
        {L"7", 0x00070000, 0},
        {L"", 0, 0},
        {L"1.2.3.4.5", 0x00010002, 0x00030004},  // a fifth part is ignored
        {L"1..2", 0x00010002, 0},                // empty parts are skipped, as wcstok does
        {L"x.3", 0x00000003, 0},                 // no digits reads 0
        // Only the first 255 characters count: the fourth part is cut off.
        {std::wstring(250, L'0') + L"1.2.3.4", 0x00010002, 0x00030000},
    };
    for (const Case& c : cases) {
        DWORD high = 0xFFFF, low = 0xFFFF;
        ParseVersionString(c.text.c_str(), &high, &low);
        EXPECT_EQ(c.high, high) << Narrow(c.text);
        EXPECT_EQ(c.low, low) << Narrow(c.text);
    }
    DWORD low = 1;
    ParseVersionString(L"1.2.3.4", nullptr, &low);  // either half may be left out
    EXPECT_EQ(0x00030004u, low);
    DWORD high = 1;
    ParseVersionString(nullptr, &high, nullptr);
    EXPECT_EQ(0u, high);
}

// The gate and the version read for each kind of module.
TEST(ModuleVersionGate, TableOfModules) {
    struct Case {
        const wchar_t* module;
        DWORD high, low;
        int passes;
    };
    const Case cases[] = {
        {L"ql_ver_2_0_0_1030", 0x00020000, 1030, 1},  // exactly the version asked for
        {L"ql_ver_2_0_0_1029", 0x00020000, 1029, 0},
        {L"ql_ver_2_0_0_1031", 0x00020000, 1031, 1},
        {L"ql_ver_2_1_0_0", 0x00020001, 0, 1},  // a higher first half wins over a lower second
        {L"ql_ver_1_9_65535_65535", 0x00010009, 0xFFFFFFFF, 0},
        {L"ql_ver_3_0_0_0", 0x00030000, 0, 1},
        {L"ql_raw_good", 0x00020000, 1030, 1},  // a hand-written block that is right
        // Blocks that are not trusted: a wrong signature, a fixed part shorter
        // than its structure, more than 8191 bytes; and no block at all.
        {L"ql_raw_badsig", 0, 0, 0},
        {L"ql_raw_short", 0, 0, 0},
        {L"ql_ver_large", 0, 0, 0},
        {L"ql_no_version", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::wstring path = Fixture(c.module);
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str())) << Narrow(path);
        VersionOf v(path);
        EXPECT_EQ(c.high != 0 || c.low != 0, v.read) << Narrow(path);
        EXPECT_EQ(c.high, v.high) << Narrow(path);
        EXPECT_EQ(c.low, v.low) << Narrow(path);
        EXPECT_EQ(c.passes, IsModuleVersionAtLeast(path.c_str())) << Narrow(path);
    }
}

// The system itself hands the broken blocks over: only the checks of their
// length and signature keep their version out.
TEST(ModuleVersionGate, SystemReadsTheBrokenBlocksAsVersions) {
    for (const wchar_t* module : {L"ql_raw_badsig", L"ql_raw_short"}) {
        const std::wstring path = Fixture(module);
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
        ASSERT_GT(size, 0u) << Narrow(path);
        std::string block(size, '\0');
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, &block[0])) << Narrow(path);
        void* value = nullptr;
        UINT length = 0;
        EXPECT_TRUE(VerQueryValueW(&block[0], L"\\", &value, &length)) << Narrow(path);
        EXPECT_NE(nullptr, value) << Narrow(path);
    }
}

TEST(ModuleVersionGate, PathsThatNameNoModule) {
    TestFolder dir(L"ver");
    const std::wstring tooLong = dir.Path() + L"\\" + std::wstring(270, L'a') + L".dll";
    const std::wstring paths[] = {dir.File(L"missing.dll"), dir.Path(), tooLong, L""};
    for (const std::wstring& path : paths) {
        VersionOf v(path);
        EXPECT_FALSE(v.read) << Narrow(path);
        EXPECT_EQ(0u, v.high) << Narrow(path);
        EXPECT_EQ(0u, v.low) << Narrow(path);
        EXPECT_EQ(0, IsModuleVersionAtLeast(path.c_str())) << Narrow(path);
    }
    EXPECT_FALSE(GetModuleFileVersion(nullptr, nullptr, nullptr));
    EXPECT_EQ(0, IsModuleVersionAtLeast(nullptr));
}

// A relative path names the file in the program's folder, whatever the
// working folder is.
TEST(ModuleVersionGate, RelativePathIsTheProgramsFolder) {
    TestFolder elsewhere(L"cwd");
    wchar_t old[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, old);
    ASSERT_TRUE(SetCurrentDirectoryW(elsewhere.Path().c_str()));
    VersionOf v(L"ql_ver_2_0_0_1031.dll");
    const int passes = IsModuleVersionAtLeast(L"ql_ver_2_0_0_1031.dll");
    SetCurrentDirectoryW(old);
    EXPECT_TRUE(v.read);
    EXPECT_EQ(1031u, v.low);
    EXPECT_EQ(1, passes);
}

// A version read is kept for the path; a failure is not, so the file is read
// again on the next call.
TEST(ModuleVersionGate, ReadVersionsAreKeptFailuresAreNot) {
    TestFolder dir(L"vercache");
    const std::wstring module = dir.File(L"ORVCore.dll");

    ASSERT_TRUE(CopyFileW(Fixture(L"ql_ver_2_0_0_1030").c_str(), module.c_str(), FALSE));
    EXPECT_EQ(1, IsModuleVersionAtLeast(module.c_str()));
    ASSERT_TRUE(CopyFileW(Fixture(L"ql_ver_2_0_0_1029").c_str(), module.c_str(), FALSE));
    EXPECT_EQ(1, IsModuleVersionAtLeast(module.c_str())) << "read once per path and process";
    ClearModuleVersionCache();
    EXPECT_EQ(0, IsModuleVersionAtLeast(module.c_str()));

    const std::wstring broken = dir.File(L"Broken.dll");
    ASSERT_TRUE(CopyFileW(Fixture(L"ql_raw_badsig").c_str(), broken.c_str(), FALSE));
    EXPECT_EQ(0, IsModuleVersionAtLeast(broken.c_str()));
    ASSERT_TRUE(CopyFileW(Fixture(L"ql_ver_3_0_0_0").c_str(), broken.c_str(), FALSE));
    EXPECT_EQ(1, IsModuleVersionAtLeast(broken.c_str())) << "a refused block is not kept";

    const std::wstring late = dir.File(L"Late.dll");
    EXPECT_EQ(0, IsModuleVersionAtLeast(late.c_str()));
    ASSERT_TRUE(CopyFileW(Fixture(L"ql_ver_2_1_0_0").c_str(), late.c_str(), FALSE));
    EXPECT_EQ(1, IsModuleVersionAtLeast(late.c_str())) << "a missing file is not kept";
}
