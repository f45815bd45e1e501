// The live-install dialog as a creator would make it in code: its texts
// given first, its look from the default skin's description.
#include <windows.h>

#include <string>

#include "PopupTestSupport.h"
#include "controls/XProgressCtrl.h"
#include "modal/ModalWindows.h"
#include "popups/LiveInstallDlg.h"
#include "statictext/XStatic.h"

using namespace popuptest;

namespace {

class LiveInstallDialog : public ::testing::Test {
public:
    void SetUp() override {
        OpenPackages();
        SetCursorPos(5, 5);
        dialog = new CLiveInstallDlg;
        dialog->AddRef();
    }
    void TearDown() override {
        if (dialog->m_hWnd) DestroyWindow(dialog->m_hWnd);
        dialog->Release();
        paneltest::Pump();
    }
    // Made somewhere at some size, not topmost: the dialog sets both.
    HWND Make() {
        const RECT rc = {40, 60, 90, 90};
        hwnd = dialog->Create(nullptr, &rc, nullptr, WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW);
        return hwnd;
    }
    int RunWith(std::vector<ModalRun::Step> steps) {
        ModalRun run(dialog, L"ZQLiveInstallDlg", std::move(steps));
        const int result = run.Run();
        EXPECT_FALSE(run.watchdogFired);
        return result;
    }
    CLiveInstallDlg* dialog = nullptr;
    HWND hwnd = nullptr;
};

// The description lays the window out when it is made: its parts bound, the
// creator's texts shown, topmost where it stands at the described size.
TEST_F(LiveInstallDialog, MadeWithItsCreatorsTextsTopmostAtItsDescribedSize) {
    dialog->SetTexts({L"Installing Editor", L"Editor is being set up. This takes a minute."});
    ASSERT_NE(nullptr, Make());
    EXPECT_EQ(L"ZQLiveInstallDlg", ClassOf(hwnd));
    ASSERT_NE(nullptr, dialog->GetTitle());
    ASSERT_NE(nullptr, dialog->GetContent());
    EXPECT_NE(nullptr, dialog->GetBtnClose());
    ASSERT_NE(nullptr, dialog->GetProgCtrl());
    EXPECT_EQ(L"Installing Editor", dialog->GetTitle()->Text());
    EXPECT_EQ(L"Editor is being set up. This takes a minute.", dialog->GetContent()->Text());
    EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    const RECT rc = WindowRect(hwnd);
    EXPECT_EQ(40, rc.left);
    EXPECT_EQ(60, rc.top);
    EXPECT_EQ(380, rc.right - rc.left);
    EXPECT_EQ(176, rc.bottom - rc.top);
    EXPECT_FLOAT_EQ(0.0f, dialog->GetProgCtrl()->GetPos());
}

// Made at exactly the described size there is no WM_SIZE: the new tree
// still takes the whole client area.
TEST_F(LiveInstallDialog, MadeAtItsDescribedSizeItsTreeFillsIt) {
    const RECT rc = {40, 60, 420, 236};
    hwnd = dialog->Create(nullptr, &rc, nullptr, WS_POPUP, 0x80088);
    ASSERT_NE(nullptr, hwnd);
    ASSERT_NE(nullptr, dialog->GetRootFrame());
    const RECT root = dialog->GetRootFrame()->GetRect();
    const RECT client = {0, 0, 380, 176};
    EXPECT_TRUE(EqualRect(&client, &root));
    EXPECT_GT(dialog->GetContent()->GetRect().bottom - dialog->GetContent()->GetRect().top, 0);
    EXPECT_GT(dialog->GetProgCtrl()->GetRect().right, dialog->GetProgCtrl()->GetRect().left);
}

TEST_F(LiveInstallDialog, WithoutTextsFromItsCreatorBothAreEmpty) {
    ASSERT_NE(nullptr, Make());
    EXPECT_EQ(L"", dialog->GetTitle()->Text());
    EXPECT_EQ(L"", dialog->GetContent()->Text());
}

// WM_COPYDATA from another process is answered 0 and changes nothing.
TEST_F(LiveInstallDialog, CopyDataFromAnotherProcessIsAnswered0) {
    dialog->SetTexts({L"Title", L"Content"});
    ASSERT_NE(nullptr, Make());
    const std::wstring command = L"\"" + WindowsPath(QL_COPYDATA_SENDER_EXE) + L"\" " +
                                 std::to_wstring(reinterpret_cast<INT_PTR>(hwnd));
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::wstring line = command;
    ASSERT_TRUE(
        CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    // The send is served while this thread waits for the sender.
    const DWORD start = GetTickCount();
    while (MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 1000, QS_SENDMESSAGE) !=
               WAIT_OBJECT_0 &&
           GetTickCount() - start < 20000) {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    DWORD code = 12345;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_EQ(0u, code);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(L"Title", dialog->GetTitle()->Text());
    EXPECT_EQ(L"Content", dialog->GetContent()->Text());
}

// Its close button, Alt+F4 and a close from outside end the run with 2, and
// the window's destruction still runs the host's clean-up (the tree let go).
TEST_F(LiveInstallDialog, EveryCloseGivesTwoAndTheHostCleansUp) {
    struct Case {
        const char* what;
        std::function<void(LiveInstallDialog*)> close;
    } cases[] = {
        {"BtnClose", [](LiveInstallDialog* t) { ClickFrame(t->dialog->GetBtnClose()); }},
        {"Alt+F4", [](LiveInstallDialog* t) { PostMessageW(t->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"WM_CLOSE", [](LiveInstallDialog* t) { PostMessageW(t->hwnd, WM_CLOSE, 0, 0); }},
        {"destroyed", [](LiveInstallDialog* t) { DestroyWindow(t->hwnd); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (hwnd) {
            dialog->Release();
            dialog = new CLiveInstallDlg;
            dialog->AddRef();
        }
        ASSERT_NE(nullptr, Make());
        int openDuring = -1;
        EXPECT_EQ(2, RunWith({[&] { openDuring = IsModalWindowOpen(); }, [&] { c.close(this); }}));
        EXPECT_EQ(1, openDuring);
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(nullptr, dialog->GetRootFrame());
    }
}

}  // namespace
