/*
 * Checks a registry that keeps windows in an ordered list and finds them by name in any letter
 * case. Most tests pair a local manager with fakes on the stack: their reference counts show what
 * the manager holds, and a shared log shows the order of its calls. The broadcast test works on
 * the process-wide manager instead and has to empty it before its fakes go away. The last test
 * uses heap objects of the real base class, which register themselves and are destroyed with their
 * last reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "singletons/Singletons.h"
#include "wndmgr/InnerWnd.h"
#include "wndmgr/WndMgr.h"

namespace {

// A managed window without a Win32 window: counts its references and
// records its calls.
class FakeWnd : public IInnerWnd {
public:
    explicit FakeWnd(std::vector<std::wstring>* log = nullptr, const wchar_t* tag = L"")
        : m_log(log), m_tag(tag) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        if (out) *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Reaching zero deletes nothing: the fakes live on the stack, and their count stays readable
    // after the last release.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HWND GetHWnd() override { return nullptr; }
    IInnerWnd* FindWnd(const wchar_t*) override { return nullptr; }
    int HandleCommandLine() override {
        ++commandLines;
        // Taken during the call, so a reference held just for its duration shows.
        refsDuringCall = refs;
        Log(L"cmd:");
        return 1;
    }
    BOOL Show() override { return TRUE; }
    int Hide() override {
        ++hides;
        Log(L"hide:");
        return 1;
    }
    BOOL IsVisible() override { return FALSE; }

    ULONG refs = 0;
    int hides = 0;
    int commandLines = 0;
    ULONG refsDuringCall = 0;

private:
    void Log(const wchar_t* what) {
        if (m_log) m_log->push_back(what + m_tag);
    }
    std::vector<std::wstring>* m_log;
    std::wstring m_tag;
};

TEST(WndMgrTest, NamesAreFoundInAnyLetterCaseAndUnregisteredCompletely) {
    CWndMgr manager;
    FakeWnd button, panel;
    EXPECT_EQ(0, manager.RegisterWnd(nullptr, L"x"));
    EXPECT_EQ(0, manager.RegisterWnd(&button, nullptr));
    EXPECT_EQ(0, manager.GetCount());

    EXPECT_EQ(1, manager.RegisterWnd(&button, L"ZQTaskBarBtn"));
    EXPECT_EQ(1, manager.RegisterWnd(&panel, L"zqorvanewnd"));
    EXPECT_EQ(1u, button.refs);
    EXPECT_EQ(1u, panel.refs);
    for (const wchar_t* name : {L"zqtaskbarbtn", L"ZQTASKBARBTN", L"ZQTaskBarBtn"})
        EXPECT_EQ(&button, manager.FindWnd(name)) << name;
    EXPECT_EQ(&panel, manager.FindWnd(L"ZQOrvaneWnd"));
    EXPECT_EQ(nullptr, manager.FindWnd(L"ZQPicSelWnd"));
    EXPECT_EQ(nullptr, manager.FindWnd(nullptr));
    EXPECT_EQ(1u, button.refs);  // finding adds no reference

    EXPECT_EQ(&button, manager.GetAt(0));
    EXPECT_EQ(&panel, manager.GetAt(1));
    // Index 2 is one past the last entry and -1 lies below the first; both give null.
    EXPECT_EQ(nullptr, manager.GetAt(2));
    EXPECT_EQ(nullptr, manager.GetAt(-1));

    EXPECT_EQ(0, manager.UnregisterWnd(nullptr));
    EXPECT_EQ(1, manager.UnregisterWnd(L"ZQTASKBARBTN"));
    EXPECT_EQ(0u, button.refs);
    EXPECT_EQ(nullptr, manager.FindWnd(L"zqtaskbarbtn"));
    EXPECT_EQ(1, manager.GetCount());
    EXPECT_EQ(&panel, manager.GetAt(0));
    // An unknown name still returns 1; a null name gives 0.
    EXPECT_EQ(1, manager.UnregisterWnd(L"not registered"));
    EXPECT_EQ(1, manager.GetCount());
    // Needed while the fakes still live: the manager is declared before them and so destroyed
    // after them.
    manager.RemoveAll();
}

TEST(WndMgrTest, SecondRegistrationIsListedButTheFirstWindowIsKept) {
    CWndMgr manager;
    std::vector<std::wstring> log;
    FakeWnd first(&log, L"first"), second(&log, L"second");
    manager.RegisterWnd(&first, L"ZQAddAppWnd");
    manager.RegisterWnd(&second, L"zqaddappwnd");
    EXPECT_EQ(2, manager.GetCount());
    // Two entries share the name, and both resolve to the window registered first.
    EXPECT_EQ(&first, manager.GetAt(1));
    EXPECT_EQ(&first, manager.FindWnd(L"ZQAddAppWnd"));
    EXPECT_EQ(1u, first.refs);
    EXPECT_EQ(0u, second.refs);  // not held, so never handed out

    manager.HideAll();
    // HideAll goes by list entry, so the first window is hidden twice.
    EXPECT_EQ(2, first.hides);
    EXPECT_EQ(0, second.hides);

    // One call removes both entries but gives back the single reference held on the first window.
    manager.UnregisterWnd(L"ZQADDAPPWND");
    EXPECT_EQ(0, manager.GetCount());
    EXPECT_EQ(0u, first.refs);
}

TEST(WndMgrTest, HideAllGoesInListOrderAndHideAllExceptSkipsTheName) {
    CWndMgr manager;
    std::vector<std::wstring> log;
    FakeWnd button(&log, L"button"), panel(&log, L"panel"), folder(&log, L"folder");
    manager.RegisterWnd(&panel, L"ZQOrvaneWnd");
    manager.RegisterWnd(&button, L"ZQTaskBarBtn");
    manager.RegisterWnd(&folder, L"ZQFloderWnd");

    EXPECT_EQ(1, manager.HideAll());
    EXPECT_EQ((std::vector<std::wstring>{L"hide:panel", L"hide:button", L"hide:folder"}), log);

    log.clear();
    EXPECT_EQ(1, manager.HideAllExcept(L"zqtaskbarBTN"));
    EXPECT_EQ((std::vector<std::wstring>{L"hide:panel", L"hide:folder"}), log);
    EXPECT_EQ(1, button.hides);

    log.clear();
    EXPECT_EQ(1, manager.HideAllExcept(nullptr));  // excepts nothing
    EXPECT_EQ(3u, log.size());
    // References are back where they were after every call.
    EXPECT_EQ(1u, panel.refs);
    EXPECT_EQ(1u, button.refs);
    manager.RemoveAll();
}

TEST(WndMgrTest, RemoveAllReleasesEveryReference) {
    CWndMgr manager;
    FakeWnd a, b;
    manager.RegisterWnd(&a, L"ZQMsgCenterWnd");
    manager.RegisterWnd(&b, L"ZQMsgAddWnd");
    // The repeat adds a list entry but no reference, so b has to be released once; a second
    // release would wrap its unsigned count instead of leaving 0.
    manager.RegisterWnd(&b, L"ZQMsgAddWnd");
    EXPECT_EQ(1, manager.RemoveAll());
    EXPECT_EQ(0, manager.GetCount());
    EXPECT_EQ(0u, a.refs);
    EXPECT_EQ(0u, b.refs);
    EXPECT_EQ(nullptr, manager.FindWnd(L"ZQMsgAddWnd"));
    EXPECT_EQ(nullptr, manager.GetAt(0));
}

TEST(WndMgrTest, BroadcastReachesEveryListedWindowWhileHoldingIt) {
    // BroadcastCommandLine takes no manager and works on the process-wide one, so the fakes
    // register there.
    IWndMgr* manager = GetWndMgr();
    ASSERT_EQ(manager, GetWndMgr());
    std::vector<std::wstring> log;
    FakeWnd button(&log, L"button"), panel(&log, L"panel");
    manager->RegisterWnd(&button, L"ZQTaskBarBtn");
    manager->RegisterWnd(&panel, L"ZQOrvaneWnd");
    EXPECT_EQ(1, BroadcastCommandLine());
    EXPECT_EQ((std::vector<std::wstring>{L"cmd:button", L"cmd:panel"}), log);
    // One reference comes from the registration and one is held for the call.
    EXPECT_EQ(2u, button.refsDuringCall);
    EXPECT_EQ(1u, button.refs);
    // The process-wide manager outlives the fakes, so they are removed before they go out of
    // scope.
    manager->RemoveAll();
    EXPECT_EQ(0u, panel.refs);
}

// A managed window counting its instances.
class CountedWnd : public CInnerWnd {
public:
    CountedWnd(IWndMgr* manager, const wchar_t* name) : CInnerWnd(manager, name) { ++alive; }
    ~CountedWnd() override { --alive; }
    static int alive;
};
int CountedWnd::alive = 0;

TEST(InnerWndTest, RegistersOnConstructionAndLivesByTheManagersReference) {
    CWndMgr manager;
    CountedWnd* wnd = new CountedWnd(&manager, L"ZQFloderWnd");
    EXPECT_EQ(L"zqfloderwnd", wnd->GetWndName());
    EXPECT_EQ(static_cast<IInnerWnd*>(wnd), manager.FindWnd(L"zqfloderwnd"));
    // The one reference is the manager's; the test adds none of its own.
    EXPECT_EQ(1u, wnd->GetRefCount());
    EXPECT_EQ(static_cast<IInnerWnd*>(wnd), wnd->FindWnd(L"ZQFLODERWND"));
    EXPECT_EQ(nullptr, wnd->FindWnd(nullptr));
    EXPECT_EQ(1, wnd->HandleCommandLine());

    // Found through the element model as a managed window.
    CInnerWnd* queried = QueryElement<CInnerWnd>(static_cast<CXElement*>(wnd));
    EXPECT_EQ(wnd, queried);
    // The query added a reference; unless it is given back, RemoveAll would not destroy the
    // window.
    queried->Release();

    EXPECT_EQ(1, CountedWnd::alive);
    manager.RemoveAll();
    EXPECT_EQ(0, CountedWnd::alive);

    // Without a manager nothing registers and nothing is found.
    CountedWnd* loose = new CountedWnd(nullptr, L"ZQAddAppWnd");
    // With no manager to hold it, this is the window's only reference, and giving it back destroys
    // the window.
    loose->AddRef();
    EXPECT_EQ(nullptr, loose->FindWnd(L"ZQAddAppWnd"));
    loose->Release();
    EXPECT_EQ(0, CountedWnd::alive);
}

}  // namespace
