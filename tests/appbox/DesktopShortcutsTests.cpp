/*
 * Checks when the import of desktop links is offered: HasDesktopShortcuts must answer TRUE once
 * three .lnk files lie on the common and the user desktop taken together. The fixture hooks
 * FakeFolders in through SetDesktopFoldersFn. That plain function reads its folders from
 * g_desktops, so the pointer has to be valid whenever the count runs with this hook. TearDown puts
 * the former hook back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestFolder.h"
#include "desktop/DesktopShortcuts.h"

namespace {

// Two desktops of the test's own, so nothing is counted on the prefix's.
struct FakeDesktops {
    TestFolder common{L"common"};
    TestFolder user{L"user"};
};
FakeDesktops* g_desktops = nullptr;

DesktopFolders FakeFolders() {
    return DesktopFolders{g_desktops->common.Path(), g_desktops->user.Path()};
}

class DesktopShortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        g_desktops = &m_desktops;
        m_old = SetDesktopFoldersFn(&FakeFolders);
    }
    void TearDown() override {
        SetDesktopFoldersFn(m_old);
        g_desktops = nullptr;
    }
    void Put(const TestFolder& folder, const std::vector<std::wstring>& names) {
        for (const auto& name : names) ASSERT_TRUE(WriteTextFile(folder.File(name), "x"));
    }
    FakeDesktops m_desktops;
    DesktopFoldersFn m_old = nullptr;
};

TEST_F(DesktopShortcuts, ThreeLinksOnTheTwoDesktopsOfferTheImport) {
    struct Row {
        const char* what;
        std::vector<std::wstring> common;
        std::vector<std::wstring> user;
        BOOL expected;
    };
    const Row rows[] = {
        {"none at all", {}, {}, FALSE},
        {"two in all", {L"a.lnk"}, {L"b.lnk"}, FALSE},
        {"two user and one common", {L"c.lnk"}, {L"a.lnk", L"b.lnk"}, TRUE},
        {"three on the common desktop", {L"a.lnk", L"b.lnk", L"c.lnk"}, {}, TRUE},
        {"other files do not count", {L"a.exe", L"b.url"}, {L"c.lnk", L"d.txt", L"e.lnk"}, FALSE},
        {"extension in capitals", {L"A.LNK"}, {L"b.Lnk", L"c.lnk"}, TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Fresh folders for each row, since links left by an earlier row would raise the count.
        FakeDesktops desktops;
        g_desktops = &desktops;
        Put(desktops.common, row.common);
        Put(desktops.user, row.user);
        EXPECT_EQ(row.expected, HasDesktopShortcuts());
        // Back to the fixture's folders before this row's own are destroyed.
        g_desktops = &m_desktops;
    }
}

TEST_F(DesktopShortcuts, MissingFoldersCountNothing) {
    // The hook below does not read g_desktops. One of its folders does not exist and the other
    // name is empty; both must count as zero.
    g_desktops = nullptr;
    SetDesktopFoldersFn([] { return DesktopFolders{L"C:\\no\\such\\desktop", L""}; });
    EXPECT_EQ(FALSE, HasDesktopShortcuts());
}

TEST_F(DesktopShortcuts, TheRealFoldersComeBackWhenTheSeamIsCleared) {
    // A null hook selects the real folders, which must not be the fixture's.
    SetDesktopFoldersFn(nullptr);
    const DesktopFolders real = GetDesktopFolders();
    EXPECT_FALSE(real.user.empty());
    EXPECT_NE(real.user, m_desktops.user.Path());
}

}  // namespace
