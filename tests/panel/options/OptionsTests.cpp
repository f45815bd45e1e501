/*
 * Checks the option getters and setters against a real Options.ini in a scratch folder, both
 * through the API and through the text that ends up in the file. A table of integer keys drives
 * the default and round-trip tests, so one row covers a key's reader, writer, default and
 * location. The other tests pin down what the table cannot show: number parsing, damaged files,
 * text length, notification order and the default path. Tests that read or write options construct
 * an OptionsScope first, because the getters and setters take no path and follow the process-wide
 * folder override.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "OSVersion.h"
#include "Options.h"
#include "OptionsScope.h"
#include "Paths.h"
#include "element/Observers.h"
#include "notify/GeneralNotify.h"

namespace {

// One integer key: how it is read, how it is written, its default and where
// it lives in the file.
struct IntKey {
    const char* name;
    const wchar_t* section;
    const wchar_t* key;
    // What the getter must return while the file or the key is absent.
    int defaultValue;
    std::function<int()> get;
    std::function<BOOL(int)> set;  // null: nothing in the program writes it
    // True when the setter reduces its argument to 0 or 1, so other numbers would not read back
    // unchanged.
    bool flag;
};

// Detection runs before the version code is read, since the HoverLaunch default depends on that
// code. DesktopAcceSwitch has two rows on purpose: two getters read the same key but fall back to
// different values, 1 and 0, when it is missing. The RestartTime lambdas cast between int and
// DWORD, so -1 is passed on as 4294967295 and comes back as -1.
std::vector<IntKey> IntKeys() {
    DetectOSVersion();
    const int hover = HoverLaunchDefault(GetOSVersionCode());
    return {
        {"AppCheckSelected", L"Quenly", L"AppCheckSelected", 0, GetAppCheckSelected, SetAppCheckSelected, false},
        {"DesktopAcceSwitch", L"Quenly", L"DesktopAcceSwitch", 1, GetDesktopAcceSwitch, SetDesktopAcceSwitch, true},
        {"DesktopAcceSwitchQ", L"Quenly", L"DesktopAcceSwitch", 0, GetDesktopAcceSwitchForQuestion, nullptr, true},
        {"DesktopAcceTips", L"Quenly", L"DesktopAcceTips", 0, GetDesktopAcceTips, SetDesktopAcceTips, true},
        {"AddButtonSwitch", L"Quenly", L"AddButtonSwitch", 1, GetAddButtonSwitch, SetAddButtonSwitch, true},
        {"ZQInstall", L"Quenly", L"ZQInstall", 0, GetZQInstall, SetZQInstall, true},
        {"AppBoxError", L"Orvane", L"AppBoxError", 0, GetAppBoxError, SetAppBoxError, false},
        {"HoverLaunch", L"TaskBarBtn", L"HoverLaunch", hover, GetHoverLaunch, SetHoverLaunch, true},
        {"StartFlag", L"TaskBarBtn", L"StartFlag", 1, GetStartFlag, SetStartFlag, true},
        {"StartBtnMode", L"TaskBarBtn", L"StartBtnMode", 0, GetStartBtnMode, nullptr, false},
        {"RestartTime", L"TaskBarBtn", L"RestartTime", 0, [] { return int(GetRestartTime()); },
         [](int v) { return SetRestartTime(DWORD(v)); }, false},
        {"ModShowZQ", L"HotKey", L"ModShowZQ", 0, [] { return GetHotkeyModifier(0); },
         [](int v) { return SetHotkeyModifier(0, v); }, false},
        {"VkSHowZQ", L"HotKey", L"VkSHowZQ", 0, [] { return GetHotkeyVirtualKey(0); },
         [](int v) { return SetHotkeyVirtualKey(0, v); }, false},
        {"ModScreenShot", L"HotKey", L"ModScreenShot", 0, [] { return GetHotkeyModifier(1); },
         [](int v) { return SetHotkeyModifier(1, v); }, false},
        {"VkScreenShot", L"HotKey", L"VkScreenShot", 0, [] { return GetHotkeyVirtualKey(1); },
         [](int v) { return SetHotkeyVirtualKey(1, v); }, false},
        {"ModShowUrl", L"HotKey", L"ModShowUrl", 0, [] { return GetHotkeyModifier(2); },
         [](int v) { return SetHotkeyModifier(2, v); }, false},
        {"VkShowUrl", L"HotKey", L"VkShowUrl", 0, [] { return GetHotkeyVirtualKey(2); },
         [](int v) { return SetHotkeyVirtualKey(2, v); }, false},
        {"InstallComplete", L"Corvellor", L"InstallComplete", 0, GetInstallComplete, SetInstallComplete, false},
        {"UserSelThemeId", L"SkinSet", L"UserSelThemeId", 0, GetUserSelThemeId, SetUserSelThemeId, false},
    };
}

std::wstring RawValue(const std::wstring& ini, const wchar_t* section, const wchar_t* key) {
    wchar_t buf[300] = L"";
    GetPrivateProfileStringW(section, key, L"<none>", buf, 300, ini.c_str());
    return buf;
}

}  // namespace

TEST(OptionsTest, FreshUserReadsEveryDefaultAndCreatesNothing) {
    OptionsScope scope;
    for (const IntKey& k : IntKeys()) EXPECT_EQ(k.defaultValue, k.get()) << k.name;
    EXPECT_EQ(L"0", GetInstallCompleteTime());
    EXPECT_EQ(L"", GetUserSelThemeValue());
    // Checked last, after all the reads, to prove that reading alone does not create the file.
    EXPECT_FALSE(FileExists(scope.IniPath()));
}

TEST(OptionsTest, HoverLaunchIsOnByDefaultOnlyOnWindows8) {
    for (int code = 0; code <= 14; ++code)
        EXPECT_EQ(code == 13 ? 1 : 0, HoverLaunchDefault(code)) << code;
}

TEST(OptionsTest, FirstWriteCreatesTheFolderAndEveryKeyRoundTrips) {
    OptionsScope scope;
    // The scope only names this folder; the first setter below has to create it.
    ASSERT_FALSE(FileExists(scope.Folder()));
    for (const IntKey& k : IntKeys()) {
        if (!k.set) continue;
        // Flags are limited to 0 and 1 because a 7 would read back as 1. For the other keys 0
        // follows -1, so reading 0 proves an overwrite and not merely the default.
        const std::vector<int> values =
            k.flag ? std::vector<int>{0, 1} : std::vector<int>{7, -1, 0, 123456};
        for (int v : values) {
            ASSERT_TRUE(k.set(v)) << k.name;
            EXPECT_EQ(v, k.get()) << k.name << " " << v;
        }
    }
    // Kept as text: this number is far beyond the range of a 32-bit int.
    EXPECT_TRUE(SetInstallCompleteTime(L"132000000000000000"));
    EXPECT_EQ(L"132000000000000000", GetInstallCompleteTime());
    EXPECT_TRUE(SetUserSelThemeValue(L"a/Blue Sky/c"));
    EXPECT_EQ(L"a/Blue Sky/c", GetUserSelThemeValue());
    EXPECT_TRUE(FileExists(scope.IniPath()));
}

TEST(OptionsTest, ValuesAreStoredAsTheFileFormatExpects) {
    OptionsScope scope;
    SetHoverLaunch(5);  // any non-zero flag is stored as "1"
    SetStartFlag(0);
    SetHotkeyModifier(kHotkeyShowUrl, 6);
    // Stored in decimal: 0x51 is 5 * 16 + 1 = 81.
    SetHotkeyVirtualKey(kHotkeyShowUrl, 0x51);
    // Above the signed maximum of 2147483647, so it must be written as unsigned; formatted as an
    // int it would appear as -294967296.
    SetRestartTime(4000000000u);
    SetAppBoxError(-1);
    const std::wstring ini = scope.IniPath();
    EXPECT_EQ(L"1", RawValue(ini, L"TaskBarBtn", L"HoverLaunch"));
    EXPECT_EQ(L"0", RawValue(ini, L"TaskBarBtn", L"StartFlag"));
    EXPECT_EQ(L"6", RawValue(ini, L"HotKey", L"ModShowUrl"));
    EXPECT_EQ(L"81", RawValue(ini, L"HotKey", L"VkShowUrl"));
    EXPECT_EQ(L"4000000000", RawValue(ini, L"TaskBarBtn", L"RestartTime"));
    EXPECT_EQ(4000000000u, GetRestartTime());
    EXPECT_EQ(L"-1", RawValue(ini, L"Orvane", L"AppBoxError"));
    EXPECT_EQ(1, GetHoverLaunch());

    // Ids outside the three hotkeys touch nothing.
    EXPECT_FALSE(SetHotkeyModifier(3, 1));
    EXPECT_FALSE(SetHotkeyVirtualKey(-1, 1));
    EXPECT_EQ(0, GetHotkeyModifier(3));
}

TEST(OptionsTest, StartFlagIsOnWhileTheFileIsMissingEvenWithOtherDefaults) {
    OptionsScope scope;
    EXPECT_EQ(1, GetStartFlag());
    SetZQInstall(1);  // the file now exists without a StartFlag key
    EXPECT_EQ(1, GetStartFlag());
    // A stored 0 must win over the default of 1, which applies only while the key is absent.
    SetStartFlag(0);
    EXPECT_EQ(0, GetStartFlag());
}

TEST(OptionsTest, CorruptFileReadsAsDefaultsAndOneWriteKeepsTheRest) {
    OptionsScope scope;
    CreateFolderTree(scope.Folder());
    // Each line is damaged differently. "abc", an empty value, "-" and "x65" contain no leading
    // number and give the default, while "  3" gives 3 and "2junk" gives 2. The unclosed [Quenly
    // header must not stop the later sections from being found.
    ASSERT_TRUE(WriteTextFile(scope.IniPath(),
                              "\x01\x02garbage line without equals\r\n"
                              "=value without key\r\n"
                              "[Quenly\r\n"
                              "[TaskBarBtn]\r\n"
                              "StartFlag=abc\r\n"
                              "HoverLaunch=\r\n"
                              "StartBtnMode=  3\r\n"
                              "RestartTime=-\r\n"
                              "[HotKey]\r\n"
                              "ModShowZQ=2junk\r\n"
                              "VkSHowZQ=x65\r\n"
                              "[Corvellor]\r\n"
                              "InstallCompleteTime=12345\r\n"));
    DetectOSVersion();
    EXPECT_EQ(1, GetStartFlag());
    EXPECT_EQ(HoverLaunchDefault(GetOSVersionCode()), GetHoverLaunch());
    EXPECT_EQ(3, GetStartBtnMode());
    EXPECT_EQ(0u, GetRestartTime());
    EXPECT_EQ(2, GetHotkeyModifier(kHotkeyShowZQ));  // leading digits count
    EXPECT_EQ(0, GetHotkeyVirtualKey(kHotkeyShowZQ));
    EXPECT_EQ(1, GetAddButtonSwitch());

    // Writes into the section whose header is broken; the reads after it show that the other
    // sections survive.
    ASSERT_TRUE(SetDesktopAcceTips(1));
    EXPECT_EQ(1, GetDesktopAcceTips());
    EXPECT_EQ(3, GetStartBtnMode());
    EXPECT_EQ(2, GetHotkeyModifier(kHotkeyShowZQ));
    EXPECT_EQ(L"12345", GetInstallCompleteTime());
    // Falling back to the default does not repair the file: the unparsable text stays as it was.
    EXPECT_EQ(L"abc", RawValue(scope.IniPath(), L"TaskBarBtn", L"StartFlag"));
}

// Parsing skips a leading blank, accepts a sign and stops at the first non-digit, so "0x10"
// succeeds with 0. It fails only when no digit was found. 4294967295 is 2^32 - 1 and wraps to -1,
// which lets unsigned values pass through an int.
TEST(OptionsTest, ParseOptionIntCases) {
    struct Case {
        const wchar_t* text;
        bool ok;
        int value;
    } cases[] = {
        {L"0", true, 0},     {L"42", true, 42},       {L"-7", true, -7}, {L"+9", true, 9},
        {L" 12", true, 12},  {L"12abc", true, 12},    {L"", false, 0},   {L"abc", false, 0},
        {L"-", false, 0},    {L"0x10", true, 0},      {L"4294967295", true, -1},
    };
    for (const Case& c : cases) {
        // Starts at a number no case expects, so a success that leaves the output unwritten is
        // caught.
        int v = 1234;
        EXPECT_EQ(c.ok, ParseOptionInt(c.text, &v)) << c.text;
        // The output is compared only on success; its content after a failure is not pinned down
        // here.
        if (c.ok) {
            EXPECT_EQ(c.value, v) << c.text;
        }
    }
    int v = 0;
    EXPECT_FALSE(ParseOptionInt(nullptr, &v));
}

TEST(OptionsTest, TextValuesKeepUpTo260Characters) {
    OptionsScope scope;
    const std::wstring longText(300, L'x');
    SetUserSelThemeValue(longText);
    // Longer text is cut, not rejected: of 300 characters the first 260 come back.
    EXPECT_EQ(longText.substr(0, 260), GetUserSelThemeValue());
}

namespace {
// Samples the switch inside the callback, which reveals whether the new value had been stored by
// the time the observer was told.
struct TileListener : IGeneralObserver {
    std::vector<std::wstring> log;
    // -2 is no flag value, so it would show that no notification arrived.
    int startFlagSeen = -2;
    int OnNotify(std::wstring name, int param) override {
        log.push_back(name + L":" + std::to_wstring(param));
        startFlagSeen = GetAddButtonSwitch();
        return 0;
    }
};
}  // namespace

TEST(OptionsTest, AddButtonSwitchTellsTheAppPageBeforeWriting) {
    OptionsScope scope;
    TileListener listener;
    // The listener is a local registered by address, so it must be removed before the test
    // returns. The checks in between are EXPECTs, which carry on after a failure and still reach
    // the removal.
    AddGeneralObserver(L"OnAddSpecApp", &listener);
    AddGeneralObserver(L"OnDeleteApp", &listener);
    SetAddButtonSwitch(0);
    EXPECT_EQ(1, listener.startFlagSeen);  // still the old value when told
    // Any non-zero value counts as on: 3 fires OnAddSpecApp while 0 is still stored, and then
    // reads back as 1.
    SetAddButtonSwitch(3);
    EXPECT_EQ(0, listener.startFlagSeen);
    RemoveGeneralObserver(L"OnAddSpecApp", &listener);
    RemoveGeneralObserver(L"OnDeleteApp", &listener);
    EXPECT_EQ((std::vector<std::wstring>{L"OnDeleteApp:99999950", L"OnAddSpecApp:99999950"}),
              listener.log);
    EXPECT_EQ(1, GetAddButtonSwitch());
}

TEST(OptionsTest, DefaultFileIsOptionsIniInTheUsersQuenlowFolder) {
    // Clears the override explicitly, so the paths below are the real per-user ones and not a
    // scratch folder.
    SetOptionsFolderOverride(std::wstring());
    const std::wstring path = GetOptionsFilePath();
    EXPECT_EQ(GetAppDataFilePath(L"Quenlow\\Options.ini"), path);
    EXPECT_EQ(GetAppDataFilePath(L"Quenlow"), GetOptionsFolder());
    EXPECT_TRUE(FileExists(GetOptionsFolder()));  // ready for the first write
}
