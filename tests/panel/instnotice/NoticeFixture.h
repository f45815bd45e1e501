// What each install-complete notice test gets of its own: Options.ini,
// OrvaneConfigEx.ini (the notice switched on), two desktops, a program file
// the scripted app manager lists as item 5, a clock and a full-screen
// answer, and the default skin package built beside the test.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "../options/OptionsScope.h"
#include "FakeAppManager.h"
#include "OrvaneConfig.h"
#include "PanelClasses.h"
#include "Shortcut.h"
#include "TestFolder.h"
#include "builder/XmlBuilder.h"
#include "classes/AppBoxClasses.h"
#include "controls/XCheckBox.h"
#include "desktop/DesktopShortcuts.h"
#include "instnotice/InstCompleteWnd.h"
#include "instnotice/InstNoticeRules.h"
#include "notify/GeneralNotify.h"
#include "options/Options.h"
#include "resource/ResourcePackage.h"

namespace noticetest {

// 2024-03-01 10:00 local time as a FILETIME value.
constexpr int64_t kTen = 133537608000000000LL;
// FILETIME counts in units of 100 ns, so a minute is 60 * 10,000,000 = 600,000,000. An hour no
// longer fits in 32 bits, hence the 64-bit type.
constexpr int64_t kMinute = 600000000LL;
constexpr int64_t kHour = 60 * kMinute;

// Returns a reference so that a test can move the clock by assignment. The static inside an inline
// function is one variable for all sources that include this header.
inline int64_t& Now() {
    static int64_t now = kTen;
    return now;
}
inline BOOL& FullScreen() {
    static BOOL on = FALSE;
    return on;
}

// Takes what is queued without waiting for more, then delivers the posted notifications. Window
// messages that those cause stay queued until the next call.
inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DispatchPostedGeneralNotify();
}

// A plain top-level window of the class in this process. Its class belongs
// to another module than the program's own windows of that name, so the two
// never share a window procedure.
class ClassWindow {
public:
    ClassWindow(const wchar_t* className, bool visible) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(L"kernel32.dll");
        wc.lpszClassName = className;
        // The class is never unregistered. For a second window of the same name this call fails,
        // and the class from the first one is used.
        RegisterClassW(&wc);
        // The position keeps the window away from the usual screen area, while IsWindowVisible
        // still reports it as visible once shown.
        hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, className, L"", WS_POPUP, -3000, -3000, 30, 30,
                               nullptr, nullptr, wc.hInstance, nullptr);
        if (visible) ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    }
    ~ClassWindow() { DestroyWindow(hwnd); }
    ClassWindow(const ClassWindow&) = delete;
    ClassWindow& operator=(const ClassWindow&) = delete;
    HWND hwnd;
};

class NoticeTest : public ::testing::Test {
public:
    static const DWORD kAppId = 5;

    // m_fake is declared before m_use, so it is built first and destroyed last, and the scripted
    // manager outlives its use.
    NoticeTest() : m_use(&m_fake) {}

    void SetUp() override {
        RegisterAppBoxClasses();
        RegisterPanelClasses();
        ASSERT_EQ(S_OK, GetResourcePackage(L"")->Open(
                            (TestExeDir() + L"\\Skin\\ZQ_DefaultSkin").c_str()));
        // Folders() reads the desktops through this pointer, so it is set before the function is
        // installed and cleared only after the old one is back.
        Current() = this;
        m_oldFolders = SetDesktopFoldersFn(&Folders);
        SetOrvaneConfigPathOverride(m_files.File(L"OrvaneConfigEx.ini"));
        SetSwitch(L"1");
        Now() = kTen;
        FullScreen() = FALSE;
        // Both services read the variable on every call, so a test can change the time or the
        // full-screen answer after SetUp.
        GetInstNoticeServices().localNow = [] { return Now(); };
        GetInstNoticeServices().fullScreenAppActive = [] { return FullScreen(); };
        m_program = m_files.File(L"Paint Studio.exe");
        ASSERT_TRUE(WriteTextFile(m_program, "program"));
        m_fake.AddProgram(kAppId, L"Paint Studio")->m_path = m_program;
    }
    void TearDown() override {
        // The notice goes first, while the clock, the config path and the desktops it was built
        // with are still in place.
        CloseNotice();
        GetInstNoticeServices() = DefaultInstNoticeServices();
        SetOrvaneConfigPathOverride(std::wstring());
        SetDesktopFoldersFn(m_oldFolders);
        Current() = nullptr;
        Pump();
    }

    void SetSwitch(const wchar_t* value) {
        WritePrivateProfileStringW(L"OrvaneSet", L"InstallCompleteSwitch", value,
                                   m_files.File(L"OrvaneConfigEx.ini").c_str());
    }
    std::wstring Link(const TestFolder& desktop, const std::wstring& name,
                      const std::wstring& target) {
        const std::wstring lnk = desktop.File(name + L".lnk");
        EXPECT_TRUE(CreateShortcut(lnk.c_str(), target.c_str()));
        return lnk;
    }

    // The notice built from the default skin for the app id, not created.
    CInstCompleteWnd* Build(DWORD id = kAppId) {
        // The fixture tracks a single notice, so building another ends the previous one.
        CloseNotice();
        CXElement* element = nullptr;
        EXPECT_EQ(S_OK, LoadElementFromFile(L"\\InstComplete\\InstCompleteWnd.xml",
                                            "InstCompleteWnd", &element, L""));
        if (!element) return nullptr;
        m_notice = QueryElement<CInstCompleteWnd>(element);
        // Drops the reference from loading. The one in m_notice stays until CloseNotice releases
        // it.
        element->Release();
        if (m_notice) m_notice->SetAppId(static_cast<int>(id));
        return m_notice;
    }
    // Built and created as the option logic creates it (not run modally).
    CInstCompleteWnd* Create(DWORD id = kAppId) {
        if (!Build(id)) return nullptr;
        EXPECT_TRUE(m_notice->ShouldShow());
        const RECT rc = m_notice->GetCreateRect();
        m_hwnd = m_notice->Create(nullptr, &rc, L"", WS_POPUP,
                                  WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW);
        EXPECT_NE(nullptr, m_hwnd);
        Pump();
        return m_notice;
    }
    void CloseNotice() {
        // The notice may already have closed its own window, so the handle is checked first. The
        // window is destroyed before the object's reference is released. With nothing open, the
        // whole call does nothing.
        if (m_hwnd && IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        m_hwnd = nullptr;
        if (m_notice) m_notice->Release();
        m_notice = nullptr;
    }
    CXFrame* Part(const wchar_t* name) const {
        CXFrame* found = nullptr;
        m_notice->GetRootFrame()->FindFrameByName(name, &found);
        // The search hands out a reference, which is given back at once. The caller gets a
        // borrowed pointer that holds only as long as the notice keeps the frame.
        if (found) found->Release();
        return found;
    }
    void Click(const wchar_t* name) {
        CXFrame* frame = Part(name);
        // A failed assertion leaves only this helper, and the test goes on.
        ASSERT_NE(nullptr, frame);
        BOOL handled = FALSE;
        frame->OnMessage(frame, 0x5F6, 0, 0, &handled);
        Pump();
    }
    void Tick(bool on) {
        // The cast gives null both for a missing part and for one that is not a check box.
        auto* box = dynamic_cast<CXCheckBox*>(Part(L"CheckNoRemind"));
        ASSERT_NE(nullptr, box);
        box->SetCheck(on ? 1 : 0);
        Pump();
    }

    // The desktop folder hook is a plain function without an object, so it finds the running test
    // here.
    static NoticeTest*& Current() {
        static NoticeTest* current = nullptr;
        return current;
    }
    static DesktopFolders Folders() {
        return DesktopFolders{Current()->m_common.Path(), Current()->m_user.Path()};
    }

    OptionsScope m_options;
    TestFolder m_files{L"notice"};
    TestFolder m_common{L"ncommon"};
    TestFolder m_user{L"nuser"};
    FakeAppManager m_fake;
    UseFakeAppManager m_use;
    DesktopFoldersFn m_oldFolders = nullptr;
    std::wstring m_program;
    CInstCompleteWnd* m_notice = nullptr;
    // Stays null after Build alone; only Create makes a window.
    HWND m_hwnd = nullptr;
};

}  // namespace noticetest
