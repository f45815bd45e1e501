// What the pop-up tests share: the default skin and the test package
// opened, windows built from their descriptions and made as the program
// makes its pop-ups, a stand-in panel, and modal runs whose steps run one a
// tick of a thread timer inside the window's own loop.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ModalWatchdog.h"
#include "PanelFixture.h"
#include "builder/XmlBuilder.h"
#include "resource/ResourcePackage.h"
#include "singletons/Singletons.h"
#include "singletons/SkinPaths.h"
#include "window/XWindow.h"
#include "wndmgr/InnerWnd.h"
#include "wndmgr/IWndMgr.h"

namespace popuptest {

// The test package folder's name as a resource package.
const wchar_t kTestPackage[] = L"PopupTest";

inline std::wstring WindowsPath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* p = unixPath; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

// The default skin as the program opens it, and the test package folder
// (a folder opens as a package that reads from disk).
inline void OpenPackages() {
    paneltest::RegisterClassesOnce();
    GetResourcePackage(L"")->Open(GetDefaultSkinPath().c_str());
    GetResourcePackage(kTestPackage)->Open(WindowsPath(QL_POPUP_PACKAGE).c_str());
}

// The description's window as its class, with one reference; null when it
// is missing or of another class.
template <class T>
T* BuildWindow(const wchar_t* file, const char* name, const wchar_t* package) {
    CXElement* element = nullptr;
    if (LoadElementFromFile(file, name, &element, package) != S_OK || !element) return nullptr;
    T* window = QueryElement<T>(element);
    element->Release();
    return window;
}

// Made as the program makes its layered pop-ups: at the description's
// rectangle, WS_POPUP with 0x80088 unless told otherwise.
inline HWND CreatePopup(CXWindow* window, HWND owner, DWORD exStyle = 0x80088) {
    const RECT rc = window->GetCreateRect();
    return window->Create(owner, &rc, nullptr, WS_POPUP, exStyle);
}

inline std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

struct ClassCount {
    const wchar_t* name;
    int n;
};
inline BOOL CALLBACK CountOfClass(HWND hwnd, LPARAM p) {
    auto* c = reinterpret_cast<ClassCount*>(p);
    if (ClassOf(hwnd) == c->name) ++c->n;
    return TRUE;
}

// The windows of a class on this thread, shown or not.
inline int CountThreadWindows(const wchar_t* className) {
    ClassCount count = {className, 0};
    EnumThreadWindows(GetCurrentThreadId(), &CountOfClass, reinterpret_cast<LPARAM>(&count));
    return count.n;
}

inline RECT WindowRect(HWND hwnd) {
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    return rc;
}

// The panel's place in the window manager: a plain window under the
// panel's name, held by the manager until RemoveAll.
class StandInPanel : public CInnerWnd {
public:
    explicit StandInPanel(RECT rc) : CInnerWnd(GetWndMgr(), L"ZQOrvaneWnd") {
        DisableLayeredMode();
        Create(nullptr, &rc, nullptr, WS_POPUP, WS_EX_TOOLWINDOW);
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    }
};

// Runs the window's modal loop (no owner, not centred) and, one per tick of
// a thread timer, the steps; the watchdog closes windows of the class when
// the loop outlives its time.
class ModalRun {
public:
    typedef std::function<void()> Step;
    ModalRun(CXWindow* window, const wchar_t* className, std::vector<Step> steps)
        : m_window(window), m_class(className), m_steps(std::move(steps)) {}
    int Run() {
        Current() = this;
        ModalWatchdog dog(m_class.c_str());
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, &OnTick);
        const int result = m_window->DoModal(nullptr, FALSE, SW_SHOWNOACTIVATE);
        KillTimer(nullptr, timer);
        Current() = nullptr;
        watchdogFired = dog.Fired();
        return result;
    }
    bool watchdogFired = false;
    size_t stepsRun = 0;

private:
    static ModalRun*& Current() {
        static ModalRun* run = nullptr;
        return run;
    }
    static void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
        ModalRun* run = Current();
        if (!run || run->stepsRun >= run->m_steps.size()) return;
        run->m_steps[run->stepsRun++]();
    }
    CXWindow* m_window;
    std::wstring m_class;
    std::vector<Step> m_steps;
};

inline void ClickFrame(CXFrame* frame) {
    BOOL handled = FALSE;
    frame->OnMessage(frame, XWM_CLICK, 0, 0, &handled);
}

}  // namespace popuptest
