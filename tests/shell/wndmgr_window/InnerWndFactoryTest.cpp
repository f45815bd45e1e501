/*
 * Checks how a window name asked of the factory becomes a live managed window: a description is
 * read from a skin package, the element class it names is built, and the window manager holds the
 * result. The test classes are registered once for the suite, then each test writes skin files
 * into its temporary folder before making the request that reads them. Two global counters record
 * living test windows and handled command lines, so a test can tell a newly built window from one
 * that was found again. Teardown empties the manager and expects the living count to be back at
 * zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "builder/ClassRegistry.h"
#include "menu/MenuStore.h"
#include "resource/ResourcePackage.h"
#include "singletons/Singletons.h"
#include "singletons/SkinPaths.h"
#include "singletons/TestFiles.h"
#include "wndmgr/InnerWnd.h"
#include "wndmgr/InnerWndFactory.h"
#include "wndmgr/WndMgr.h"

namespace {

// Raised by the test windows' constructors and lowered by their destructors. It covers windows
// that failed during creation too, so a half-built object that was never destroyed shows up here.
int g_alive = 0;
int g_commandLines = 0;

// Test classes that register themselves under a window name of the table,
// as the program's own classes do.
template <const wchar_t* const* Name>
class NamedWnd : public CInnerWnd {
public:
    // Name is dereferenced when the object is constructed, so the base receives the string itself
    // together with the manager to register with.
    NamedWnd() : CInnerWnd(GetWndMgr(), *Name) { ++g_alive; }
    ~NamedWnd() override { --g_alive; }
    // Counting the calls lets the tests check that a built window handles its command line once,
    // that a repeated request does not run it again, and that a failed creation never reaches it.
    int HandleCommandLine() override {
        ++g_commandLines;
        return 1;
    }
};

// A string literal cannot be a template argument, but the address of a variable with static
// storage can. That is why each name is a named pointer and the classes take its address.
const wchar_t* const kPicSel = L"ZQPicSelWnd";
const wchar_t* const kButton = L"ZQTaskBarBtn";
const wchar_t* const kPanel = L"ZQOrvaneWnd";
// The spelling is part of the key. The factory is asked for exactly this name, while the
// description it leads to is called FolderWnd.
const wchar_t* const kFolder = L"ZQFloderWnd";
typedef NamedWnd<&kPicSel> PicSelWnd;
typedef NamedWnd<&kButton> ButtonWnd;
typedef NamedWnd<&kPanel> PanelWnd;

// A managed window that registers under no name.
class PlainWnd : public CInnerWnd {
public:
    // Without a manager the constructor cannot register the window, so an entry found later must
    // have been made by the factory.
    PlainWnd() : CInnerWnd(nullptr, L"") { ++g_alive; }
    ~PlainWnd() override { --g_alive; }
};

// A managed window whose Win32 window cannot be created.
class FailingWnd : public NamedWnd<&kFolder> {
public:
    // OnCreateFail is listed before the chained base map, so it answers WM_CREATE first. Returning
    // -1 there makes Windows destroy the new window, and the create call yields a null handle.
    BEGIN_MSG_MAP(FailingWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreateFail)
    CHAIN_MSG_MAP(CInnerWnd)
    END_MSG_MAP()
    LRESULT OnCreateFail(UINT, WPARAM, LPARAM, BOOL&) { return -1; }
};

// The framework makes a new fixture object for each test, so each gets a fresh m_skin folder,
// while the class registrations are shared by the whole suite.
class InnerWndFactoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The first argument is the XML tag under which a description asks for the class; the Name
        // attribute in the description is a separate thing.
        RegisterElementClass("TestPicSelWnd", CreateElementOfClass<PicSelWnd>);
        RegisterElementClass("TestButtonWnd", CreateElementOfClass<ButtonWnd>);
        RegisterElementClass("TestPanelWnd", CreateElementOfClass<PanelWnd>);
        RegisterElementClass("TestPlainWnd", CreateElementOfClass<PlainWnd>);
        RegisterElementClass("TestFailingWnd", CreateElementOfClass<FailingWnd>);
    }
    void SetUp() override {
        g_alive = 0;
        g_commandLines = 0;
        // The two packages point at sibling folders in the same temporary directory, so a test can
        // put different descriptions under the same relative path and see which package was read.
        GetResourcePackage(L"")->Open(m_skin.File(L"Default").c_str());
        GetResourcePackage(L"TaskBarBtn")->Open(m_skin.File(L"Button").c_str());
    }
    void TearDown() override {
        // The manager has to let go of its windows before the count is checked. A window still
        // alive after this has a reference left over somewhere else.
        GetWndMgr()->RemoveAll();
        EXPECT_EQ(0, g_alive);
    }
    void WriteDefault(const wchar_t* file, const std::string& xml) {
        // A fatal assertion in a helper leaves only the helper. The calling test carries on after
        // a failed write and then fails at its own expectations.
        ASSERT_TRUE(shelltest::WriteTextFile(m_skin.File(L"Default") + file, xml));
    }
    IInnerWndFactory* Factory() { return GetWndMgr()->GetInnerWndFactory(); }

    // Destroyed with the fixture, which is after TearDown, so the windows are gone before their
    // skin folder is.
    shelltest::TempDir m_skin{L"skin"};
};

// The first element has the right class but another Name. Were the class alone decisive, the
// window would end at 5,5 instead of 110,70.
TEST_F(InnerWndFactoryTest, BuildsATableWindowOnceFromItsDescription) {
    WriteDefault(L"\\PicSelect\\PicSelWnd.xml",
                 "<Skin><TestPicSelWnd Name=\"Other\" Rect=\"0,0,5,5\"/>"
                 "<TestPicSelWnd Name=\"PicSelWnd\" Rect=\"10,20,110,70\"/></Skin>");
    IInnerWnd* wnd = Factory()->CreateInnerWnd(L"zqpicselwnd", nullptr);
    ASSERT_NE(nullptr, wnd);
    EXPECT_EQ(1, g_alive);
    EXPECT_EQ(1, g_commandLines);
    EXPECT_EQ(wnd, GetWndMgr()->FindWnd(L"ZQPicSelWnd"));
    EXPECT_EQ(1, GetWndMgr()->GetCount());
    EXPECT_EQ(1u, static_cast<PicSelWnd*>(wnd)->GetRefCount());  // the manager's only

    // Rect holds left, top, right and bottom, not a size: "10,20,110,70" is a window 100 wide and
    // 50 high.
    HWND hwnd = wnd->GetHWnd();
    ASSERT_TRUE(IsWindow(hwnd));
    RECT rc;
    GetWindowRect(hwnd, &rc);
    EXPECT_EQ(10, rc.left);
    EXPECT_EQ(20, rc.top);
    EXPECT_EQ(110, rc.right);
    EXPECT_EQ(70, rc.bottom);
    // Both sides are cut down to the same three bits, so further extended styles on the window do
    // not matter, but each of these three must be set.
    EXPECT_EQ(DWORD(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST),
              DWORD(GetWindowLongW(hwnd, GWL_EXSTYLE)) &
                  (WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP);
    // Creation leaves the window hidden; showing it is a separate step for the caller.
    EXPECT_FALSE(wnd->IsVisible());

    // The second request returns the registered window and builds nothing.
    EXPECT_EQ(wnd, Factory()->CreateInnerWnd(L"ZQPICSELWND", nullptr));
    EXPECT_EQ(1, g_alive);
    EXPECT_EQ(1, g_commandLines);

    // The manager held the only reference, so wnd is dangling after this call. The saved handle is
    // what proves that the Win32 window went away with the object.
    GetWndMgr()->RemoveAll();
    EXPECT_EQ(0, g_alive);
    EXPECT_FALSE(IsWindow(hwnd));
}

// Each request stops at a different stage: no name, a name not in the table, an element that is
// not a managed window, no element with the wanted Name, XML that does not parse, and no file. All
// give null and leave nothing behind.
TEST_F(InnerWndFactoryTest, OtherNamesAndOtherClassesYieldNothing) {
    WriteDefault(L"\\MsgCenter\\MsgCenter.xml", "<Skin><CXFrame Name=\"MsgCenter\"/></Skin>");
    WriteDefault(L"\\AddAppWnd\\AddAppWnd.xml", "<Skin><TestPicSelWnd Name=\"Wrong\"/></Skin>");
    WriteDefault(L"\\OnekeyAcce\\OneKeyAcce.xml", "<Skin><TestPicSelWnd Name=\"OneKeyAcce\"");
    EXPECT_EQ(nullptr, Factory()->CreateInnerWnd(nullptr, nullptr));
    EXPECT_EQ(nullptr, Factory()->CreateInnerWnd(L"ZQNoSuchWnd", nullptr));
    EXPECT_EQ(nullptr, Factory()->CreateInnerWnd(L"ZQMsgCenterWnd", nullptr));   // a frame
    EXPECT_EQ(nullptr, Factory()->CreateInnerWnd(L"ZQAddAppWnd", nullptr));      // no such Name
    EXPECT_EQ(nullptr, Factory()->CreateInnerWnd(L"ZQOneKeyAcceWnd", nullptr));  // broken file
    EXPECT_EQ(nullptr, Factory()->CreateInnerWnd(L"ZQMsgAddWnd", nullptr));      // no file
    EXPECT_EQ(0, GetWndMgr()->GetCount());
    EXPECT_EQ(0, g_alive);
}

TEST_F(InnerWndFactoryTest, WindowThatRegistersNowhereIsHeldUnderTheNameAskedFor) {
    WriteDefault(L"\\MsgCenter\\MsgAdd.xml",
                 "<Skin><TestPlainWnd Name=\"MsgAdd\" Rect=\"0,0,40,30\"/></Skin>");
    // The class itself registers nowhere, so the factory enters the window under the requested
    // name. The lookup in lower case and the second request must then both find this same object.
    IInnerWnd* wnd = Factory()->CreateInnerWnd(L"ZQMsgAddWnd", nullptr);
    ASSERT_NE(nullptr, wnd);
    EXPECT_EQ(1, g_alive);
    EXPECT_TRUE(IsWindow(wnd->GetHWnd()));
    EXPECT_EQ(wnd, GetWndMgr()->FindWnd(L"zqmsgaddwnd"));
    EXPECT_EQ(1u, static_cast<PlainWnd*>(wnd)->GetRefCount());
    EXPECT_EQ(wnd, Factory()->CreateInnerWnd(L"ZQMsgAddWnd", nullptr));
    EXPECT_EQ(1, g_alive);
}

TEST_F(InnerWndFactoryTest, FailedCreationIsNeitherRegisteredNorReturned) {
    WriteDefault(L"\\AppBox\\FolderWnd.xml",
                 "<Skin><TestFailingWnd Name=\"FolderWnd\" Rect=\"0,0,40,30\"/></Skin>");
    // The window is constructed, and so briefly counted in g_alive, before WM_CREATE fails. The
    // zeros below show that it was destroyed, left the manager and handled no command line.
    EXPECT_EQ(nullptr, Factory()->CreateInnerWnd(L"ZQFloderWnd", nullptr));
    EXPECT_EQ(nullptr, GetWndMgr()->FindWnd(L"ZQFloderWnd"));
    EXPECT_EQ(0, GetWndMgr()->GetCount());
    EXPECT_EQ(0, g_alive);
    EXPECT_EQ(0, g_commandLines);

    // An invalid parent fails the creation the same way.
    WriteDefault(L"\\PicSelect\\PicSelWnd.xml",
                 "<Skin><TestPicSelWnd Name=\"PicSelWnd\" Rect=\"0,0,4,4\"/></Skin>");
    // The value is no window handle, so Windows refuses to create a child or owned window for it.
    // The class is a working one here, which leaves the parent as the only cause of failure.
    EXPECT_EQ(nullptr, Factory()->CreateInnerWnd(L"ZQPicSelWnd", reinterpret_cast<HWND>(0x7654)));
    EXPECT_EQ(0, GetWndMgr()->GetCount());
    EXPECT_EQ(0, g_alive);
    // With a good parent it is built on the next request.
    EXPECT_NE(nullptr, Factory()->CreateInnerWnd(L"ZQPicSelWnd", nullptr));
    EXPECT_EQ(1, g_alive);
}

TEST_F(InnerWndFactoryTest, ButtonComesFromItsOwnPackage) {
    ASSERT_TRUE(shelltest::WriteTextFile(
        m_skin.File(L"Button\\TaskBarBtn\\main.xml"),
        "<Skin><TestButtonWnd Name=\"XTaskBarBtn\" Rect=\"0,0,30,30\"/></Skin>"));
    // The same description in the default package must not be used.
    WriteDefault(L"\\TaskBarBtn\\main.xml", "<Skin><TestPicSelWnd Name=\"XTaskBarBtn\"/></Skin>");
    IInnerWnd* button = Factory()->CreateInnerWnd(L"ZQTaskBarBtn", nullptr);
    ASSERT_NE(nullptr, button);
    // The two descriptions name different classes. If the default package had been read, the
    // object would be a PicSelWnd and this cast would give null.
    EXPECT_NE(nullptr, dynamic_cast<ButtonWnd*>(button));
    EXPECT_EQ(button, Factory()->CreateInnerWnd(L"zqtaskbarbtn", nullptr));
    EXPECT_EQ(button, GetWndMgr()->FindWnd(L"ZQTASKBARBTN"));
}

// A request for this window first points the default package at the skin folder beside the
// program, away from the test folder opened in SetUp, and loads that skin's menus.
TEST_F(InnerWndFactoryTest, PanelOpensTheDefaultSkinBesideTheProgramFirst) {
    const std::wstring skin = GetDefaultSkinPath();
    EXPECT_EQ(shelltest::ExeDir() + L"\\Skin\\ZQ_DefaultSkin", skin);
    ASSERT_TRUE(shelltest::WriteTextFile(
        skin + L"\\MainWnd.xml",
        "<Skin><TestPanelWnd Name=\"MainWnd\" Rect=\"0,0,50,60\"/></Skin>"));
    // The default package's menus join those already in the map.
    ASSERT_TRUE(shelltest::WriteTextFile(
        skin + L"\\Menu\\Menu.xml",
        "<UI><Menu name=\"TestPanelMenu\"><Item id=\"10001\" text=\"Settings\"/></Menu>"
        "<Menu name=\"TestSharedMenu\"><Item id=\"2\"/></Menu></UI>"));
    // Three items here against one in the skin's menu file: the item count alone tells whether an
    // entry was replaced or kept.
    MenuDesc earlier;
    earlier.items.resize(3);
    GetSkinMenuMap()[L"TestSharedMenu"] = earlier;
    GetSkinMenuMap()[L"TestButtonMenu"] = earlier;

    IInnerWnd* panel = Factory()->CreateInnerWnd(L"ZQOrvaneWnd", nullptr);
    EXPECT_EQ(skin, GetResourcePackage(L"")->GetPath());
    ASSERT_NE(nullptr, panel);
    MenuDesc desc;
    ASSERT_TRUE(FindMenuDesc(GetSkinMenuMap(), L"TestPanelMenu", desc));
    ASSERT_EQ(1u, desc.items.size());
    EXPECT_EQ(10001, desc.items[0].id);
    ASSERT_TRUE(FindMenuDesc(GetSkinMenuMap(), L"TestSharedMenu", desc));
    EXPECT_EQ(1u, desc.items.size());  // replaced by the default package's
    ASSERT_TRUE(FindMenuDesc(GetSkinMenuMap(), L"TestButtonMenu", desc));
    EXPECT_EQ(3u, desc.items.size());  // kept
    EXPECT_EQ(panel, Factory()->CreateInnerWnd(L"ZQOrvaneWnd", nullptr));
    EXPECT_EQ(1, g_alive);
    EXPECT_EQ(1, g_commandLines);
    // This tree lies beside the program and not in m_skin, so it has to be removed explicitly.
    shelltest::RemoveTree(shelltest::ExeDir() + L"\\Skin");
}

TEST_F(InnerWndFactoryTest, ShowHideAndHideAllExceptOnRealWindows) {
    ASSERT_TRUE(shelltest::WriteTextFile(
        m_skin.File(L"Button\\TaskBarBtn\\main.xml"),
        "<Skin><TestButtonWnd Name=\"XTaskBarBtn\" Rect=\"0,0,30,30\"/></Skin>"));
    WriteDefault(L"\\PicSelect\\PicSelWnd.xml",
                 "<Skin><TestPicSelWnd Name=\"PicSelWnd\" Rect=\"40,40,90,90\"/></Skin>");
    IInnerWnd* button = Factory()->CreateInnerWnd(L"ZQTaskBarBtn", nullptr);
    IInnerWnd* other = Factory()->CreateInnerWnd(L"ZQPicSelWnd", nullptr);
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, other);

    EXPECT_TRUE(button->Show());
    EXPECT_TRUE(other->Show());
    EXPECT_TRUE(button->IsVisible());
    EXPECT_TRUE(GetWindowLongW(other->GetHWnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    // The result is the number of windows hidden: two are visible, one is excepted, which leaves
    // 1.
    EXPECT_EQ(1, GetWndMgr()->HideAllExcept(L"ZQTaskBarBtn"));
    EXPECT_TRUE(button->IsVisible());
    EXPECT_FALSE(other->IsVisible());

    // The other window is already hidden and is not counted again, so only the button makes up the
    // 1.
    EXPECT_EQ(1, GetWndMgr()->HideAll());
    EXPECT_FALSE(button->IsVisible());
    other->Show();
    EXPECT_EQ(1, other->Hide());
    EXPECT_FALSE(other->IsVisible());
}

}  // namespace
