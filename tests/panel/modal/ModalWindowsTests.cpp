// Which windows count as an open modal pop-up of the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "AppPathsScope.h"
#include "TestFolder.h"
#include "modal/ModalWindows.h"

namespace {

// Runs the modal pop-up check against real top-level windows and compares its answer as they are
// shown, hidden and destroyed. ClassWindows registers a class in this process and makes windows of
// it, while OtherProcessWindow starts a helper program that shows one, so that equal class names
// differ only in their owner. The check looks at live windows, so a test has to destroy its own
// before the next begins.
class ClassWindows {
public:
    explicit ClassWindows(const wchar_t* className) : m_class(className) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = className;
        RegisterClassW(&wc);
    }
    // Unregistering fails while a window of the class exists, so callers destroy what Make
    // returned first.
    ~ClassWindows() { UnregisterClassW(m_class.c_str(), GetModuleHandleW(nullptr)); }
    HWND Make(bool visible) {
        return CreateWindowExW(WS_EX_TOOLWINDOW, m_class.c_str(), L"",
                               WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0, 20, 20, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    }

private:
    std::wstring m_class;
};

// Another process with a visible window of the class.
class OtherProcessWindow {
public:
    explicit OtherProcessWindow(const wchar_t* className) {
        const std::wstring eventName = UniqueName(L"modalready");
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        std::wstring cmd = L"\"" + BuildPath(QL_MODALHELPER_EXE) + L"\" " + className + L" " + eventName;
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        if (CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                           &m_process)) {
            // Waiting on the process too ends the wait early if the helper exits without
            // signalling; that gives WAIT_OBJECT_0 + 1, so m_ready stays false.
            HANDLE waits[] = {ready, m_process.hProcess};
            m_ready = WaitForMultipleObjects(2, waits, FALSE, 20000) == WAIT_OBJECT_0;
        }
        CloseHandle(ready);
    }
    ~OtherProcessWindow() {
        if (!m_process.hProcess) return;
        // Posted to the thread because the helper's loop itself ends on WM_CLOSE; termination is
        // the fallback after five seconds.
        PostThreadMessageW(m_process.dwThreadId, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(m_process.hProcess, 5000) != WAIT_OBJECT_0)
            TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }
    bool ready() const { return m_ready; }

private:
    PROCESS_INFORMATION m_process = {};
    bool m_ready = false;
};

}  // namespace

TEST(ModalWindows, OnlyTheListedClassesCount) {
    // The lower-case last entry shows that case is ignored.
    const wchar_t* const modal[] = {L"ZQLayeredMsgbox", L"ZQImportIconWnd", L"ZQSettingWnd",
                                    L"ZQLiveInstallDlg", L"ZQEditUrlWnd", L"zqsettingwnd"};
    for (const wchar_t* c : modal)
        EXPECT_TRUE(IsModalWindowClass(c)) << c;
    // "ZQSettingWndX" shows that a listed name as mere prefix does not match.
    const wchar_t* const others[] = {L"ZQOrvaneWnd", L"ZQTaskBarBtn", L"ZQSettingWndX", L"", nullptr};
    for (const wchar_t* c : others)
        EXPECT_FALSE(IsModalWindowClass(c)) << (c ? c : L"(null)");
}

TEST(ModalWindows, AVisibleWindowOfThisProcessCountsWhereverItStands) {
    ASSERT_EQ(0, IsModalWindowOpen());
    ClassWindows settings(L"ZQSettingWnd");
    ClassWindows other(L"ZQOrvaneWnd");

    HWND panel = other.Make(true);
    EXPECT_EQ(0, IsModalWindowOpen()) << "a class that is not a modal pop-up";

    HWND visible = settings.Make(true);
    // Created later, the hidden one is found first by a class lookup.
    HWND hidden = settings.Make(false);
    // Proves the setup: a check that stopped at the first window found would see only the hidden
    // one.
    ASSERT_EQ(hidden, FindWindowW(L"ZQSettingWnd", nullptr));
    EXPECT_EQ(1, IsModalWindowOpen()) << "a hidden window must not mask a visible one";

    ShowWindow(visible, SW_HIDE);
    EXPECT_EQ(0, IsModalWindowOpen());

    DestroyWindow(hidden);
    DestroyWindow(visible);
    DestroyWindow(panel);
}

TEST(ModalWindows, AWindowOfAnotherProcessDoesNotCount) {
    OtherProcessWindow other(L"ZQLayeredMsgbox");
    ASSERT_TRUE(other.ready());
    // The window can be found by class, so the 0 below comes from its owner.
    ASSERT_NE(nullptr, FindWindowW(L"ZQLayeredMsgbox", nullptr));
    EXPECT_EQ(0, IsModalWindowOpen());
}
