/*
 * Checks which link addresses may be opened, with a recording function installed in place of the
 * real launcher so that nothing is started. An address first passes the check and then reaches
 * whichever launcher is installed, and the static control's setter replaces that same launcher.
 * The launcher is process-wide state, so each test puts the previous one back before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statictext/LinkOpener.h"
#include "statictext/XStatic.h"

namespace {

// The launcher is a plain function pointer and cannot capture anything, so the record has to be a
// global. Tests clear it before relying on its contents.
std::vector<std::wstring> g_launched;
void RecordLaunch(const std::wstring& address) {
    g_launched.push_back(address);
}

// Replaces control and non-ASCII characters with a question mark, so that an embedded null or line
// break cannot garble the trace of a failing case.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += (c >= 0x20 && c < 0x7F) ? char(c) : '?';
    return out;
}

}  // namespace

// Every address goes through the real check; only what passes reaches the
// launcher that stands in for ShellExecuteW.
TEST(LinkOpener, OnlyWebAddressesReachTheLauncher) {
    // The entry with an embedded null gives its length, 16, explicitly. Built from the bare
    // literal, the string would end at the null after 14 characters and become an address that
    // passes.
    struct {
        std::wstring address;
        bool opens;
    } cases[] = {
        {L"http://q.test/help", true},
        {L"https://q.test/a?b=c&d=e#f", true},
        {L"HTTP://x", true},
        {L"HtTpS://x", true},
        {L"http://x y", true},  // spaces stay inside the one argument
        {L"C:\\x.exe", false},
        {L"file:///c:/x", false},
        {L"FILE:///c:/windows/system32/cmd.exe", false},
        {L"calc", false},
        {L"cmd.exe /c calc", false},
        {L"\\\\host\\share", false},
        {L"//host/share", false},
        {L"mailto:a@q.test", false},
        {L"javascript:alert(1)", false},
        {L"ftp://q.test/", false},
        {L"http:q.test", false},
        {L"http:/q.test", false},
        {L"http://", false},
        {L"https://", false},
        {L" http://q.test/", false},
        {L"httpx://q.test/", false},
        {L"", false},
        {L"http://q.test/\"", false},
        {L"https://q.test/\" --new-arg", false},
        {L"http://q.test/\r\nx", false},
        {L"http://q.test/\tx", false},
        {std::wstring(L"http://q.test/\0x", 16), false},
        {L"http://q.test/\x7Fx", false},
        {L"http://q.test/\x85x", false},
    };
    const LinkLauncher old = SetLinkLauncher(&RecordLaunch);
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.address));
        g_launched.clear();
        // The check is asked on its own and again through the opener, so the two cannot drift
        // apart. The record then shows one launch with the address unchanged, or none.
        EXPECT_EQ(c.opens, IsOpenableLinkAddress(c.address));
        EXPECT_EQ(c.opens, OpenLinkAddress(c.address));
        if (c.opens)
            EXPECT_EQ(std::vector<std::wstring>{c.address}, g_launched);
        else
            EXPECT_TRUE(g_launched.empty());
    }
    SetLinkLauncher(old);
}

// The static's seam replaces only the launcher: the check stays in front.
TEST(LinkOpener, TheStaticsSeamKeepsTheCheck) {
    const CXStatic::LinkOpener old = CXStatic::SetLinkOpener(&RecordLaunch);
    g_launched.clear();
    EXPECT_FALSE(OpenLinkAddress(L"calc"));
    EXPECT_TRUE(OpenLinkAddress(L"https://q.test/"));
    EXPECT_EQ(std::vector<std::wstring>{L"https://q.test/"}, g_launched);
    // The setter returns the launcher it replaces, which is how the test sees what was installed.
    // Passing null selects the default, so the following call returns something other than the
    // recorder while restoring the old one.
    EXPECT_EQ(&RecordLaunch, CXStatic::SetLinkOpener(nullptr));
    EXPECT_NE(&RecordLaunch, CXStatic::SetLinkOpener(old));  // null gave the default back
}
