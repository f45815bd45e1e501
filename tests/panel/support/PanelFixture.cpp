/*
 * Builds the button window first and then, if asked, the panel through the window manager's
 * factory, and lets tests pump messages, find parts and click them. The window manager is shared,
 * so the fixture's destructor empties it for the next case. The page log and creation counts
 * outlive a fixture; making a TestPageCreators resets them.
 */
#include "PanelFixture.h"

#include "PanelClasses.h"
#include "controls/XTabCtrl.h"
#include "window/XWindow.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "wndmgr/IWndMgr.h"

namespace paneltest {

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        Pump();
        if (done()) return true;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms.
        if (GetTickCount() - start > timeoutMs) return false;
        // Wakes early for a message and otherwise after 10 ms, so a condition that no message
        // announces is still polled.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

TestButtonWnd::TestButtonWnd() : CInnerWnd(GetWndMgr(), L"ZQTaskBarBtn") {
    DisableLayeredMode();
}

NotifyCounter::NotifyCounter(const wchar_t* name, bool pointsToInt)
    : m_name(name), m_pointsToInt(pointsToInt) {
    AddGeneralObserver(m_name, this);
}

NotifyCounter::~NotifyCounter() {
    RemoveGeneralObserver(m_name, this);
}

int NotifyCounter::OnNotify(std::wstring, int param) {
    const int* value = reinterpret_cast<const int*>(static_cast<INT_PTR>(param));
    // The pointed-to int is copied here, during the call; a null pointer is kept as -1.
    values.push_back(m_pointsToInt ? (value ? *value : -1) : param);
    return 0;
}

void RegisterClassesOnce() {
    static bool done = false;
    if (!done) RegisterPanelClasses();
    done = true;
}

PanelFixture::PanelFixture(bool buildPanel, RECT rc) {
    RegisterClassesOnce();
    button = new TestButtonWnd();  // the window manager holds it
    button->Create(nullptr, &rc, nullptr, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    ShowWindow(button->GetHWnd(), SW_SHOWNOACTIVATE);
    if (buildPanel) BuildPanel();
}

// The recorder is a member and outlives this body, so system calls made while the windows are
// dropped are still recorded.
PanelFixture::~PanelFixture() {
    GetWndMgr()->RemoveAll();
    GetFileDialogOpenFlag() = 0;
    Pump();
}

CMainWnd* PanelFixture::BuildPanel() {
    IInnerWnd* wnd = GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQOrvaneWnd", nullptr);
    // Null both for a failed build and for a window of another type.
    panel = dynamic_cast<CMainWnd*>(wnd);
    Pump();
    return panel;
}

CXFrame* PanelFixture::Part(const wchar_t* name) const {
    if (!panel || !panel->GetRootFrame()) return nullptr;
    CXFrame* frame = nullptr;
    panel->GetRootFrame()->FindFrameByName(name, &frame);
    if (frame) frame->Release();  // the tree keeps it
    return frame;
}

int PanelFixture::SelectedData() const {
    CXTabCtrl* tabs = panel ? panel->GetTabCtrl() : nullptr;
    CXTabItem* selected = tabs ? tabs->GetSelectedItem() : nullptr;
    return selected ? selected->GetData() : 0;
}

void PanelFixture::Click(const wchar_t* name) {
    CXFrame* frame = Part(name);
    if (!frame) return;
    BOOL handled = FALSE;
    // Calls the frame's handler directly, so it has run when Click returns.
    frame->OnMessage(frame, XWM_CLICK, 0, 0, &handled);
}

}  // namespace paneltest

#include "pages/PanelPages.h"

namespace paneltest {

int TestPage::OnPageCommand(std::wstring command, int) {
    PageLog().push_back({kind, command});
    return 0;
}

std::vector<PageLogEntry>& PageLog() {
    static std::vector<PageLogEntry> log;
    return log;
}

std::vector<int>& PagesCreated() {
    // A kind is used as the index, so it must be 0 to 7.
    static std::vector<int> created(8, 0);
    return created;
}

namespace {
CXFrame* MakeTestPage(int kind) {
    ++PagesCreated()[kind];
    CXFrame* page = new TestPage(kind);
    page->AddRef();
    return page;
}
}  // namespace

TestPageCreators::TestPageCreators(std::vector<int> kinds) {
    PageLog().clear();
    PagesCreated().assign(8, 0);
    for (int kind : kinds) SetPanelPageCreator(kind, &MakeTestPage);
}

TestPageCreators::~TestPageCreators() {
    // The constructor's kinds are not kept, so the whole range is reset.
    for (int kind = kPanelPageApp; kind <= kPanelPageSuggest; ++kind)
        SetPanelPageCreator(kind, nullptr);
}

}  // namespace paneltest
