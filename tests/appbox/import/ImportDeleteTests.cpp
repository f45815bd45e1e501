// The import: every ticked shortcut goes to the app manager once, the app
// page is told once, and the shortcut files go 300 ms later (or when the
// window closes first), but only those the app list now holds without
// needing the file.
#include "ImportFixture.h"

using namespace importtest;

namespace {

class ImportDelete : public ImportWindowTest {
protected:
    void Timer() { SendMessageW(m_hwnd, WM_TIMER, CImportIconWnd::kDeleteTimer, 0); }
    bool Exists(const std::wstring& path) const { return FileExists(path); }
};

}  // namespace

TEST_F(ImportDelete, OnlyShortcutsTheListHoldsWithoutTheFileGoAtTheTimer) {
    const std::wstring editor = Program(L"Editor.exe");
    const std::wstring viewer = Program(L"Viewer.exe", L"regedit.exe");
    struct Row {
        const char* what;
        std::wstring lnk;
        bool deleted;
    };
    std::vector<Row> rows = {
        {"imported and listed", Link(m_common, L"Listed", editor), true},
        {"imported from the user's desktop", Link(m_user, L"Viewer", viewer), true},
        {"refused by the manager", Link(m_user, L"Refused", editor), false},
        {"the item keeps the shortcut as its path", Link(m_user, L"KeepsLink", editor), false},
        {"ticked only after the import", Link(m_user, L"LateTick", editor), false},
        {"unticked after the import", Link(m_user, L"LateUntick", editor), false},
        {"read-only", Link(m_user, L"ReadOnly", viewer), false},
    };
    const std::wstring readOnly = m_user.File(L"ReadOnly.lnk");
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    m_fake.refusePaths = {m_user.File(L"Refused.lnk")};
    m_fake.keepPathAsItem = {m_user.File(L"KeepsLink.lnk")};
    RefreshCounter refresh;
    ASSERT_NE(nullptr, OpenWindow());
    ASSERT_EQ(rows.size(), Tiles().size());
    Click(Tile(L"LateTick"));

    Click(m_wnd->GetImportButton());
    EXPECT_EQ(1, refresh.count);
    // Saved once, after the last shortcut went to the manager.
    ASSERT_EQ(1, m_fake.CountCalls(L"Save"));
    EXPECT_EQ(L"Save", m_fake.calls.back());
    // The unticked one is not offered to the manager.
    EXPECT_EQ(rows.size() - 1, static_cast<size_t>(m_fake.CountCalls(L"AddPath ")));
    EXPECT_EQ(0, m_fake.CountCalls(L"AddPath " + m_user.File(L"LateTick.lnk")));
    // The completion look replaces the choice.
    EXPECT_FALSE(Part(L"InfoBar")->IsOwnVisible());
    EXPECT_FALSE(Part(L"BottomBar")->IsOwnVisible());
    EXPECT_TRUE(Part(L"TipsBar")->IsOwnVisible());
    EXPECT_TRUE(Part(L"BottomBar2")->IsOwnVisible());

    Click(Tile(L"LateTick"));
    Click(Tile(L"LateUntick"));
    // Nothing goes before the timer.
    for (const Row& row : rows) EXPECT_TRUE(Exists(row.lnk)) << row.what;
    Timer();
    for (const Row& row : rows) EXPECT_EQ(!row.deleted, Exists(row.lnk)) << row.what;
    EXPECT_FALSE(m_wnd->IsDeletePending());

    // A second import button click or timer changes nothing.
    Click(m_wnd->GetImportButton());
    Timer();
    EXPECT_EQ(1, refresh.count);
    EXPECT_EQ(rows.size() - 1, static_cast<size_t>(m_fake.CountCalls(L"AddPath ")));
    EXPECT_TRUE(Exists(readOnly));
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ImportDelete, ItemsInFoldersAndEarlierItemsAreLookedAtToo) {
    const std::wstring editor = Program(L"Editor.exe");
    const std::wstring viewer = Program(L"Viewer.exe", L"regedit.exe");
    const std::wstring inFolder = Link(m_user, L"InFolder", editor);
    const std::wstring runsLink = Link(m_user, L"RunsLink", viewer);
    // The manager takes both, but an item in a folder starts the second
    // shortcut file itself: it must stay.
    m_fake.AddFolderItem(50, L"Tools");
    m_fake.AddProgram(51, L"Old copy", 50)->m_path = runsLink;
    ASSERT_NE(nullptr, OpenWindow());
    Click(m_wnd->GetImportButton());
    // The imported item of the first one is moved into the folder.
    ASSERT_EQ(2u, m_fake.addedByPath.size());
    for (DWORD id : m_fake.addedByPath)
        if (lstrcmpiW(m_fake.Item(id)->m_path.c_str(), editor.c_str()) == 0)
            m_fake.AddToFolder(50, id);
    ASSERT_EQ(2, m_fake.Item(50)->GetCount());
    Timer();
    EXPECT_FALSE(Exists(inFolder));
    EXPECT_TRUE(Exists(runsLink));
}

TEST_F(ImportDelete, ClosingBeforeTheTimerDeletesFirst) {
    const std::wstring editor = Program(L"Editor.exe");
    const std::wstring done = Link(m_user, L"Done", editor);
    ASSERT_NE(nullptr, OpenWindow());
    Click(m_wnd->GetImportButton());
    ASSERT_TRUE(Exists(done));
    Click(Part(L"BtnComplete"));
    EXPECT_FALSE(Exists(done));
    EXPECT_EQ(CImportIconWnd::kOk, m_wnd->GetModalResult());
    EXPECT_TRUE(m_wnd->IsModalEnded());

    // A window destroyed another way before its timer deletes too.
    const std::wstring gone = Link(m_user, L"Gone", editor);
    ASSERT_NE(nullptr, OpenWindow());
    Click(m_wnd->GetImportButton());
    ASSERT_TRUE(Exists(gone));
    DestroyWindow(m_hwnd);
    EXPECT_FALSE(Exists(gone));
}

TEST_F(ImportDelete, CloseCancelAndAMissingManagerImportNothing) {
    const std::wstring editor = Program(L"Editor.exe");
    const std::wstring lnk = Link(m_user, L"Stays", editor);
    RefreshCounter refresh;
    for (const wchar_t* button : {L"BtnClose", L"BtnCancel"}) {
        SCOPED_TRACE(std::string(button, button + wcslen(button)));
        ASSERT_NE(nullptr, OpenWindow());
        Click(Part(button));
        EXPECT_TRUE(m_wnd->IsModalEnded());
        EXPECT_EQ(CImportIconWnd::kCancelled, m_wnd->GetModalResult());
    }
    EXPECT_EQ(0, m_fake.CountCalls(L"AddPath"));
    EXPECT_EQ(0, refresh.count);
    EXPECT_EQ(0, m_fake.CountCalls(L"Save"));

    GetAppLogicServices().appManager = [] { return static_cast<IAppManager*>(nullptr); };
    ASSERT_NE(nullptr, OpenWindow());
    // Without a manager the button stays as the skin has it, and does nothing.
    EXPECT_EQ(E_FAIL, m_wnd->ImportChecked());
    Click(m_wnd->GetImportButton());
    SendMessageW(m_hwnd, WM_TIMER, CImportIconWnd::kDeleteTimer, 0);
    CloseWindow();
    EXPECT_TRUE(Exists(lnk));
    EXPECT_EQ(0, refresh.count);
    EXPECT_FALSE(m_wnd);
}

TEST_F(ImportDelete, TheWindowHoldsTheManagerWhileItIsOpen) {
    Link(m_user, L"One", Program(L"Editor.exe"));
    const long before = m_fake.GetRefCount();
    ASSERT_NE(nullptr, OpenWindow());
    EXPECT_EQ(before + 1, m_fake.GetRefCount());
    CloseWindow();
    EXPECT_EQ(before, m_fake.GetRefCount());
}
