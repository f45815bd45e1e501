// The ActiveX host window with the stand-in control handed to its creator.
#include <gtest/gtest.h>

#include <exdisp.h>
#include <mshtmhst.h>

#include <string>

#include "StandInLoader.h"
#include "WlAppModule.h"
#include "WlAxHost.h"
#include "WlComBstr.h"
#include "WlComPtr.h"

namespace {

// Global because a creator is a plain function without a context argument. SetUp resets both
// values, so the counts belong to one test.
int g_creatorCalls = 0;
CLSID g_createdClass = CLSID_NULL;

HRESULT CountingCreator(REFCLSID clsid, IUnknown** out) {
    ++g_creatorCalls;
    g_createdClass = clsid;
    return webstandin::CreateStandIn(clsid, out);
}

HRESULT FailingCreator(REFCLSID, IUnknown** out) {
    ++g_creatorCalls;
    // A failed creation leaves null in the caller's pointer, as COM expects, so nobody releases a
    // stray value.
    if (out) *out = nullptr;
    return REGDB_E_CLASSNOTREG;
}

// Copies the record into a string of its own, as the BSTR is freed on return. A null BSTR gives an
// empty string.
std::wstring RecordOf(IWebStandIn* standIn) {
    wl::CComBSTR lines;
    standIn->GetRecord(&lines);
    return lines.m_str ? std::wstring(lines.m_str) : std::wstring();
}

bool Has(const std::wstring& record, const std::wstring& line) {
    // The line break keeps a line from matching the start of a longer one: "SetClientSite" is not
    // found in "SetClientSite null", nor "Key 6" in "Key 65".
    return record.find(line + L"\n") != std::wstring::npos;
}

// An absent line gives npos, the largest size_t, and so counts as coming after each line that is
// there.
size_t Position(const std::wstring& record, const std::wstring& line) {
    return record.find(line + L"\n");
}

// Runs the thread's messages through the loop's filters, as the program's
// main loop does.
void Pump(wl::CMessageLoop* loop) {
    MSG msg;
    // Takes messages of all windows of the thread as well as those posted to the thread itself,
    // and returns once the queue is empty instead of waiting.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message that a filter took must not be dispatched too. Without a loop no filter is
        // asked.
        if (loop && loop->PreTranslateMessage(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Gives each test COM, the host's window class, the counting creator, a loop registered for the
// thread and a parent window. Hosts put their filter into that loop, so it must be registered
// before CreateHost and stay so until the host is destroyed.
class AxHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        ASSERT_TRUE(wl::AxWinInit());
        g_creatorCalls = 0;
        g_createdClass = CLSID_NULL;
        wl::SetAxControlCreator(&CountingCreator);
        wl::GetAppModule().AddMessageLoop(&m_loop);
        m_parent = CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP | WS_CLIPCHILDREN, 100, 100,
                                   400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_parent);
    }
    void TearDown() override {
        // A test may have destroyed the host already, and m_host keeps the old handle, so IsWindow
        // is asked first.
        if (m_host && IsWindow(m_host)) DestroyWindow(m_host);
        DestroyWindow(m_parent);
        // Leftover messages are used up while COM and the loop are still there, so they do not
        // turn up in the next test.
        Pump(nullptr);
        // m_loop is a member and dies with the fixture, so the module must forget it here.
        wl::GetAppModule().RemoveMessageLoop();
        wl::SetAxControlCreator(nullptr);
        CoUninitialize();
    }

    // The window text decides what control is made. The window has no border, so its client area
    // is the full width and height, and the tests can compare those with the size of the control.
    HWND CreateHost(const wchar_t* text, int width = 320, int height = 200) {
        m_host = CreateWindowExW(0, wl::kAxHostClassName, text, WS_CHILD | WS_VISIBLE, 10, 20,
                                 width, height, m_parent, nullptr, nullptr, nullptr);
        return m_host;
    }
    // Returns an empty pointer if there is no host or no control, so callers check it first.
    // Otherwise the result holds a reference, which keeps the control readable even after the host
    // is destroyed.
    wl::CComPtr<IWebStandIn> StandIn() {
        wl::CComPtr<IWebStandIn> standIn;
        if (wl::CAxHost* host = wl::AxGetHost(m_host)) host->QueryControl(&standIn);
        return standIn;
    }

    wl::CMessageLoop m_loop;
    HWND m_parent = nullptr;
    HWND m_host = nullptr;
};

}  // namespace

TEST_F(AxHostTest, WindowTextNamesTheAddressOfAWebBrowserActivatedInPlaceAtTheWindowSize) {
    ASSERT_TRUE(CreateHost(L"https://pages.quenlow.invalid/a.html"));
    EXPECT_EQ(g_creatorCalls, 1);
    EXPECT_TRUE(IsEqualCLSID(g_createdClass, CLSID_WebBrowser));
    wl::CAxHost* host = wl::AxGetHost(m_host);
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->HasControl());
    EXPECT_TRUE(host->IsInPlaceActive());
    wl::CComPtr<IWebStandIn> standIn = StandIn();
    ASSERT_TRUE(standIn);

    // Taken before the queue is pumped, so it shows what happened during the creation of the
    // window itself.
    const std::wstring record = RecordOf(standIn);
    // The control asks for its site first, then is activated in place at
    // the host's client size, then navigates.
    EXPECT_LT(Position(record, L"SetClientSite"), Position(record, L"DoVerb -5")) << record;
    EXPECT_TRUE(Has(record, L"InPlaceActivate 320x200")) << record;
    EXPECT_LT(Position(record, L"InPlaceActivate 320x200"),
              Position(record, L"Navigate https://pages.quenlow.invalid/a.html"))
        << record;

    HWND view = nullptr;
    standIn->GetViewWindow(&view);
    ASSERT_TRUE(view);
    // The control's window has to sit directly in the host, and below it must fill the host's
    // client area.
    EXPECT_EQ(GetParent(view), m_host);
    RECT rc;
    GetClientRect(view, &rc);
    EXPECT_EQ(rc.right, 320);
    EXPECT_EQ(rc.bottom, 200);

    // The navigation runs from the message loop; the new document reads the
    // host's default flags and finds no external object.
    Pump(&m_loop);
    // Read anew, because the earlier string is a copy and lacks the lines added while pumping.
    const std::wstring loaded = RecordOf(standIn);
    EXPECT_TRUE(Has(loaded, L"Loaded https://pages.quenlow.invalid/a.html")) << loaded;
    EXPECT_TRUE(Has(loaded, L"GetHostInfo 0x00000000 flags 0x00000004")) << loaded;
    EXPECT_TRUE(Has(loaded, L"GetExternal 0x00000001 none")) << loaded;
}

TEST_F(AxHostTest, WithoutATextOrWithAFailingCreatorTheWindowHasNoControl) {
    ASSERT_TRUE(CreateHost(L""));
    EXPECT_EQ(g_creatorCalls, 0);
    ASSERT_TRUE(wl::AxGetHost(m_host));
    EXPECT_FALSE(wl::AxGetHost(m_host)->HasControl());
    // CreateHost is about to overwrite m_host, and TearDown knows only the latest host.
    DestroyWindow(m_host);

    wl::SetAxControlCreator(&FailingCreator);
    ASSERT_TRUE(CreateHost(L"https://pages.quenlow.invalid/"));
    EXPECT_EQ(g_creatorCalls, 1);
    // The window is created even though its control was not, so the host object has to cope with
    // having none.
    wl::CAxHost* host = wl::AxGetHost(m_host);
    ASSERT_TRUE(host);
    EXPECT_FALSE(host->HasControl());
    wl::CComPtr<IUnknown> none;
    EXPECT_EQ(host->QueryControl(&none), E_FAIL);
    SetFocus(m_host);  // nothing to activate
    // Like the focus above, a size change must pass without effect when there is no control to
    // resize.
    SendMessageW(m_host, WM_SIZE, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(DestroyWindow(m_host));
    EXPECT_FALSE(wl::AxGetHost(m_host));
}

TEST_F(AxHostTest, DocumentAsksTheHostForItsSettings) {
    ASSERT_TRUE(CreateHost(L"https://pages.quenlow.invalid/"));
    wl::CAxHost* host = wl::AxGetHost(m_host);
    wl::CComPtr<IWebStandIn> standIn = StandIn();
    ASSERT_TRUE(host && standIn);

    // The setting is changed twice on one host, so it has to be looked up at each question and not
    // just once at creation.
    struct Case {
        bool allowMenu;
        HRESULT answer;  // S_OK: the host took the menu, so the page shows none
    } menus[] = {{true, S_FALSE}, {false, S_OK}};
    for (const Case& c : menus) {
        host->SetAllowContextMenu(c.allowMenu);
        HRESULT answer = E_FAIL;
        standIn->AskContextMenu(&answer);
        EXPECT_EQ(answer, c.answer) << c.allowMenu;
    }

    DWORD flags = 0;
    // Differs from the default flags seen after loading, so the answer must come from this call.
    host->SetDocHostFlags(0x0024001F);
    standIn->AskHostInfo(&flags);
    EXPECT_EQ(flags, 0x0024001Fu);

    wl::CComPtr<IDispatch> none;
    // Without an external object the answer is S_FALSE with a null pointer, which is no error
    // code.
    EXPECT_EQ(standIn->AskExternal(&none), S_FALSE);
    EXPECT_FALSE(none);
    wl::CComPtr<IDispatch> external;
    standIn.QueryInterface(&external);  // any dispatch object will do
    host->SetExternalDispatch(external);
    wl::CComPtr<IDispatch> got;
    EXPECT_EQ(standIn->AskExternal(&got), S_OK);
    // The document gets the very pointer that was set, not a wrapper around it.
    EXPECT_EQ(got.p, external.p);
}

TEST_F(AxHostTest, ResizingTheHostResizesTheControl) {
    ASSERT_TRUE(CreateHost(L"https://pages.quenlow.invalid/"));
    wl::CComPtr<IWebStandIn> standIn = StandIn();
    ASSERT_TRUE(standIn);
    // The lines of the creation are dropped, so the size found below comes from this resize.
    standIn->ClearRecord();
    // The host moves to 0,0 as well, but only width and height count for the control, which lies
    // inside the host.
    SetWindowPos(m_host, nullptr, 0, 0, 250, 120, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(Has(RecordOf(standIn), L"SetObjectRects 250x120")) << RecordOf(standIn);
    HWND view = nullptr;
    standIn->GetViewWindow(&view);
    RECT rc;
    GetClientRect(view, &rc);
    EXPECT_EQ(rc.right, 250);
    EXPECT_EQ(rc.bottom, 120);
}

TEST_F(AxHostTest, FocusUIActivatesTheControlAndMovesIntoItsWindow) {
    ASSERT_TRUE(CreateHost(L"https://pages.quenlow.invalid/"));
    wl::CAxHost* host = wl::AxGetHost(m_host);
    wl::CComPtr<IWebStandIn> standIn = StandIn();
    ASSERT_TRUE(host && standIn);
    // After creation the control is active in place but not yet for input; that step waits for the
    // focus.
    EXPECT_FALSE(host->IsUIActive());
    SetFocus(m_host);
    EXPECT_TRUE(host->IsUIActive());
    EXPECT_TRUE(Has(RecordOf(standIn), L"UIActivate"));
    HWND view = nullptr;
    standIn->GetViewWindow(&view);
    // The host passes the focus on, so keys typed next go to the control's window and not to the
    // host.
    EXPECT_EQ(GetFocus(), view);
}

TEST_F(AxHostTest, KeysOfTheFocusedControlGoThroughItsTranslateAcceleratorFirst) {
    ASSERT_TRUE(CreateHost(L"https://pages.quenlow.invalid/"));
    wl::CComPtr<IWebStandIn> standIn = StandIn();
    ASSERT_TRUE(standIn);
    SetFocus(m_host);
    HWND view = nullptr;
    standIn->GetViewWindow(&view);
    // Finishes the pending navigation first, so that the record cleared next holds nothing but the
    // effects of the keys.
    Pump(&m_loop);
    standIn->ClearRecord();

    // Tab is the page's (it moves between links); a letter is offered and
    // then reaches the page's window.
    PostMessageW(view, WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(view, WM_KEYDOWN, 'A', 0);
    Pump(&m_loop);
    const std::wstring record = RecordOf(standIn);
    // 0x0100 is WM_KEYDOWN and 9 is Tab. The control takes it, so no "Key 9" follows; the letter
    // A, 65, is declined and appears in both lines.
    EXPECT_TRUE(Has(record, L"TranslateAccelerator 0x0100 9")) << record;
    EXPECT_FALSE(Has(record, L"Key 9")) << record;
    EXPECT_TRUE(Has(record, L"TranslateAccelerator 0x0100 65")) << record;
    EXPECT_TRUE(Has(record, L"Key 65")) << record;

    // Keys of other windows are not offered.
    standIn->ClearRecord();
    // The focus is still in the control here, so it is the window the message is meant for that
    // decides whether the key is offered.
    PostMessageW(m_parent, WM_KEYDOWN, VK_TAB, 0);
    Pump(&m_loop);
    EXPECT_EQ(RecordOf(standIn), L"");
}

TEST_F(AxHostTest, DestroyingTheHostDeactivatesClosesAndReleasesTheControl) {
    ASSERT_TRUE(CreateHost(L"https://pages.quenlow.invalid/"));
    wl::CComPtr<IWebStandIn> standIn = StandIn();
    ASSERT_TRUE(standIn);
    // Activates the control for input; without this there would be no UIDeactivate to look for.
    SetFocus(m_host);
    standIn->ClearRecord();
    ASSERT_TRUE(DestroyWindow(m_host));
    // The test's own reference keeps the control alive, so its record can be read after the host
    // is gone. The order matters: each step undoes the activation that the next one relies on
    // being over.
    const std::wstring record = RecordOf(standIn);
    EXPECT_LT(Position(record, L"UIDeactivate"), Position(record, L"InPlaceDeactivate")) << record;
    EXPECT_LT(Position(record, L"InPlaceDeactivate"), Position(record, L"Close")) << record;
    EXPECT_LT(Position(record, L"Close"), Position(record, L"SetClientSite null")) << record;

    // The site the control may still hold answers without its host.
    DWORD flags = 1;
    EXPECT_EQ(standIn->AskHostInfo(&flags), E_NOINTERFACE);  // site released
    // This is the last reference if the host has given up all of its own, which the next check
    // confirms.
    standIn.Release();
    EXPECT_TRUE(webstandin::NoStandInAlive());

    // A pending navigation never runs after the host is gone.
    Pump(&m_loop);
}

TEST_F(AxHostTest, KeysAreNotOfferedOnceTheHostIsGone) {
    ASSERT_TRUE(CreateHost(L"https://pages.quenlow.invalid/"));
    // Puts the focus into the control, so the host goes away in the state in which its filter
    // would offer keys.
    SetFocus(m_host);
    DestroyWindow(m_host);
    // The filter left the loop with the host.
    MSG msg = {};
    msg.hwnd = m_parent;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    // The message is handed straight to the loop and not through the queue. A filter left behind
    // would be called here for a host that no longer exists.
    EXPECT_FALSE(m_loop.PreTranslateMessage(&msg));
}
