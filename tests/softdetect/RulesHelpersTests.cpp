// Shortcut folder scan, file version texts and the redirection map.
#include <gtest/gtest.h>

#include <shlobj.h>
#include <shlwapi.h>

#include "TestFiles.h"
#include "rules/FileVersion.h"
#include "rules/FsRedirection.h"
#include "rules/LinkScanner.h"
#include "rules/SystemInfo.h"

TEST(LinkScanner, CollectsLowerCasedRelativeShortcutPaths) {
    ScratchDir dir;
    // The content is arbitrary; the scan accepts these files by extension, in upper or lower case.
    WriteBytes(dir.Make(L"Top.LNK"), std::string("x"));
    WriteBytes(dir.Make(L"Sub\\Inner App.lnk"), std::string("x"));
    WriteBytes(dir.Make(L"Sub\\readme.txt"), std::string("x"));
    WriteBytes(dir.Make(L"\u817E\u8BAF\\QQ.lnk"), std::string("x"));
    std::set<std::string> links;
    // The empty prefix makes the results relative to the scanned folder. Names come back in code
    // page 936, ready to compare with the link paths of rules.
    ScanLinkFolder(dir.Path(), "", links, kLinkScanDepth);
    EXPECT_EQ(links,
              (std::set<std::string>{"top.lnk", "sub\\inner app.lnk", "\xCC\xDA\xD1\xB6\\qq.lnk"}));
}

TEST(LinkScanner, DepthLimit) {
    // The folder itself and 58 levels below it are read.
    ScratchDir dir;
    // Each pass adds one folder, so the file of level n lies n folders deep, and the scratch
    // folder itself holds no shortcut.
    std::wstring rel;
    std::string relAnsi;
    for (int level = 1; level <= 59; ++level) {
        rel += L"d\\";
        relAnsi += "d\\";
        WriteBytes(dir.Make(rel + L"l" + std::to_wstring(level) + L".lnk"), std::string("x"));
    }
    std::set<std::string> links;
    ScanLinkFolder(dir.Path(), "", links, kLinkScanDepth);
    std::string level58, level59;
    for (int i = 0; i < 58; ++i) level58 += "d\\";
    level59 = level58 + "d\\";
    EXPECT_EQ(links.count(level58 + "l58.lnk"), 1u);
    EXPECT_EQ(links.count(level59 + "l59.lnk"), 0u);
    // 59 folders are read, the top one and 58 below it. The top one has no shortcut, which leaves
    // 58 results.
    EXPECT_EQ(links.size(), 58u);

    links.clear();
    // A depth of 1 covers the folder itself only, and that contains nothing but the subfolder d.
    ScanLinkFolder(dir.Path(), "", links, 1);
    EXPECT_TRUE(links.empty());
}

TEST(FileVersion, TextFromTheVersionResource) {
    ScratchDir dir;
    EXPECT_EQ(GetFileVersionText(ProgramDir() + L"sd_versioned.exe"), L"4.3.2.1");
    const std::wstring plain = dir.Make(L"plain.exe");
    WriteBytes(plain, std::string("no resources here"));
    // An existing file without a version resource gives zeros, while a missing file or an empty
    // path gives an empty text. Callers can tell the two cases apart.
    EXPECT_EQ(GetFileVersionText(plain), L"0.0.0.0");
    EXPECT_EQ(GetFileVersionText(dir.Path() + L"\\missing.exe"), L"");
    EXPECT_EQ(GetFileVersionText(L""), L"");
}

TEST(FsRedirection, MapTurnsThe32BitProgramFilesIntoTheNativeOne) {
    // Only 64-bit Windows has two Program Files folders to map between.
    if (!IsWow64Host()) GTEST_SKIP() << "needs 64-bit Windows";
    const auto& map = RedirectionPathMap();
    for (const auto& [key, value] : map) EXPECT_FALSE(key.empty());
    wchar_t x86[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, x86, CSIDL_PROGRAM_FILESX86, FALSE));
    auto it = map.find(x86);
    ASSERT_NE(it, map.end());
    EXPECT_EQ(it->second.find(L"(x86)"), std::wstring::npos);

    // The process id keeps the folder name apart from installed programs and from test runs at the
    // same time.
    const std::wstring name = L"QuenlowRedirect" + std::to_wstring(GetCurrentProcessId());
    const std::wstring from = std::wstring(x86) + L"\\" + name + L"\\app.exe";
    const std::wstring to = it->second + L"\\" + name + L"\\app.exe";
    // A path is rewritten only when the target exists, so this check has to run before the file is
    // created.
    EXPECT_EQ(ApplyRedirectionMap(from, map), from);  // no native copy: unchanged
    ASSERT_TRUE(WriteBytes(to, std::string("x")));
    EXPECT_EQ(ApplyRedirectionMap(from, map), to);
    // The folder lies in the real Program Files, outside any ScratchDir, so nothing else removes
    // it.
    RemoveTree(it->second + L"\\" + name);
    // An empty key in a map never loops.
    EXPECT_EQ(ApplyRedirectionMap(L"C:\\a", {{L"", L"x"}}), L"C:\\a");
}

TEST(SystemInfo, VersionMaskAndShellFolders) {
    // A test program without a manifest is told Windows 7 by a default prefix.
    EXPECT_EQ(WindowsVersionMask(), 64);
    // The result is the rule's mask limited to the running version: 64 | 128 leaves 64 on Windows
    // 7, and 128 alone leaves 0.
    EXPECT_EQ(GetOSVersionMask(64 | 128), 64);
    EXPECT_EQ(GetOSVersionMask(128), 0);
    EXPECT_EQ(BitnessBit(), IsWow64Host() ? 4u : 2u);
    for (int i = 0; i < kShellFolderCount; ++i) {
        EXPECT_FALSE(ShellFolderPath(i).empty()) << i;
        // The trailing backslash lets callers append a relative path directly.
        EXPECT_EQ(ShellFolderPath(i).back(), L'\\') << i;
    }
}
