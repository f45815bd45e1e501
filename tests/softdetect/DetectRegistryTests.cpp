// Registry rules through the library's exports: folder values in both
// views, quoting and drive letters, main and required files, versions, the
// Windows-version and bitness filters.
#include <gtest/gtest.h>

#include "DetectFixtures.h"

namespace {

// One row of rules with the result expected for it. The text in what is printed with a failed
// check, because all cases share one detection run.
struct RegCase {
    RegCase(const char* w, SoftRule r, bool f, std::wstring p = L"", std::wstring a = L"",
            std::wstring i = L"", std::wstring v = L"", int index = 0)
        : what(w),
          rule(std::move(r)),
          found(f),
          path(p),
          arguments(a),
          iconPath(i),
          version(v),
          iconIndex(index) {}
    const char* what;
    SoftRule rule;
    bool found;
    std::wstring path, arguments, iconPath, version;
    int iconIndex;
};

// Fills in what every case needs. Arguments, icon, required file and version source are set
// afterwards by the cases that test them.
RegRule Rule(uint32_t root, const std::wstring& subKey, const char* value, const char* main) {
    RegRule r;
    r.rootKey = root;
    r.subKey = Cp936(subKey);
    r.valueName = value;
    r.mainFile = main;
    return r;
}

// Rules are tried in the order given. Zero for osVer or osBit means no filter, so the cases
// outside the Windows-version block match on any system.
SoftRule Row(uint32_t id, std::vector<RegRule> rules, uint32_t osVer = 0, uint32_t osBit = 0) {
    SoftRule s;
    s.id = id;
    s.name = "App" + std::to_string(id);
    s.osVer = osVer;
    s.osBit = osBit;
    s.regRules = std::move(rules);
    return s;
}

}  // namespace

// Each block plants its folder and key and adds its cases. Only after the last block are all the
// rules written, detected in one pass and compared case by case. The keys live in sys until the
// end, so they are still there when Detect runs.
TEST(DetectRegistry, RuleCases) {
    ZQBaseClient client;
    PlantedSystem sys;
    std::vector<RegCase> cases;
    // Taken with nextId++ for every row, so each id is unique and the reported name can be worked
    // out from it.
    uint32_t nextId = 100;
    // A folder with main.exe, named after the case, and a key whose "Dir"
    // value names it.
    auto installed = [&](const std::wstring& tag, bool withMain = true) {
        // Makes the folder, and main.exe unless told otherwise. The key is not made here; each
        // block creates its own.
        std::wstring folder = sys.Folder(client, tag);
        if (withMain) sys.File(folder + L"\\main.exe");
        return folder;
    };

    {
        std::wstring f = installed(L"plain");
        TestKey& k = sys.Key(HKEY_CURRENT_USER, L"plain");
        k.SetString(L"Dir", f);
        k.SetString(L"Ver", L"7,0,1,22");
        RegRule r = Rule(kHKCU, k.Path(), "Dir", "main.exe");
        r.arguments = "-a";
        // A bare file name, which is joined to the installation folder: f + "\main.ico".
        r.iconFile = "main.ico";
        r.iconIndex = 2;
        r.versionRootKey = kHKCU;
        r.versionSubKey = Cp936(k.Path());
        r.versionValueName = "Ver";
        cases.push_back(RegCase("folder, main file, arguments, icon and registry version",
                                Row(nextId++, {r}), true, f + L"\\main.exe", L"-a",
                                f + L"\\main.ico", L"7.0.1.22", 2));
    }
    {
        std::wstring f = installed(L"nomain", false);
        TestKey& k = sys.Key(HKEY_CURRENT_USER, L"nomain");
        k.SetString(L"Dir", f);
        cases.push_back(RegCase("main file missing",
                                Row(nextId++, {Rule(kHKCU, k.Path(), "Dir", "main.exe")}), false));
    }
    {
        std::wstring f = installed(L"null", false);
        TestKey& k = sys.Key(HKEY_CURRENT_USER, L"null");
        k.SetString(L"Dir", f);
        // With this main file no executable is looked for, and so the expected path, arguments,
        // icon and version are all left empty, although the rule does carry "-z".
        RegRule r = Rule(kHKCU, k.Path(), "Dir", "*NULL*");
        r.arguments = "-z";
        cases.push_back(RegCase("*NULL* matches on the folder alone", Row(nextId++, {r}), true));
        // A copy of the rule that has just matched, so the required file is the only difference
        // and the only reason to fail.
        RegRule needs = r;
        needs.requiredFile = "missing.dll";
        cases.push_back(
            RegCase("*NULL* still needs its required file", Row(nextId++, {needs}), false));
    }
    {
        std::wstring f = installed(L"required");
        // Versioned, so core.dll reports 4.3.2.1. The registry offers "1.0" at the same time,
        // which makes it visible which source was used.
        sys.File(f + L"\\core.dll", true);
        TestKey& k = sys.Key(HKEY_CURRENT_USER, L"required");
        k.SetString(L"Dir", f);
        k.SetString(L"Ver", L"1.0");
        RegRule r = Rule(kHKCU, k.Path(), "Dir", "main.exe");
        r.requiredFile = "core.dll";
        r.versionRootKey = kHKCU;
        r.versionSubKey = Cp936(k.Path());
        r.versionValueName = "Ver";
        cases.push_back(RegCase("the required file's version wins over the registry's",
                                Row(nextId++, {r}), true, f + L"\\main.exe", L"", L"", L"4.3.2.1"));
    }
    {
        std::wstring f = installed(L"quoted");
        TestKey& k = sys.Key(HKEY_CURRENT_USER, L"quoted");
        // Only the text between the quotes is the folder; " -run" after it must not end up in the
        // path or in the arguments.
        k.SetString(L"Quoted", L"\"" + f + L"\" -run");
        k.SetString(L"Open", L"\"" + f + L" -run");
        // The folder apps\quoted really exists in the scratch folder, so it is the form of the
        // path that makes the rule fail.
        k.SetString(L"Relative", L"apps\\quoted", REG_EXPAND_SZ);
        k.SetDword(L"Number", 7);
        // SetBinary stores no terminator, so the value is exactly 781 bytes long.
        k.SetBinary(L"Long", std::string(781, 'C'));
        cases.push_back(RegCase("quoted folder followed by arguments",
                                Row(nextId++, {Rule(kHKCU, k.Path(), "Quoted", "main.exe")}), true,
                                f + L"\\main.exe"));
        cases.push_back(RegCase("quote without its closing quote",
                                Row(nextId++, {Rule(kHKCU, k.Path(), "Open", "main.exe")}), false));
        // These rules use *NULL* so that no main file is looked for: the failure must come from
        // the value itself.
        cases.push_back(RegCase("no drive letter",
                                Row(nextId++, {Rule(kHKCU, k.Path(), "Relative", "*NULL*")}),
                                false));
        cases.push_back(RegCase("REG_DWORD value",
                                Row(nextId++, {Rule(kHKCU, k.Path(), "Number", "*NULL*")}), false));
        cases.push_back(RegCase("781-byte value",
                                Row(nextId++, {Rule(kHKCU, k.Path(), "Long", "*NULL*")}), false));
        cases.push_back(RegCase("missing value name",
                                Row(nextId++, {Rule(kHKCU, k.Path(), "", "*NULL*")}), false));
    }
    {
        std::wstring native = installed(L"view64");
        // Written to the 64-bit view alone. A match shows that the search goes on there after the
        // 32-bit view had no such key.
        TestKey& k = sys.Key(HKEY_LOCAL_MACHINE, L"view64", 1);
        k.SetString(L"Dir", native);
        cases.push_back(RegCase("64-bit view when the 32-bit one has nothing",
                                Row(nextId++, {Rule(kHKLM, k.Path(), "Dir", "main.exe")}), true,
                                native + L"\\main.exe"));
        std::wstring wow = installed(L"view32");
        // The same tag gives the same path, so the two keys differ only in their view. This needs
        // HKEY_LOCAL_MACHINE, since Software under HKEY_CURRENT_USER is shared between the views
        // and the second value would overwrite the first.
        TestKey& both32 = sys.Key(HKEY_LOCAL_MACHINE, L"both", 0);
        TestKey& both64 = sys.Key(HKEY_LOCAL_MACHINE, L"both", 1);
        both32.SetString(L"Dir", wow);
        both64.SetString(L"Dir", native);
        cases.push_back(RegCase("32-bit view first",
                                Row(nextId++, {Rule(kHKLM, both32.Path(), "Dir", "main.exe")}),
                                true, wow + L"\\main.exe"));
    }
    {
        // This folder exists but has no main.exe, so the first rule reads its value successfully
        // and fails only at the file.
        std::wstring bad = installed(L"first", false);
        std::wstring good = installed(L"second");
        TestKey& k = sys.Key(HKEY_CURRENT_USER, L"order");
        k.SetString(L"Bad", bad);
        k.SetString(L"Good", good);
        RegRule r1 = Rule(kHKCU, k.Path(), "Bad", "main.exe");
        // Must not appear in the result: the second rule has no arguments, and the expected ones
        // are empty.
        r1.arguments = "-first";
        RegRule r2 = Rule(kHKCU, k.Path(), "Good", "main.exe");
        cases.push_back(RegCase("a later rule matches; the failed rule's arguments stay behind",
                                Row(nextId++, {r1, r2}), true, good + L"\\main.exe", L""));
    }
    {
        std::wstring f = installed(L"doubled");
        std::wstring doubled;
        // Turns "C:\a" into "C:\\a", as some installers write it; the recorded path must have
        // single backslashes again.
        for (wchar_t c : f) doubled += c == L'\\' ? std::wstring(L"\\\\") : std::wstring(1, c);
        TestKey& k = sys.Key(HKEY_CURRENT_USER, L"doubled");
        k.SetString(L"Dir", doubled);
        cases.push_back(RegCase("doubled backslashes are folded in the recorded path",
                                Row(nextId++, {Rule(kHKCU, k.Path(), "Dir", "main.exe")}), true,
                                f + L"\\main.exe"));
        // Only pairs are folded: a run of three leaves two.
        std::wstring tripled, expected;
        for (wchar_t c : f) {
            // "C:\a" becomes "C:" followed by three backslashes. One pass over pairs turns the
            // first two into one and keeps the third, which leaves two.
            tripled += c == L'\\' ? std::wstring(L"\\\\\\") : std::wstring(1, c);
            expected += c == L'\\' ? std::wstring(L"\\\\") : std::wstring(1, c);
        }
        k.SetString(L"Tripled", tripled);
        cases.push_back(RegCase("tripled backslashes become two",
                                Row(nextId++, {Rule(kHKCU, k.Path(), "Tripled", "main.exe")}), true,
                                expected + L"\\main.exe"));
    }
    {
        // A folder name outside ASCII, stored as code page 936 bytes.
        std::wstring f = installed(L"\u5B89\u88C5");
        TestKey& k = sys.Key(HKEY_CURRENT_USER, L"ansi");
        // The value holds single-byte text, not UTF-16, so its terminator is one zero byte,
        // appended here because SetBinary adds none.
        k.SetBinary(L"Dir", Cp936(f) + std::string(1, '\0'));
        cases.push_back(RegCase("code page 936 bytes in a binary value",
                                Row(nextId++, {Rule(kHKCU, k.Path(), "Dir", "main.exe")}), true,
                                f + L"\\main.exe"));
    }
    {
        // A drive path of 300 characters: joined with a file it exceeds
        // MAX_PATH, which makes the rule fail instead of overrunning.
        TestKey& k = sys.Key(HKEY_CURRENT_USER, L"long");
        // "C:\" has 3 characters and 297 more make 300, already above the 260 of MAX_PATH before
        // any file name is added.
        k.SetString(L"Dir", L"C:\\" + std::wstring(297, L'x'));
        cases.push_back(RegCase("folder too long to join",
                                Row(nextId++, {Rule(kHKCU, k.Path(), "Dir", "main.exe")}), false));
        // Fails as well although *NULL* asks for no main file, so the length limit does not depend
        // on one.
        cases.push_back(RegCase("folder too long to join, *NULL*",
                                Row(nextId++, {Rule(kHKCU, k.Path(), "Dir", "*NULL*")}), false));
    }
    {
        std::wstring f = installed(L"os");
        TestKey& k = sys.Key(HKEY_CURRENT_USER, L"os");
        k.SetString(L"Dir", f);
        // All six rows below share this rule, which matches on its own. Only the two masks decide
        // whether a row is found.
        RegRule r = Rule(kHKCU, k.Path(), "Dir", "main.exe");
        std::wstring p = f + L"\\main.exe";
        // The test prefix is 64-bit Windows 7 (6.1).
        cases.push_back(RegCase("OSVER 64 on 6.1", Row(nextId++, {r}, 64), true, p));
        cases.push_back(RegCase("OSVER 128 on 6.1", Row(nextId++, {r}, 128), false));
        // A mask that is not zero but has no usable bit is not taken as "no filter": it admits
        // nothing. The same holds for 0x400 as the bitness below.
        cases.push_back(RegCase("OSVER with high bits only", Row(nextId++, {r}, 0x10000), false));
        cases.push_back(RegCase("OSBIT 4 on 64-bit Windows", Row(nextId++, {r}, 0, 4), true, p));
        cases.push_back(RegCase("OSBIT 2 on 64-bit Windows", Row(nextId++, {r}, 0, 2), false));
        cases.push_back(RegCase("OSBIT beyond the low byte", Row(nextId++, {r}, 0, 0x400), false));
    }

    std::vector<SoftRule> rows;
    for (const auto& c : cases) rows.push_back(c.rule);
    // The rules have to be on disk before the detector runs, and in the order of the cases.
    client.WriteRules(rows);
    Ref<ISoftDetector2> detector(client.Detector());
    ASSERT_TRUE(detector);
    ASSERT_EQ(detector->Detect(), 1);
    EXPECT_EQ(detector->IsDetectFinished(), 1);
    for (const auto& c : cases) {
        // Looks the result up by id and not by position, since rows that fail leave no entry.
        Detected d = FindDetected(detector.Get(), c.rule.id);
        // A non-fatal check, so one wrong case does not hide the results of those after it.
        EXPECT_EQ(d.found, c.found) << c.what;
        // The fields mean something only for a program that was both expected and found; an
        // unexpected outcome has already been reported above.
        if (!c.found || !d.found) continue;
        EXPECT_EQ(d.name, L"App" + std::to_wstring(c.rule.id)) << c.what;
        EXPECT_EQ(d.path, c.path) << c.what;
        EXPECT_EQ(d.arguments, c.arguments) << c.what;
        EXPECT_EQ(d.iconPath, c.iconPath) << c.what;
        EXPECT_EQ(d.iconIndex, c.iconIndex) << c.what;
        EXPECT_EQ(d.version, c.version) << c.what;
    }
}
