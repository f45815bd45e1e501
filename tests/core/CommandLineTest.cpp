/*
 * Feeds command line texts to CCommandLine and checks the switches it stores. A table covers the
 * splitting, and separate tests cover lookup, repeated parsing and the single shared instance.
 * Names and values come back in lower case, while GetText keeps the text as given.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "CommandLine.h"

namespace {
struct ParseCase {
    const wchar_t* text;
    // What Parse returns. A repeated name counts again here but is stored once: "/x=1 /X=2" gives
    // 2 with a single switch x, whose value is the later "2".
    int count;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> switches;
};

// A switch starts at a blank followed by a slash, so "/a=b c /d" keeps "b c" together and "/a=1
// /b=2" leaves one blank in "1 ". Only the first equals sign splits: "/path=C:\A=B" gives the
// value "c:\a=b".
const ParseCase kCases[] = {
    {L"/InstOk=5 /Start=CmdStart", 2, {{L"instok", L"5"}, {L"start", L"cmdstart"}}},
    {L"   /Start", 1, {{L"start", L""}}},
    {L"//start=a", 1, {{L"start", L"a"}}},
    {L"/a=b c /d", 2, {{L"a", L"b c"}, {L"d", L""}}},
    {L"/a=1  /b=2", 2, {{L"a", L"1 "}, {L"b", L"2"}}},
    {L"/x=1 /X=2", 2, {{L"x", L"2"}}},
    {L"/path=C:\\A=B /q", 2, {{L"path", L"c:\\a=b"}, {L"q", L""}}},
    {L"/from=autorun", 1, {{L"from", L"autorun"}}},
    {L"\"C:\\Prog\\Quenlow.exe\" /from=autorun",
     2,
     {{L"\"c:\\prog\\quenlow.exe\"", L""}, {L"from", L"autorun"}}},
    {L"/a /", 2, {{L"a", L""}, {L"", L""}}},
    {L" // /", 2, {{L"", L""}}},
};
}  // namespace

TEST(CommandLine, ParsesTheTableOfCases) {
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "text: " << c.text);
        CCommandLine cl;
        EXPECT_EQ(c.count, cl.Parse(c.text));
        EXPECT_EQ(c.switches.size(), cl.GetSwitchCount());
        for (const auto& sw : c.switches) {
            // HasSwitch is false for an empty name even when one is stored, so such entries are
            // checked by count and value only.
            EXPECT_TRUE(cl.HasSwitch(sw.first) || !*sw.first) << sw.first;
            EXPECT_EQ(std::wstring(sw.second), cl.GetValue(sw.first)) << sw.first;
        }
        EXPECT_EQ(std::wstring(c.text), cl.GetText());
    }
}

TEST(CommandLine, LooksUpNamesIgnoringCase) {
    CCommandLine cl;
    cl.Parse(L"/InstOk=5 /Start=CmdStart");
    EXPECT_TRUE(cl.HasSwitch(L"INSTOK"));
    EXPECT_EQ(L"cmdstart", cl.GetValue(L"START"));
    EXPECT_FALSE(cl.HasSwitch(L"missing"));
    EXPECT_EQ(L"", cl.GetValue(L"missing"));
    EXPECT_FALSE(cl.HasSwitch(L""));
    EXPECT_FALSE(cl.HasSwitch(nullptr));
    EXPECT_EQ(L"", cl.GetValue(nullptr));
}

TEST(CommandLine, EmptyOrBlankTextKeepsThePreviousSwitches) {
    CCommandLine cl;
    ASSERT_EQ(1, cl.Parse(L"/Start=CmdStart"));
    // None of these texts holds a switch, so Parse returns 0 and leaves both the switches and the
    // text of the earlier call in place.
    for (const wchar_t* text : {static_cast<const wchar_t*>(nullptr), L"", L"   ", L"  ///"}) {
        EXPECT_EQ(0, cl.Parse(text));
        EXPECT_EQ(L"cmdstart", cl.GetValue(L"start"));
        EXPECT_EQ(L"/Start=CmdStart", cl.GetText());
    }
}

TEST(CommandLine, NewTextReplacesAllSwitches) {
    CCommandLine cl;
    cl.Parse(L"/a=1 /b=2");
    cl.Parse(L"/c");
    EXPECT_FALSE(cl.HasSwitch(L"a"));
    EXPECT_TRUE(cl.HasSwitch(L"c"));
    EXPECT_EQ(1u, cl.GetSwitchCount());
}

TEST(CommandLine, GetInstanceIsOneObject) {
    EXPECT_EQ(&CCommandLine::GetInstance(), &CCommandLine::GetInstance());
}
