// The readable rule source that the build turns into ZQBase.dat.
#include <gtest/gtest.h>

#include "writer/RuleSource.h"

TEST(RuleSource, ParsesBlocksAndAttachesSecondHalves) {
    // A [id] line opens a block, and the reg and link lines below it append to that rule. A reg2
    // line fills the remaining fields of the reg before it. Root keys may be short names, full
    // names or decimal numbers: 2147483650 is 0x80000002, HKEY_LOCAL_MACHINE.
    RuleSourceResult r = ParseRuleSource(
        "# comment\n"
        "[12]\n"
        "name = App\n"
        "osver = 0x60\n"
        "reg = HKCU | Software\\A | Path | a.ico | 2 | a.exe | -q\n"
        "reg2 = a.dll | HKEY_LOCAL_MACHINE | Software\\V | Ver\n"
        "reg = 2147483650 | Software\\B | Dir\n"
        "link = Sub\\A.lnk | | 0 | a.exe |\n"
        "[13]\n"
        "link = B.lnk\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.rules.size(), 2u);
    const SoftRule& a = r.rules[0];
    EXPECT_EQ(a.id, 12u);
    EXPECT_EQ(a.osVer, 0x60u);
    ASSERT_EQ(a.regRules.size(), 2u);
    EXPECT_EQ(a.regRules[0].rootKey, 0x80000001u);
    EXPECT_EQ(a.regRules[0].iconIndex, 2u);
    EXPECT_EQ(a.regRules[0].arguments, "-q");
    EXPECT_EQ(a.regRules[0].requiredFile, "a.dll");
    EXPECT_EQ(a.regRules[0].versionRootKey, 0x80000002u);
    EXPECT_EQ(a.regRules[1].rootKey, 0x80000002u);
    // The second reg line stops after three fields, and the ones it omits stay empty.
    EXPECT_EQ(a.regRules[1].mainFile, "");
    EXPECT_EQ(a.linkRules[0].linkPath, "Sub\\A.lnk");
    EXPECT_EQ(r.rules[1].linkRules[0].linkPath, "B.lnk");
}

TEST(RuleSource, ReportsTheLineOfAnError) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"name = x\n", "line 1: a value before the first [id]"},
        {"[1]\nreg2 = a | | |\n", "line 2: reg2 must follow its reg"},
        {"[1]\nreg = HKXX | k | v\n", "line 2: bad root key"},
        {"[1]\nlink = a | b | c | d | e | f\n", "line 2: more than 5 fields"},
        {"[0]\n", "line 1: expected [id] with a non-zero number"},
        {"[1]\n\ncolour = red\n", "line 3: unknown key 'colour'"},
    };
    for (const auto& c : cases) {
        RuleSourceResult r = ParseRuleSource(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_TRUE(r.rules.empty());
    }
}
