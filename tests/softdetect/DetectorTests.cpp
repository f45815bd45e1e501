// The detector's operations through the exports: the rule file beside the
// library, loading again after a failure, lookups by id, descriptions
// without detection, and what a client holds across detections.
#include <gtest/gtest.h>

#include "DetectFixtures.h"
#include "writer/RuleTableWriter.h"

namespace {

// A row found through a folder value under the test's key.
struct InstalledRow {
    SoftRule rule;
    std::wstring exe;
};

// Plants what a rule needs in order to match: a folder holding main.exe and a key under
// HKEY_CURRENT_USER whose Dir value names that folder. The tag comes from the id, so ids 10 and 11
// use app10 and app11 and do not share a folder or key. The returned rule still has to be written
// through the client before a detector can find the program.
InstalledRow Installed(PlantedSystem& sys, ZQBaseClient& client, uint32_t id) {
    const std::wstring tag = L"app" + std::to_wstring(id);
    const std::wstring folder = sys.Folder(client, tag);
    InstalledRow row;
    row.exe = sys.File(folder + L"\\main.exe");
    TestKey& key = sys.Key(HKEY_CURRENT_USER, tag);
    key.SetString(L"Dir", folder);
    row.rule = RegRow(id, kHKCU, key.Path(), "Dir", "main.exe");
    return row;
}

// A row whose key is not planted here, so detection comes out negative while the description can
// still be read by id. With the default osVer of 0 that description reports the system as
// unsupported; row 6 below passes 64 and 4 to get a supported one.
SoftRule Absent(uint32_t id, const std::string& name, uint32_t osVer = 0, uint32_t osBit = 0) {
    SoftRule r = RegRow(id, kHKCU, L"Software\\QuenlowTests\\nothing-here", "Dir", "*NULL*");
    r.name = name;
    r.osVer = osVer;
    r.osBit = osBit;
    return r;
}

}  // namespace

TEST(Detector, RuleFileBesideTheLibraryLoadedAgainAfterAFailure) {
    // The test program's folder holds the shipped table; the library's
    // folder holds none yet.
    ZQBaseClient client;
    PlantedSystem sys;
    Ref<ISoftDetector2> detector(client.Detector());
    ASSERT_TRUE(detector);
    Ref<ISoftInfo> info;
    // A missing rule file makes these calls fail without spoiling the detector. The same object
    // has to read the file again on a later call, first the malformed one and then the valid one,
    // so a failure must not be remembered.
    EXPECT_EQ(detector->Detect(), 0);
    EXPECT_EQ(detector->IsDetectFinished(), 0);
    EXPECT_EQ(detector->FindSoft(1, nullptr), 0);
    EXPECT_EQ(detector->GetSoftInfoByID(1, info.Out()), 0);

    client.WriteTableBytes(std::vector<uint8_t>(40, 'N'));  // malformed
    EXPECT_EQ(detector->Detect(), 0);

    InstalledRow row = Installed(sys, client, 1);
    client.WriteRules({row.rule});
    EXPECT_EQ(detector->Detect(), 1);
    EXPECT_EQ(detector->IsDetectFinished(), 1);
    ASSERT_EQ(detector->GetSoftCount(), 1);
    // Once read, the rules stay: a later broken file changes nothing.
    client.WriteTableBytes(std::vector<uint8_t>(40, 'N'));
    EXPECT_EQ(detector->Detect(), 1);
    EXPECT_EQ(detector->GetSoftCount(), 1);
}

TEST(Detector, LookupsById) {
    ZQBaseClient client;
    PlantedSystem sys;
    InstalledRow a = Installed(sys, client, 10);
    InstalledRow b = Installed(sys, client, 11);
    client.WriteRules({a.rule, b.rule, Absent(12, "Absent")});
    Ref<ISoftDetector2> detector(client.Detector());

    // Without a full detection, FindSoft detects just the one row.
    Ref<ISoftInfo> info;
    ASSERT_EQ(detector->FindSoft(11, info.Out()), 1);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetID(), 11u);
    EXPECT_EQ(std::wstring(info->GetPath()), b.exe);
    EXPECT_EQ(info->GetRefCount(), 2);  // the results' and ours
    EXPECT_EQ(detector->GetSoftCount(), 1);
    EXPECT_EQ(detector->IsSoftInstalled(11), 1);
    EXPECT_EQ(detector->GetSoftCount(), 1);  // already detected: nothing added
    EXPECT_EQ(detector->IsSoftInstalled(12), 0);
    EXPECT_EQ(detector->FindSoft(99, info.Out()), 0);  // not in the table
    EXPECT_EQ(detector->IsSoftInstalled(10), 1);
    EXPECT_EQ(detector->GetSoftCount(), 2);

    ASSERT_EQ(detector->Detect(), 1);
    // Still 2, not 4: a full detection replaces the results gathered by the lookups instead of
    // adding to them.
    EXPECT_EQ(detector->GetSoftCount(), 2);
    EXPECT_EQ(detector->GetSoft(2, info.Out()), 0);
    EXPECT_EQ(detector->GetSoft(-1, info.Out()), 0);
    EXPECT_EQ(detector->GetSoft(0, nullptr), 0);
    ASSERT_EQ(detector->GetSoft(0, info.Out()), 1);
    EXPECT_EQ(info->GetID(), 10u);  // file order
    // FindSoft accepts a null out pointer and then just answers whether the program was found,
    // while GetSoft above refuses one even for a valid index.
    EXPECT_EQ(detector->FindSoft(10, nullptr), 1);
}

TEST(Detector, DescriptionByIdWithoutDetection) {
    ZQBaseClient client;
    // "腾讯QQ" in code page 936.
    client.WriteRules({Absent(5, Cp936(L"\u817E\u8BAFQQ")), Absent(6, "Masked", 64, 4)});
    Ref<ISoftDetector2> detector(client.Detector());
    Ref<ISoftInfo> info;
    EXPECT_EQ(detector->GetSoftInfoByID(5, nullptr), 0);
    EXPECT_EQ(detector->GetSoftInfoByID(7, info.Out()), 0);
    ASSERT_EQ(detector->GetSoftInfoByID(5, info.Out()), 1);
    // The one reference is ours: a description made by id is not kept among the results, unlike
    // the one from FindSoft, whose count is 2.
    EXPECT_EQ(info->GetRefCount(), 1);
    EXPECT_STREQ(info->GetName(), L"\u817E\u8BAFQQ");
    EXPECT_STREQ(info->GetPath(), L"");
    EXPECT_STREQ(info->GetArguments(), L"");
    EXPECT_STREQ(info->GetIconPath(), L"");
    EXPECT_STREQ(info->GetVersion(), L"");
    auto* info2 = static_cast<ISoftInfo2*>(info.Get());
    EXPECT_EQ(info2->IsOSSupported(), 0);  // OSVER 0
    EXPECT_EQ(detector->GetSoftCount(), 0);

    ASSERT_EQ(detector->GetSoftInfoByID(6, info.Out()), 1);
    // info now holds another object, so the pointer has to be taken again. The cast adds no
    // reference, and the old pointer belonged to the description of row 5.
    info2 = static_cast<ISoftInfo2*>(info.Get());
    EXPECT_EQ(info2->GetOSVer(), 64u);
    EXPECT_EQ(info2->GetOSBit(), 4u);
    EXPECT_EQ(info2->IsOSSupported(), 1);  // Windows 6.1, 64-bit
}

TEST(Detector, HeldDescriptionsOutliveANewDetection) {
    ZQBaseClient client;
    PlantedSystem sys;
    InstalledRow a = Installed(sys, client, 20);
    client.WriteRules({a.rule});
    Ref<ISoftDetector2> detector(client.Detector());
    ASSERT_EQ(detector->Detect(), 1);
    Ref<ISoftInfo> held;
    ASSERT_EQ(detector->GetSoft(0, held.Out()), 1);
    ASSERT_EQ(detector->Detect(), 1);  // releases the old results
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(std::wstring(held->GetPath()), a.exe);
    Ref<ISoftInfo> fresh;
    ASSERT_EQ(detector->GetSoft(0, fresh.Out()), 1);
    // The old object is kept alive by our reference alone and still occupies its address, so a new
    // object cannot have been placed there and different pointers prove a new description.
    EXPECT_NE(fresh.Get(), held.Get());
}

TEST(Detector, LeavesTheThreadLocaleAlone) {
    ZQBaseClient client;
    PlantedSystem sys;
    InstalledRow a = Installed(sys, client, 30);
    a.rule.name = Cp936(L"\u5FAE\u4FE1");  // "微信"
    client.WriteRules({a.rule});
    const LCID before = GetThreadLocale();
    // An English locale does not match the Chinese code page of the name, so a conversion that
    // relied on the thread's locale would give wrong characters in the name checks below.
    ASSERT_TRUE(
        SetThreadLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT)));
    Ref<ISoftDetector2> detector(client.Detector());
    ASSERT_EQ(detector->Detect(), 1);
    Ref<ISoftInfo> info;
    ASSERT_EQ(detector->GetSoftInfoByID(30, info.Out()), 1);
    EXPECT_EQ(GetThreadLocale(),
              MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT));
    EXPECT_STREQ(info->GetName(), L"\u5FAE\u4FE1");
    EXPECT_EQ(FindDetected(detector.Get(), 30).name, L"\u5FAE\u4FE1");
    SetThreadLocale(before);
}

TEST(Detector, HostileTablesFailSafely) {
    PlantedSystem sys;
    {
        // Header offsets beyond the file.
        ZQBaseClient client;
        NxfImage image = WriteRuleTable({Absent(1, "a")});
        // Bytes 4 to 7 hold the offset of the first row. 0xFFFFFFF0 lies far beyond this small
        // file, and adding 16 to it in 32 bits gives 0, so a check that adds before it compares
        // could let it pass.
        PatchU32(image.bytes, 4, 0xFFFFFFF0u);
        client.WriteTableBytes(image.bytes);
        Ref<ISoftDetector2> detector(client.Detector());
        EXPECT_EQ(detector->Detect(), 0);
    }
    {
        // Counts far beyond what the cells hold; the rows still decode.
        ZQBaseClient client;
        InstalledRow a = Installed(sys, client, 2);
        std::vector<std::string> cells = EncodeRuleCells(a.rule);
        std::string count;
        PutU32(count, 0xFFFFFFFFu);
        // The first four bytes of the cell are its entry count. The real entry stays behind them,
        // so reading has to end with the cell's bytes and not with the count, and that entry is
        // what lets row 2 be found.
        cells[4].replace(0, 4, count);                                    // REG
        cells[5] = CellBuilder().U32(0x7FFFFFFFu).Text("x.lnk").Bytes();  // LINK, cut short
        // A size computed from this count can wrap: 0x40000000 times 4 is 0 in 32 bits.
        cells[6] = CellBuilder().U32(0x40000000u).Bytes();                // REG2, no entries
        NxfWriter w(RuleColumns());
        w.AddRow(cells);
        client.WriteTableBytes(w.Build().bytes);
        Ref<ISoftDetector2> detector(client.Detector());
        ASSERT_EQ(detector->Detect(), 1);
        EXPECT_TRUE(FindDetected(detector.Get(), 2).found);
    }
}
