/*
 * Checks how Windows platform, major and minor numbers map to a small version code: first through
 * ClassifyOSVersion alone, then through DetectOSVersion on the running system, and last in child
 * processes. The last test copies a probe program, stores a version setting under that copy's
 * name, runs it and reads back the three numbers it wrote to a text file. GetOSVersionCode is read
 * only after DetectOSVersion has succeeded.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "OSVersion.h"
#include "TestFolder.h"

TEST(OSVersion, ClassifiesEveryVersion) {
    struct Case {
        DWORD platform, major, minor;
        int code;
    };
    // Code 0 stands for an unknown version. An unlisted minor number is not rounded to its
    // neighbour: 4.20 on platform 1 gives 0 although 4.10 gives 4.
    const Case cases[] = {
        {0, 3, 10, 1}, {1, 4, 0, 4},  {1, 4, 10, 4}, {1, 4, 90, 6}, {1, 4, 20, 0}, {2, 3, 51, 7},
        {2, 4, 0, 7},  {2, 5, 0, 8},  {2, 5, 1, 9},  {2, 5, 2, 10}, {2, 6, 0, 11}, {2, 6, 1, 12},
        {2, 6, 2, 13}, {2, 6, 3, 14}, {2, 6, 4, 0},  {2, 10, 0, 0}, {3, 6, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, ClassifyOSVersion(c.platform, c.major, c.minor))
            << c.platform << " " << c.major << "." << c.minor;
    }
}

TEST(OSVersion, ClassifiesArchitectures) {
    EXPECT_EQ(0, ClassifyArchitecture(PROCESSOR_ARCHITECTURE_INTEL));
    EXPECT_EQ(1, ClassifyArchitecture(PROCESSOR_ARCHITECTURE_AMD64));
    EXPECT_EQ(1, ClassifyArchitecture(PROCESSOR_ARCHITECTURE_IA64));
    EXPECT_EQ(-1, ClassifyArchitecture(PROCESSOR_ARCHITECTURE_ARM));
}

TEST(OSVersion, DetectsOnceAndReportsTheNativeArchitecture) {
    ASSERT_TRUE(DetectOSVersion());
    int code = GetOSVersionCode();
    EXPECT_NE(0, code);
    EXPECT_TRUE(DetectOSVersion());
    EXPECT_EQ(code, GetOSVersionCode());

    BOOL wow = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow);
    // A 64-bit test process proves a 64-bit system by its pointer size alone. A 32-bit one needs
    // wow, which is TRUE only when it runs on 64-bit Windows.
    EXPECT_EQ(sizeof(void*) == 8 || wow, IsOS64Bit() != FALSE);
}

// Each Wine version setting, applied to a copy of the probe under a name of
// its own (the setting is per executable name).
TEST(OSVersion, CodeUnderEachWineVersionSetting) {
    struct Case {
        const wchar_t* setting;
        int code;
    };
    const Case cases[] = {{L"winxp", 9}, {L"win2003", 10}, {L"vista", 11},
                          {L"win7", 12}, {L"win8", 13},    {L"win81", 14}};
    ASSERT_TRUE(DetectOSVersion());
    TestFolder dir(L"osver");
    const std::wstring probe = TestExeDir() + L"\\ql_osprobe.exe";
    ASSERT_TRUE(FileExists(probe));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting);
        std::wstring exeName = UniqueName(c.setting) + L".exe";
        std::wstring exe = dir.File(exeName);
        ASSERT_TRUE(CopyFileW(probe.c_str(), exe.c_str(), FALSE));

        std::wstring key = L"Software\\Wine\\AppDefaults\\" + exeName;
        HKEY h = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &h, nullptr));
        // The size is in bytes and includes the terminating NUL: "winxp" takes (5 + 1) * 2 = 12.
        RegSetValueExW(h, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(c.setting),
                       (lstrlenW(c.setting) + 1) * sizeof(wchar_t));
        RegCloseKey(h);

        std::wstring out = dir.File(exeName + L".txt");
        int rc = RunAndWait(L"\"" + exe + L"\" \"" + out + L"\"");
        // The key is deleted before rc is checked, because a failing ASSERT leaves the test at
        // once and would keep the key in the registry.
        RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
        ASSERT_EQ(0, rc);

        int ok = 0, code = -1, is64 = -1;
        ASSERT_EQ(3, sscanf(ReadFileBytes(out).c_str(), "%d %d %d", &ok, &code, &is64));
        EXPECT_EQ(1, ok);
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(IsOS64Bit() ? 1 : 0, is64);
    }
}
