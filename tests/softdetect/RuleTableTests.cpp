// CSoftRuleTable: decoding rows into rules, malformed cells, id lookup and
// the shipped table.
#include <gtest/gtest.h>

#include <set>

#include "TestFiles.h"
#include "table/SoftRuleTable.h"
#include "writer/RuleTableWriter.h"

namespace {

// Fills only the fields that the REG cell carries. The required file and the version fields stay
// at their defaults, because they travel in the separate REG2 cell.
RegRule MakeReg(const std::string& sub, const std::string& main) {
    RegRule r;
    r.rootKey = 0x80000002u;
    r.subKey = sub;
    r.valueName = "Path";
    r.iconFile = "icon.ico";
    r.iconIndex = 3;
    r.mainFile = main;
    r.arguments = "-x";
    return r;
}

// Writes rows of raw cells (RuleColumns() order) and loads them.
bool LoadCells(const std::vector<std::vector<std::string>>& rows, CSoftRuleTable& table,
               const ScratchDir& dir, std::vector<std::u16string> columns = RuleColumns()) {
    // A row may hold fewer cells than there are columns, which lets tests stop at the last cell
    // they care about. The result is that of Load, so malformed files can be tested as well.
    NxfWriter w(std::move(columns));
    for (const auto& r : rows) w.AddRow(r);
    const std::wstring path = dir.Make(L"rules.dat");
    WriteBytes(path, w.Build().bytes);
    return table.Load(path.c_str()) != FALSE;
}

}  // namespace

TEST(SoftRuleTable, DecodesEveryColumn) {
    SoftRule rule;
    rule.id = 42;
    rule.name = "\xB9\xC8\xB8\xE8";  // code page 936 bytes
    rule.osVer = 64 | 128;
    rule.osBit = 4;
    RegRule reg = MakeReg("SOFTWARE\\A", "a.exe");
    // Only the first registry rule gets second-half values. The other one shows that its defaults
    // come back empty and do not pick up those of its neighbour.
    reg.requiredFile = "req.dll";
    reg.versionRootKey = 0x80000001u;
    reg.versionSubKey = "SOFTWARE\\V";
    reg.versionValueName = "Ver";
    // The table passes "*NULL*" through as plain text, without turning it into an empty name.
    rule.regRules = {reg, MakeReg("SOFTWARE\\B", "*NULL*")};
    LinkRule link;
    link.linkPath = "Sub\\App.lnk";
    link.iconFile = "app.ico";
    link.iconIndex = 2;
    link.exeName = "app.exe";
    link.arguments = "/s";
    link.extra1 = "e1";
    link.extra2 = 9;
    rule.linkRules = {link};

    ScratchDir dir;
    CSoftRuleTable t;
    const std::wstring path = dir.Make(L"rules.dat");
    // The rule goes through the real writer, a file and Load, so this test fails if the writer and
    // the reader disagree on any field checked below.
    ASSERT_TRUE(WriteBytes(path, WriteRuleTable({rule}).bytes));
    ASSERT_TRUE(t.Load(path.c_str()));
    ASSERT_EQ(t.GetRuleCount(), 1u);
    const SoftRule& r = t.GetRule(0);
    EXPECT_EQ(r.id, 42u);
    EXPECT_EQ(r.name, rule.name);
    EXPECT_EQ(r.osVer, 192u);
    EXPECT_EQ(r.osBit, 4u);
    ASSERT_EQ(r.regRules.size(), 2u);
    EXPECT_EQ(r.regRules[0].rootKey, 0x80000002u);
    EXPECT_EQ(r.regRules[0].subKey, "SOFTWARE\\A");
    EXPECT_EQ(r.regRules[0].valueName, "Path");
    EXPECT_EQ(r.regRules[0].iconFile, "icon.ico");
    EXPECT_EQ(r.regRules[0].iconIndex, 3u);
    EXPECT_EQ(r.regRules[0].mainFile, "a.exe");
    EXPECT_EQ(r.regRules[0].arguments, "-x");
    EXPECT_EQ(r.regRules[0].requiredFile, "req.dll");
    EXPECT_EQ(r.regRules[0].versionRootKey, 0x80000001u);
    EXPECT_EQ(r.regRules[0].versionSubKey, "SOFTWARE\\V");
    EXPECT_EQ(r.regRules[0].versionValueName, "Ver");
    EXPECT_EQ(r.regRules[1].mainFile, "*NULL*");
    EXPECT_EQ(r.regRules[1].requiredFile, "");
    ASSERT_EQ(r.linkRules.size(), 1u);
    EXPECT_EQ(r.linkRules[0].linkPath, "Sub\\App.lnk");
    EXPECT_EQ(r.linkRules[0].iconFile, "app.ico");
    EXPECT_EQ(r.linkRules[0].iconIndex, 2u);
    EXPECT_EQ(r.linkRules[0].exeName, "app.exe");
    EXPECT_EQ(r.linkRules[0].arguments, "/s");
    EXPECT_EQ(r.linkRules[0].extra1, "e1");
    EXPECT_EQ(r.linkRules[0].extra2, 9u);
}

TEST(SoftRuleTable, NumberCellsMustBeFourBytes) {
    ScratchDir dir;
    CSoftRuleTable t;
    // Cells of two, three and five bytes all read as 0, not as a shortened or padded number: 07 00
    // does not become 7. The explicit lengths are needed because std::string would otherwise stop
    // at the first NUL byte.
    ASSERT_TRUE(LoadCells({{std::string("\x07\x00", 2), "A", std::string("\x40\x00\x00", 3),
                            std::string("\x04\x00\x00\x00\x00", 5)},
                           {EncodeU32Cell(8), std::string("no nul", 6), EncodeU32Cell(64)}},
                          t, dir));
    ASSERT_EQ(t.GetRuleCount(), 2u);
    EXPECT_EQ(t.GetRule(0).id, 0u);
    EXPECT_EQ(t.GetRule(0).osVer, 0u);
    EXPECT_EQ(t.GetRule(0).osBit, 0u);
    // A bad number cell costs only its own field; the name in the same row is still decoded.
    EXPECT_EQ(t.GetRule(0).name, "A");
    EXPECT_EQ(t.GetRule(1).id, 8u);
    // A text cell needs no terminating NUL; it then ends with the cell.
    EXPECT_EQ(t.GetRule(1).name, "no nul");
    EXPECT_EQ(t.GetRule(1).osVer, 64u);
}

TEST(SoftRuleTable, MissingColumnsLeaveFieldsEmpty) {
    ScratchDir dir;
    CSoftRuleTable t;
    // Names differ in case from the expected ones, so nothing but ID matches.
    ASSERT_TRUE(LoadCells({{EncodeU32Cell(5), "x", EncodeRegCell({MakeReg("K", "m.exe")})}}, t, dir,
                          {u"ID", u"Name", u"reg"}));
    // The row still counts although two of its three columns are unknown. Its registry cell is
    // well formed, so the empty list comes from the column name and not from the data.
    ASSERT_EQ(t.GetRuleCount(), 1u);
    EXPECT_EQ(t.GetRule(0).id, 5u);
    EXPECT_EQ(t.GetRule(0).name, "");
    EXPECT_TRUE(t.GetRule(0).regRules.empty());
}

TEST(SoftRuleTable, FindRowFirstRowWins) {
    ScratchDir dir;
    CSoftRuleTable t;
    ASSERT_TRUE(LoadCells(
        {{EncodeU32Cell(3), "a"}, {EncodeU32Cell(7), "first"}, {EncodeU32Cell(7), "second"}}, t,
        dir));
    // The result is a row index, not an id. Id 7 is in rows 1 and 2, and the lower index is
    // returned; an unknown id gives -1.
    EXPECT_EQ(t.FindRow(7), 1);
    EXPECT_EQ(t.FindRow(3), 0);
    EXPECT_EQ(t.FindRow(99), -1);
}

TEST(SoftRuleTable, SecondHalvesFillOnlyTheEntriesTheFirstMade) {
    // The two lists are of unequal length in both directions. One REG entry meets three REG2
    // entries, so r1 and r2 are dropped; two LINK entries meet one LINK2 entry, so the second link
    // keeps an empty extra1.
    std::vector<RegRule> regs = {MakeReg("K1", "a.exe")};
    std::vector<RegRule> reg2s(3);
    for (int i = 0; i < 3; ++i) reg2s[i].requiredFile = "r" + std::to_string(i);
    std::vector<LinkRule> links(2);
    links[0].linkPath = "one.lnk";
    links[1].linkPath = "two.lnk";
    std::vector<LinkRule> link2s(1);
    link2s[0].extra1 = "only";
    ScratchDir dir;
    CSoftRuleTable t;
    // The cells follow the column order id, name, Windows versions, bitness, REG, LINK, REG2,
    // LINK2. Empty strings keep the later cells in their places.
    ASSERT_TRUE(LoadCells({{EncodeU32Cell(1), "n", "", "", EncodeRegCell(regs),
                            EncodeLinkCell(links), EncodeReg2Cell(reg2s), EncodeLink2Cell(link2s)},
                           // No REG cell: REG2 alone makes entries with empty first halves.
                           {EncodeU32Cell(2), "n", "", "", "", "", EncodeReg2Cell(reg2s)}},
                          t, dir));
    const SoftRule& r = t.GetRule(0);
    ASSERT_EQ(r.regRules.size(), 1u);
    EXPECT_EQ(r.regRules[0].subKey, "K1");
    EXPECT_EQ(r.regRules[0].requiredFile, "r0");
    ASSERT_EQ(r.linkRules.size(), 2u);
    EXPECT_EQ(r.linkRules[0].extra1, "only");
    EXPECT_EQ(r.linkRules[1].linkPath, "two.lnk");
    EXPECT_EQ(r.linkRules[1].extra1, "");
    // Without first halves there is nothing to limit the second ones, so all three entries appear,
    // with empty subkeys.
    const SoftRule& r2 = t.GetRule(1);
    ASSERT_EQ(r2.regRules.size(), 3u);
    EXPECT_EQ(r2.regRules[2].requiredFile, "r2");
    EXPECT_EQ(r2.regRules[2].subKey, "");
}

TEST(SoftRuleTable, MalformedListCells) {
    // A text inside a list that claims more bytes than the cell holds stops
    // decoding there: earlier entries stay, the rest keep empty values.
    CellBuilder cut;
    // A link entry is path, icon file, icon index, exe name and arguments, and each text is a
    // four-byte length followed by its bytes.
    cut.U32(3).Text("one.lnk").Text("").U32(0).Text("").Text("");
    // The length claims 500 bytes, but only the seven of "two.lnk" follow.
    cut.U32(500).Raw("two.lnk");
    // A huge count in a small cell only yields what the cell can hold.
    CellBuilder huge;
    // Reserving entries by the stated count alone would ask for more than four billion of them,
    // while the cell holds one.
    huge.U32(0xFFFFFFFFu).Text("a.lnk").Text("").U32(0).Text("").Text("");
    // A text without NUL within its length ends at its length.
    CellBuilder noNul;
    // The length and bytes are written by hand to leave out the NUL. The reader has to stop after
    // three bytes, or the next text's length would run into the path.
    noNul.U32(1).U32(3).Raw("abc").Text("").U32(0).Text("").Text("");
    // Count 0, and cells shorter than a count.
    CellBuilder zero;
    // The count decides, so the complete entry behind a zero count is ignored.
    zero.U32(0).Text("x.lnk").Text("").U32(0).Text("").Text("");

    ScratchDir dir;
    CSoftRuleTable t;
    // The link list is the sixth column, hence the empty cells between the name and it.
    auto row = [](uint32_t id, const std::string& link) {
        return std::vector<std::string>{EncodeU32Cell(id), "n", "", "", "", link};
    };
    ASSERT_TRUE(LoadCells({row(1, cut.Bytes()), row(2, huge.Bytes()), row(3, noNul.Bytes()),
                           row(4, zero.Bytes()), row(5, std::string("\x01\x00\x00", 3))},
                          t, dir));
    // All five rows are there: a malformed list cell shortens its own list but does not remove the
    // row or stop the load.
    ASSERT_EQ(t.GetRuleCount(), 5u);
    const auto& cutLinks = t.GetRule(0).linkRules;
    ASSERT_EQ(cutLinks.size(), 2u);  // bounded by what the cell can hold, not 3
    EXPECT_EQ(cutLinks[0].linkPath, "one.lnk");
    // The entry was made before its path proved too long, so it exists with empty fields. Code
    // that walks linkRules has to expect an empty path.
    EXPECT_EQ(cutLinks[1].linkPath, "");
    ASSERT_EQ(t.GetRule(1).linkRules.size(), 1u);
    EXPECT_EQ(t.GetRule(1).linkRules[0].linkPath, "a.lnk");
    ASSERT_EQ(t.GetRule(2).linkRules.size(), 1u);
    EXPECT_EQ(t.GetRule(2).linkRules[0].linkPath, "abc");
    EXPECT_TRUE(t.GetRule(3).linkRules.empty());
    EXPECT_TRUE(t.GetRule(4).linkRules.empty());
}

TEST(SoftRuleTable, FailedLoadEmptiesTheRules) {
    ScratchDir dir;
    CSoftRuleTable t;
    // A good table is loaded first, so the zero count below can only come from the failed load
    // discarding it.
    ASSERT_TRUE(LoadCells({{EncodeU32Cell(1), "n"}}, t, dir));
    ASSERT_EQ(t.GetRuleCount(), 1u);
    const std::wstring path = dir.Make(L"bad.dat");
    WriteBytes(path, std::string("NXF\1garbage-garbage-garbage"));
    EXPECT_FALSE(t.Load(path.c_str()));
    EXPECT_EQ(t.GetRuleCount(), 0u);
    // The id lookup has to be emptied along with the rules, or it would return the index of a row
    // that no longer exists.
    EXPECT_EQ(t.FindRow(1), -1);
    EXPECT_FALSE(t.Load((dir.Path() + L"\\missing.dat").c_str()));
}

TEST(SoftRuleTable, ShippedTableLoads) {
    CSoftRuleTable t;
    ASSERT_TRUE(t.Load((ProgramDir() + L"ZQBase.dat").c_str()));
    ASSERT_GE(t.GetRuleCount(), 15u);
    std::set<uint32_t> ids;
    for (size_t i = 0; i < t.GetRuleCount(); ++i) {
        const SoftRule& r = t.GetRule(i);
        EXPECT_NE(r.id, 0u);
        // The second member of the result is false for an id seen before. FindRow returns only the
        // first row of an id, so it could never reach a duplicate.
        EXPECT_TRUE(ids.insert(r.id).second) << r.id;
        EXPECT_FALSE(r.name.empty()) << r.id;
        EXPECT_FALSE(r.regRules.empty() && r.linkRules.empty()) << r.id;
        // ReadRegistryData fails on an empty subkey, so a rule without one could not find
        // anything.
        for (const auto& reg : r.regRules) EXPECT_FALSE(reg.subKey.empty()) << r.id;
        for (const auto& link : r.linkRules) EXPECT_FALSE(link.linkPath.empty()) << r.id;
    }
    // Names are stored in code page 936: the QQ row's name is "腾讯QQ".
    int row = t.FindRow(4001);
    // The check has to come before the cast, because -1 as size_t would be a huge index.
    ASSERT_GE(row, 0);
    // The name is compared as bytes: two characters of two bytes each, then the ASCII letters QQ.
    EXPECT_EQ(t.GetRule(size_t(row)).name, "\xCC\xDA\xD1\xB6QQ");
}
