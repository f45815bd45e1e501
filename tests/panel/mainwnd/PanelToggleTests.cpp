// The panel's toggle from "OnMainWnd" (0 the button, 1 the panel hotkey, 2
// the web-tab hotkey), its gates (the file dialog, a visible modal pop-up of
// this process) and hiding: on "OnAllHide", the keyboard close, WM_CLOSE and
// another program coming to the front; never the button.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "FakeInnerWnd.h"
#include "PanelFixture.h"
#include "TestFolder.h"
#include "AppPathsScope.h"
#include "controls/XTabCtrl.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"

using namespace paneltest;

namespace {

// A window of the class, of this process, shown without taking the
// activation or hidden.
class ClassWindow {
public:
    ClassWindow(const wchar_t* className, bool visible) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = className;
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, className, L"", WS_POPUP, 10, 10, 30, 30, nullptr,
                               nullptr, wc.hInstance, nullptr);
        if (visible) ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    }
    ~ClassWindow() { DestroyWindow(hwnd); }
    ClassWindow(const ClassWindow&) = delete;
    ClassWindow& operator=(const ClassWindow&) = delete;
    HWND hwnd;
};

// Another program with a visible window of the class (the modal-window
// helper); ended with the object.
class OtherProgram {
public:
    OtherProgram(const wchar_t* className, bool activates) : m_class(className) {
        const std::wstring eventName = UniqueName(L"otherready");
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        std::wstring cmd = L"\"" + BuildPath(QL_MODALHELPER_EXE) + L"\" " + className + L" " +
                           eventName + (activates ? L"" : L" noactivate");
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        if (CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                           &m_process)) {
            HANDLE waits[] = {ready, m_process.hProcess};
            m_ready = WaitForMultipleObjects(2, waits, FALSE, 20000) == WAIT_OBJECT_0;
        }
        CloseHandle(ready);
    }
    ~OtherProgram() {
        if (!m_process.hProcess) return;
        PostThreadMessageW(m_process.dwThreadId, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(m_process.hProcess, 5000) != WAIT_OBJECT_0)
            TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }
    bool ready() const { return m_ready; }
    HWND Window() const {
        HWND hwnd = nullptr;
        while ((hwnd = FindWindowExW(nullptr, hwnd, m_class.c_str(), nullptr))) {
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid == m_process.dwProcessId) return hwnd;
        }
        return nullptr;
    }

private:
    std::wstring m_class;
    PROCESS_INFORMATION m_process = {};
    bool m_ready = false;
};

// A hidden window of a modal class made after a visible one, so that it is
// the first that a lookup by class finds.
struct HiddenAboveShown {
    ClassWindow shown{L"ZQSettingWnd", true};
    ClassWindow hidden{L"ZQSettingWnd", false};
};

void Toggle(int which) {
    FireGeneralNotify(L"OnMainWnd", which);
    Pump();
}

}  // namespace

TEST(PanelToggle, OnMainWndTable) {
    struct Case {
        bool visible;
        int selected;  // the selected tab's data before
        int which;
        bool visibleAfter;
        int selectedAfter;
    };
    const Case cases[] = {
        // The button (0) toggles whatever tab is selected.
        {false, 1, 0, true, 1},
        {false, 3, 0, true, 3},
        {true, 1, 0, false, 1},
        {true, 3, 0, false, 3},
        // The hotkeys open their tab; on the visible panel another tab is
        // switched to and the panel stays, its own tab hides the panel.
        {false, 3, 1, true, 1},
        {false, 1, 2, true, 2},
        {true, 3, 1, true, 1},
        {true, 1, 2, true, 2},
        {true, 1, 1, false, 1},
        {true, 2, 2, false, 2},
        // Any other value toggles like the button.
        {false, 4, 7, true, 4},
        {true, 4, 7, false, 4},
    };
    TestPageCreators creators({1, 2, 3, 4});
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    FakeInnerWnd folder(L"ZQFloderWnd");
    for (const Case& c : cases) {
        f.panel->GetTabCtrl()->SelectItemByData(c.selected);
        if (c.visible) {
            f.panel->Show();
        } else {
            f.panel->Hide();
        }
        Pump();
        ASSERT_EQ(c.visible, f.PanelVisible());
        folder.visible = true;
        folder.hides = 0;

        Toggle(c.which);
        const std::string row = std::to_string(c.visible) + "/" + std::to_string(c.selected) + "/" +
                                std::to_string(c.which);
        EXPECT_EQ(c.visibleAfter, f.PanelVisible()) << row;
        EXPECT_EQ(c.selectedAfter, f.SelectedData()) << row;
        EXPECT_TRUE(IsWindowVisible(f.button->GetHWnd())) << row << ": the button stays";
        if (c.visible && !c.visibleAfter) {
            EXPECT_EQ(1, folder.hides) << row << ": every managed window hides with the panel";
        }
        // The shown page is the selected tab's.
        ASSERT_NE(nullptr, f.panel->GetCurrentPage()) << row;
        EXPECT_EQ(c.selectedAfter, static_cast<TestPage*>(f.panel->GetCurrentPage())->kind) << row;
    }
}

// Showing: placed, shown, told "OnMsgShow", in front; hiding: told
// "OnSetEdit" 0, the pages told "OnMainWndHide"; each only once.
TEST(PanelToggle, ShowAndHideAnswerOnlyOnce) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    NotifyCounter msgShow(L"OnMsgShow");
    NotifyCounter setEdit(L"OnSetEdit", true);
    EXPECT_EQ(1, f.panel->Show());
    EXPECT_EQ(0, f.panel->Show());
    Pump();
    EXPECT_TRUE(f.PanelVisible());
    EXPECT_EQ(f.PanelHwnd(), GetForegroundWindow());
    EXPECT_EQ(std::vector<int>{static_cast<int>(reinterpret_cast<INT_PTR>(f.PanelHwnd()))},
              msgShow.values);
    EXPECT_TRUE(setEdit.values.empty());
    EXPECT_EQ(1, f.panel->Hide());
    EXPECT_EQ(0, f.panel->Hide());
    EXPECT_FALSE(f.PanelVisible());
    EXPECT_EQ(std::vector<int>{0}, setEdit.values);
}

TEST(PanelToggle, AllHideAndTheKeyboardCloseAndWmCloseHideEverythingButTheButton) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    FakeInnerWnd folder(L"ZQFloderWnd");
    struct Way {
        const char* what;
        std::function<void()> hide;
    };
    const Way ways[] = {
        {"OnAllHide", [] { FireGeneralNotify(L"OnAllHide", 0); }},
        {"Alt+F4", [&] { SendMessageW(f.PanelHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"WM_CLOSE", [&] { SendMessageW(f.PanelHwnd(), WM_CLOSE, 0, 0); }},
        {"posted WM_CLOSE", [&] { PostMessageW(f.PanelHwnd(), WM_CLOSE, 0, 0); }},
    };
    for (const Way& way : ways) {
        f.panel->Show();
        folder.visible = true;
        folder.hides = 0;
        way.hide();
        Pump();
        EXPECT_FALSE(f.PanelVisible()) << way.what;
        EXPECT_TRUE(IsWindow(f.PanelHwnd())) << way.what << ": the panel's window stays";
        EXPECT_EQ(1, folder.hides) << way.what;
        EXPECT_TRUE(IsWindowVisible(f.button->GetHWnd())) << way.what;
    }
    // The window and the message loop are still there for the next toggle.
    MSG quit;
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    Toggle(0);
    EXPECT_TRUE(f.PanelVisible());
}

// While the file dialog or a modal pop-up of this process is open, neither
// the button nor a hotkey changes the panel.
TEST(PanelGate, TableOfWhatKeepsThePanelStill) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<void>()> arrange;
        bool refused;
    };
    const Case cases[] = {
        {"nothing open", [] { return std::shared_ptr<void>(); }, false},
        {"the file dialog flag",
         [] {
             GetFileDialogOpenFlag() = 1;
             return std::shared_ptr<void>(nullptr, [](void*) { GetFileDialogOpenFlag() = 0; });
         },
         true},
        {"a visible settings window of this process",
         [] { return std::make_shared<ClassWindow>(L"ZQSettingWnd", true); }, true},
        {"a visible message box of this process",
         [] { return std::make_shared<ClassWindow>(L"ZQLayeredMsgbox", true); }, true},
        {"a hidden settings window above a visible one",
         [] { return std::make_shared<HiddenAboveShown>(); }, true},
        {"only a hidden settings window",
         [] { return std::make_shared<ClassWindow>(L"ZQSettingWnd", false); }, false},
        {"a visible settings window of another program",
         [] {
             auto other = std::make_shared<OtherProgram>(L"ZQSettingWnd", false);
             EXPECT_TRUE(other->ready());
             return other;
         },
         false},
    };
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    for (const Case& c : cases) {
        for (int which : {0, 1, 2}) {
            for (bool visible : {false, true}) {
                if (visible) {
                    f.panel->Show();
                } else {
                    f.panel->Hide();
                }
                f.panel->GetTabCtrl()->SelectItemByData(1);
                Pump();
                std::shared_ptr<void> arranged = c.arrange();
                const int result = f.panel->ShowTab(which);
                Pump();
                const bool changed = f.PanelVisible() != visible || f.SelectedData() != 1;
                EXPECT_EQ(c.refused ? E_FAIL : 0, result) << c.what << ", " << which;
                EXPECT_EQ(!c.refused, changed)
                    << c.what << ", " << which << ", visible " << visible;
            }
        }
    }
}

// Another program coming to the front hides the panel; the button coming to
// the front does not, nor anything while a modal pop-up or the file dialog
// is open.
TEST(PanelGate, HidesWhenAnotherProgramComesToTheFront) {
    PanelFixture f;
    ASSERT_NE(nullptr, f.panel);
    OtherProgram other(L"QlOtherProgram", true);
    ASSERT_TRUE(other.ready());
    HWND otherWnd = other.Window();
    ASSERT_NE(nullptr, otherWnd);

    // The button in front, as when the user clicks it.
    f.panel->Show();
    SetForegroundWindow(f.button->GetHWnd());
    SendMessageW(f.PanelHwnd(), WM_ACTIVATEAPP, FALSE, 0);
    Pump();
    EXPECT_TRUE(f.PanelVisible()) << "the button's own click toggles it";

    for (int gate = 0; gate < 2; ++gate) {
        f.panel->Hide();
        f.panel->Show();
        Pump();
        ASSERT_EQ(f.PanelHwnd(), GetForegroundWindow());
        std::unique_ptr<ClassWindow> modal;
        if (gate == 0) GetFileDialogOpenFlag() = 1;
        if (gate == 1) modal.reset(new ClassWindow(L"ZQImportIconWnd", true));
        SetForegroundWindow(otherWnd);
        PumpUntil([&] { return GetForegroundWindow() == otherWnd; }, 2000);
        Pump();
        EXPECT_TRUE(f.PanelVisible()) << "gate " << gate;
        GetFileDialogOpenFlag() = 0;
    }

    f.panel->Hide();
    f.panel->Show();
    Pump();
    ASSERT_EQ(f.PanelHwnd(), GetForegroundWindow());
    SetForegroundWindow(otherWnd);
    EXPECT_TRUE(PumpUntil([&] { return !f.PanelVisible(); }, 3000))
        << "another program in front hides the panel";
    EXPECT_TRUE(IsWindowVisible(f.button->GetHWnd()));
}
