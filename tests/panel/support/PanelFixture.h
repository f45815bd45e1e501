// The panel as the program builds it: the window factory makes
// "ZQOrvaneWnd" from the default skin package (the built one, copied into
// Skin\ beside the test), next to a stand-in "ZQTaskBarBtn" window, with the
// system calls recorded. Every managed window is dropped when the fixture
// goes.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "SystemCallRecorder.h"
#include "element/Observers.h"
#include "frame/XFrame.h"
#include "mainwnd/MainWnd.h"

namespace paneltest {

// Dispatches this thread's messages until none waits; a quit message (the
// panel's window ending the loop) is dropped.
void Pump();
// Pumps until `done` holds or the time passes; false on time-out.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// The taskbar button's place: a plain window of the button's class that the
// window manager knows under the button's name.
class TestButtonWnd : public CInnerWnd {
public:
    TestButtonWnd();
    const wchar_t* GetWndClassName() override { return L"ZQTaskBarBtn"; }
};

// Counts a general notification and keeps the int its parameter pointed to
// (for "OnSetEdit") or the parameter itself.
class NotifyCounter : public IGeneralObserver {
public:
    explicit NotifyCounter(const wchar_t* name, bool pointsToInt = false);
    ~NotifyCounter();
    NotifyCounter(const NotifyCounter&) = delete;
    NotifyCounter& operator=(const NotifyCounter&) = delete;
    int OnNotify(std::wstring name, int param) override;
    std::vector<int> values;

private:
    std::wstring m_name;
    bool m_pointsToInt;
};

class PanelFixture {
public:
    // Builds the button at `buttonRect` and, when `buildPanel`, the panel.
    explicit PanelFixture(bool buildPanel = true, RECT buttonRect = {200, 980, 248, 1020});
    ~PanelFixture();
    PanelFixture(const PanelFixture&) = delete;
    PanelFixture& operator=(const PanelFixture&) = delete;

    // The factory's panel (null when it could not be built).
    CMainWnd* BuildPanel();
    CMainWnd* panel = nullptr;
    TestButtonWnd* button = nullptr;
    SystemCallRecorder recorder;

    HWND PanelHwnd() const { return panel ? panel->GetHWnd() : nullptr; }
    bool PanelVisible() const { return panel && IsWindowVisible(panel->GetHWnd()); }
    // The bound part of that name in the panel's tree (no added reference).
    CXFrame* Part(const wchar_t* name) const;
    // The "Data" of the selected tab, 0 without one.
    int SelectedData() const;
    // A click on the named frame, as its window delivers one.
    void Click(const wchar_t* name);
};

// Registers the panel's classes once per process.
void RegisterClassesOnce();

}  // namespace paneltest

namespace paneltest {

// A page in the place of the app page and the web pages: it writes every
// page command it gets into a log shared by all test pages.
class TestPage : public CXFrame {
public:
    explicit TestPage(int kind) : kind(kind) {}
    int OnPageCommand(std::wstring command, int param) override;
    const int kind;
};

struct PageLogEntry {
    int kind;
    std::wstring command;
};
std::vector<PageLogEntry>& PageLog();
// How often the test creator made each kind (index = kind).
std::vector<int>& PagesCreated();
// Registers the test creator for the kinds, and removes every creator when
// the object goes.
class TestPageCreators {
public:
    explicit TestPageCreators(std::vector<int> kinds);
    ~TestPageCreators();
    TestPageCreators(const TestPageCreators&) = delete;
    TestPageCreators& operator=(const TestPageCreators&) = delete;
};

}  // namespace paneltest
