// The web tabs' and the forum's addresses: https on the configured hosts.
#include <gtest/gtest.h>

#include "web/WebAddresses.h"

// Tabs without a page yield an empty string, and a negative number is handled like one past the
// end.
TEST(WebAddresses, TabsTwoToFiveHaveTheirPagesAndNoOtherTabHasOne) {
    struct Case {
        int data;
        const wchar_t* address;
    } cases[] = {
        {2, L"https://pages.quenlow.invalid/game.html"},
        {3, L"https://pages.quenlow.invalid/video.html"},
        {4, L"https://pages.quenlow.invalid/news.html"},
        {5, L"https://pages.quenlow.invalid/suggest.html"},
        {0, L""},
        {1, L""},
        {6, L""},
        {-2, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(GetWebTabAddress(c.data), c.address) << c.data;
}

// The path is appended straight to the host name. Without the leading slash, "@evil.invalid/"
// would turn the configured host into user information, and ".evil.invalid/" would lengthen the
// host name, so both would lead to another host.
TEST(WebAddresses, OnlyPathsFromTheRootMakeAnAddress) {
    EXPECT_EQ(BuildWebPageAddress(L"/a.html"), L"https://pages.quenlow.invalid/a.html");
    EXPECT_EQ(BuildWebPageAddress(nullptr), L"");
    EXPECT_EQ(BuildWebPageAddress(L""), L"");
    EXPECT_EQ(BuildWebPageAddress(L"@evil.invalid/"), L"");
    EXPECT_EQ(BuildWebPageAddress(L".evil.invalid/"), L"");
}

TEST(WebAddresses, TheFeedbackForumIsOnItsOwnHost) {
    EXPECT_EQ(GetFeedbackForumAddress(), L"https://forum.quenlow.invalid/forum-164-1.html");
}
