// The add-program dialog's request as the platform gets it.
#include <gtest/gtest.h>

#include "logic/AddProgramDialog.h"
#include "logic/LogicServices.h"

namespace {

// The request that AskForProgramFile builds is caught by a recorder put in the logic services'
// openFileName slot, so no dialog appears. The test calls the function first and then reads the
// recorded struct, the filter text and the returned path.
OPENFILENAMEW g_seen;
std::wstring g_filter;
const wchar_t* g_answer = nullptr;

BOOL WINAPI RecordDialog(OPENFILENAMEW* dialog) {
    g_seen = *dialog;
    // The filter is a run of zero-ended strings closed by an empty one. It is copied out during
    // the call, because the struct copy keeps only the pointer.
    for (const wchar_t* p = dialog->lpstrFilter; *p; p += wcslen(p) + 1)
        g_filter += p + std::wstring(L"|");
    if (!g_answer) return FALSE;
    wcsncpy(dialog->lpstrFile, g_answer, dialog->nMaxFile);
    return TRUE;
}

class AddProgramDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetAppLogicServices().openFileName = &RecordDialog;
        g_filter.clear();
        g_answer = nullptr;
    }
    void TearDown() override { GetAppLogicServices() = DefaultAppLogicServices(); }
};

TEST_F(AddProgramDialogTest, AsksForAnyFileWithAHookThatChangesNothing) {
    HWND owner = reinterpret_cast<HWND>(0x4242);
    g_answer = L"C:\\Tools\\run.lnk";
    EXPECT_EQ(L"C:\\Tools\\run.lnk", AskForProgramFile(owner));
    EXPECT_EQ(sizeof(OPENFILENAMEW), g_seen.lStructSize);
    EXPECT_EQ(owner, g_seen.hwndOwner);
    EXPECT_EQ(0x981024u, g_seen.Flags);
    EXPECT_TRUE(g_seen.Flags & OFN_ENABLEHOOK);
    // With this flag the dialog returns the .lnk itself, not its target.
    EXPECT_TRUE(g_seen.Flags & OFN_NODEREFERENCELINKS);
    EXPECT_EQ(260u, g_seen.nMaxFile);
    EXPECT_EQ(L"文件类型(*.*)|*.*|", g_filter);
    ASSERT_NE(nullptr, g_seen.lpfnHook);
    // Zero from the hook leaves the message to the dialog's own handling.
    EXPECT_EQ(0u, g_seen.lpfnHook(nullptr, WM_INITDIALOG, 0, 0));
    EXPECT_EQ(0u, g_seen.lpfnHook(nullptr, WM_NOTIFY, 0, 0));
}

TEST_F(AddProgramDialogTest, CancelGivesNoPath) {
    // SetUp left g_answer null, so the recorder reports a cancel.
    EXPECT_EQ(L"", AskForProgramFile(nullptr));
}

}  // namespace
