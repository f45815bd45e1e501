// Shortcut rules through the library's exports: Start-menu subfolders and
// letter case, the desktops' file-name lookup, executable names, rule
// arguments and icons, versions, the depth limit and the redirection of the
// 32-bit program files folder.
#include <gtest/gtest.h>

#include <shlobj.h>

#include "DetectFixtures.h"

namespace {

// A row with a single shortcut rule and no registry rule. Without an exeName the rule accepts
// whatever executable the shortcut points to; the name "Link<id>" is what the detector should
// report back.
SoftRule LinkRow(uint32_t id, const std::wstring& linkPath, const char* exeName = "") {
    SoftRule s;
    s.id = id;
    s.name = "Link" + std::to_string(id);
    LinkRule l;
    l.linkPath = Cp936(linkPath);
    l.exeName = exeName;
    s.linkRules.push_back(l);
    return s;
}

}  // namespace

// Plants all shortcuts first, writes one row per case, and runs a single detection whose results
// are then read by id.
TEST(DetectLink, ShortcutRuleCases) {
    ZQBaseClient client;
    PlantedSystem sys;
    const std::wstring programs = PlantedSystem::UserPrograms();
    const std::wstring desktop = PlantedSystem::UserDesktop();
    const std::wstring top = sys.Unique(L"menu");
    const std::wstring app = sys.Folder(client, L"app");
    const std::wstring exe = sys.File(app + L"\\App.exe", true);
    const std::wstring other = sys.File(app + L"\\Other.exe");

    sys.Shortcut(programs, top + L"\\Sub\\My App.lnk", exe, L"-s", app + L"\\app.ico", 3);
    sys.Shortcut(programs, top + L"\\Other.lnk", other, L"", app + L"\\o.ico", 0);
    // gone.exe is never created, so this shortcut exists but its target does not.
    sys.Shortcut(programs, top + L"\\Gone.lnk", app + L"\\gone.exe", L"", app + L"\\g.ico", 0);
    const std::wstring deskName = sys.Unique(L"desk.lnk");
    sys.Shortcut(desktop, deskName, exe, L"-d", exe, 1);
    const std::wstring deskSub = sys.Unique(L"desksub");
    // The same target as on the desktop itself, but one folder down, so only the location can make
    // row 6 fail.
    sys.Shortcut(desktop, deskSub + L"\\Inner.lnk", exe, L"", exe, 0);

    std::vector<SoftRule> rows;
    // Folder, shortcut name and executable name all differ in case from what was planted, and
    // still have to match.
    rows.push_back(LinkRow(1, top + L"\\sub\\MY APP.LNK", "APP.EXE"));
    SoftRule ruleArgs = LinkRow(2, top + L"\\Sub\\My App.lnk");
    // Row 2 uses the same shortcut as row 1, which carries "-s" and its own icon. The rule's
    // values must win, and its relative icon path is joined to the folder of the target.
    ruleArgs.linkRules[0].arguments = "-r";
    ruleArgs.linkRules[0].iconFile = "res\\x.ico";
    ruleArgs.linkRules[0].iconIndex = 5;
    rows.push_back(ruleArgs);
    // The shortcut is found, but it leads to Other.exe, so the executable name rejects it.
    rows.push_back(LinkRow(3, top + L"\\Other.lnk", "App.exe"));
    rows.push_back(LinkRow(4, top + L"\\Gone.lnk"));
    // No folder "Anywhere" is planted. On the desktop only the part after the last backslash
    // counts, so the row is still found.
    rows.push_back(LinkRow(5, L"Anywhere\\" + deskName));
    rows.push_back(LinkRow(6, deskSub + L"\\Inner.lnk"));
    rows.push_back(LinkRow(7, top + L"\\Missing.lnk"));
    // A row whose registry rule fails falls back to its shortcut rule.
    SoftRule fallback = LinkRow(8, top + L"\\Other.lnk");
    RegRule reg;
    reg.rootKey = kHKCU;
    // Unique only forms a name. This key is never created, so the registry rule has nothing to
    // read and fails.
    reg.subKey = Cp936(L"Software\\QuenlowTests\\" + sys.Unique(L"none"));
    reg.valueName = "Dir";
    fallback.regRules.push_back(reg);
    rows.push_back(fallback);
    client.WriteRules(rows);

    Ref<ISoftDetector2> detector(client.Detector());
    ASSERT_TRUE(detector);
    ASSERT_EQ(detector->Detect(), 1);

    Detected d = FindDetected(detector.Get(), 1);
    ASSERT_TRUE(d.found) << "subfolder shortcut whose name differs in letter case";
    EXPECT_EQ(d.name, L"Link1");
    EXPECT_EQ(d.path, exe);
    EXPECT_EQ(d.arguments, L"-s");
    EXPECT_EQ(d.iconPath, app + L"\\app.ico");
    EXPECT_EQ(d.iconIndex, 3);
    // The planted shortcut holds no version, so this can come only from the file it points to.
    EXPECT_EQ(d.version, L"4.3.2.1");  // from the target's version resource

    d = FindDetected(detector.Get(), 2);
    ASSERT_TRUE(d.found);
    EXPECT_EQ(d.arguments, L"-r");
    EXPECT_EQ(d.iconPath, app + L"\\res\\x.ico");
    EXPECT_EQ(d.iconIndex, 5);

    EXPECT_FALSE(FindDetected(detector.Get(), 3).found) << "target is another executable";
    EXPECT_FALSE(FindDetected(detector.Get(), 4).found) << "target does not exist";
    d = FindDetected(detector.Get(), 5);
    EXPECT_TRUE(d.found) << "desktop: the rule's file name alone";
    EXPECT_EQ(d.arguments, L"-d");
    EXPECT_FALSE(FindDetected(detector.Get(), 6).found) << "desktop subfolders are not looked at";
    EXPECT_FALSE(FindDetected(detector.Get(), 7).found) << "no such shortcut";
    d = FindDetected(detector.Get(), 8);
    EXPECT_TRUE(d.found) << "registry rule failed, shortcut rule matched";
    EXPECT_EQ(d.path, other);
    EXPECT_EQ(d.version, L"0.0.0.0");  // a target without version information
}

TEST(DetectLink, DepthLimitBelowTheStartMenu) {
    ZQBaseClient client;
    PlantedSystem sys;
    const std::wstring exe = sys.File(sys.Folder(client, L"deep") + L"\\deep.exe");
    // Level 1 is the test's own folder; the 58th level below the programs
    // folder is still read, the 59th is not.
    std::wstring rel = sys.Unique(L"d");
    // Adds the levels 2 to 57, which is 56 folders. The one "\d" appended for at58 then makes
    // level 58, and the two for at59 make level 59.
    for (int level = 2; level <= 57; ++level) rel += L"\\d";
    const std::wstring at58 = rel + L"\\d\\l58.lnk";
    const std::wstring at59 = rel + L"\\d\\d\\l59.lnk";
    const std::wstring programs = PlantedSystem::UserPrograms();
    // Both shortcuts must fit into MAX_PATH. Otherwise the deeper one could be absent because of
    // its length, and the test would say nothing about the depth limit.
    ASSERT_LT(programs.size() + at59.size(), size_t(MAX_PATH));
    sys.Shortcut(programs, at58, exe, L"", exe, 0);
    sys.Shortcut(programs, at59, exe, L"", exe, 0);
    // The ids equal the levels, so the two expectations below can be read directly.
    client.WriteRules({LinkRow(58, at58), LinkRow(59, at59)});
    Ref<ISoftDetector2> detector(client.Detector());
    ASSERT_EQ(detector->Detect(), 1);
    EXPECT_TRUE(FindDetected(detector.Get(), 58).found);
    EXPECT_FALSE(FindDetected(detector.Get(), 59).found);
}

TEST(DetectLink, TargetsInThe32BitProgramFilesUseTheirNativeCopy) {
    BOOL wow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow64);
    // Only a 32-bit process on 64-bit Windows sees two program files folders; elsewhere there is
    // no pair to compare.
    if (!wow64) GTEST_SKIP() << "needs 64-bit Windows";
    ZQBaseClient client;
    PlantedSystem sys;
    wchar_t x86[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, x86, CSIDL_PROGRAM_FILESX86, FALSE));
    std::wstring native = x86;
    // Cuts the six characters " (x86)", turning "C:\Program Files (x86)" into "C:\Program Files".
    native.replace(native.find(L" (x86)"), 6, L"");
    const std::wstring name = sys.Unique(L"pf");
    // The same file is planted in both folders, while only32.exe gets no native counterpart. The
    // pair separates "a native copy exists" from "there is none".
    const std::wstring both = sys.File(std::wstring(x86) + L"\\" + name + L"\\both.exe");
    sys.File(native + L"\\" + name + L"\\both.exe");
    const std::wstring only32 = sys.File(std::wstring(x86) + L"\\" + name + L"\\only32.exe");
    // File does not register what it creates, and these folders lie outside the scratch folder, so
    // both are entered by hand.
    sys.Cleanup(std::wstring(x86) + L"\\" + name);
    sys.Cleanup(native + L"\\" + name);
    const std::wstring programs = PlantedSystem::UserPrograms();
    const std::wstring top = sys.Unique(L"redir");
    sys.Shortcut(programs, top + L"\\both.lnk", both, L"", both, 0);
    sys.Shortcut(programs, top + L"\\only32.lnk", only32, L"", only32, 0);
    client.WriteRules({LinkRow(1, top + L"\\both.lnk"), LinkRow(2, top + L"\\only32.lnk")});
    Ref<ISoftDetector2> detector(client.Detector());
    ASSERT_EQ(detector->Detect(), 1);
    // The shortcut names the (x86) file, yet the native one is recorded.
    EXPECT_EQ(FindDetected(detector.Get(), 1).path, native + L"\\" + name + L"\\both.exe");
    // Without a native copy the shortcut's own target is kept.
    EXPECT_EQ(FindDetected(detector.Get(), 2).path, only32);
}
