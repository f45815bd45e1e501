// The notice once shown: its parts, the time it records, its buttons and
// box, its own closing time, and where it stands.
#include "NoticeFixture.h"

#include <shellapi.h>

#include "AppBar.h"
#include "PanelFixture.h"
#include "draw/ZenpaImage.h"
#include "statictext/XStatic.h"
#include "text/XText.h"
#include "taskbar_process.h"

using namespace noticetest;

namespace {

// Puts a shortcut to the program on the user's desktop before each test and keeps its path in
// m_lnk, so a test can check whether the file survived. Choice reads the stored answer, while
// Ended asks the notice whether its modal state is over.
class NoticeWindow : public NoticeTest {
public:
    void SetUp() override {
        // The base set-up has to come first, because Link needs the desktop folder and program
        // path held by the base fixture.
        NoticeTest::SetUp();
        m_lnk = Link(m_user, L"Paint Studio", m_program);
    }
    int Choice() const { return GetInstallComplete(); }
    bool Ended() const { return m_notice->IsModalEnded(); }
    // SendMessageW returns only after the window has handled the message, so a test can step
    // through a timed close without waiting.
    void Timer(UINT_PTR id) { SendMessageW(m_hwnd, WM_TIMER, id, 0); }
    std::wstring m_lnk;
};

}  // namespace

TEST_F(NoticeWindow, ShowsTheProgramAndRecordsTheShowing) {
    FakeAppItem* item = m_fake.Item(kAppId);
    // LoadIconW returns a shared icon that must not be destroyed. The copy belongs to the test,
    // which frees it at the end, after the last comparison of handles.
    item->icons[48].handle = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
    ASSERT_NE(nullptr, Create());
    EXPECT_EQ(std::to_wstring(kTen), GetInstallCompleteTime());
    EXPECT_TRUE(IsWindowVisible(m_hwnd));
    auto* name = dynamic_cast<CXStatic*>(Part(L"AppName"));
    ASSERT_NE(nullptr, name);
    std::wstring text;
    name->GetText(&text);
    EXPECT_EQ(L"Paint Studio", text);
    EXPECT_EQ(0x8825u, name->GetTextDrawable()->GetFormat());
    auto* icon = dynamic_cast<CZenpaImage*>(Part(L"AppIcon")->GetBackground());
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(item->icons[48].handle, icon->GetIcon());
    const RECT rc = Part(L"AppIcon")->GetRect();
    EXPECT_EQ(48, rc.right - rc.left);
    EXPECT_EQ(48, rc.bottom - rc.top);
    // The next "InstOk" the same day shows nothing.
    EXPECT_FALSE(Build()->ShouldShow());
    DestroyIcon(static_cast<HICON>(item->icons[48].handle));
}

TEST_F(NoticeWindow, AProgramWithoutIconShowsTheDefaultPicture) {
    ASSERT_NE(nullptr, Create());
    auto* icon = dynamic_cast<CZenpaImage*>(Part(L"AppIcon")->GetBackground());
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(GetResourcePackage(L"")->GetImage(L"\\UnitedBkg\\icon_default48.png"),
              icon->GetBitmap());
}

// Closing takes two steps: the click stores the answer and hides the window, but the modal state
// ends only when kHideCloseTimer arrives. The tick alone decides the answer, 2 with it and 0
// without, and the modal result is 2 for both buttons.
TEST_F(NoticeWindow, KeepAndCloseWriteTheChoiceHideAtOnceAndEndAfterTimer3) {
    struct Row {
        const wchar_t* button;
        bool ticked;
        int choice;
    };
    const Row rows[] = {
        {L"BtnReserve", false, 0},
        {L"BtnReserve", true, 2},
        {L"BtnClose", false, 0},
        {L"BtnClose", true, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.button, row.button + wcslen(row.button)) +
                     (row.ticked ? " ticked" : ""));
        // The previous row may have left choice 2, and its showing recorded kTen. Either value
        // makes ShouldShow refuse, so both are put back before the next notice.
        SetInstallComplete(0);
        SetInstallCompleteTime(L"0");
        ASSERT_NE(nullptr, Create());
        SetInstallComplete(7);  // so that the button's own answer shows
        Tick(row.ticked);
        Click(row.button);
        EXPECT_EQ(row.choice, Choice());
        EXPECT_FALSE(IsWindowVisible(m_hwnd));
        EXPECT_FALSE(Ended());
        Timer(CInstCompleteWnd::kHideCloseTimer);
        EXPECT_TRUE(Ended());
        EXPECT_EQ(2, m_notice->GetModalResult());
        EXPECT_TRUE(FileExists(m_lnk));
    }
}

TEST_F(NoticeWindow, RemoveDeletesTheProgramsShortcutOnly) {
    struct Row {
        const char* what;
        bool ticked;
        // Runs between the showing and the click, when the shortcut has already been found. It is
        // a plain function pointer, so its lambdas capture nothing and get the fixture as an
        // argument.
        void (*change)(NoticeWindow* t);
        bool gone;  // the file is gone afterwards
        int choice;
    };
    // The choice follows the tick, 1 with it and 0 without, whatever becomes of the file. In the
    // replaced row the same file name now leads to Other.exe, so the file must stay although 1 is
    // stored. In the read-only row DeleteFileW fails, and the notice must still hide and end.
    const Row rows[] = {
        {"not ticked", false, nullptr, true, 0},
        {"ticked", true, nullptr, true, 1},
        {"replaced by a shortcut to another program", true,
         [](NoticeWindow* t) {
             const std::wstring other = t->m_files.File(L"Other.exe");
             WriteTextFile(other, "other");
             DeleteFileW(t->m_lnk.c_str());
             CreateShortcut(t->m_lnk.c_str(), other.c_str());
         },
         false, 1},
        {"read-only", false,
         [](NoticeWindow* t) { SetFileAttributesW(t->m_lnk.c_str(), FILE_ATTRIBUTE_READONLY); },
         false, 0},
        {"already gone", true, [](NoticeWindow* t) { DeleteFileW(t->m_lnk.c_str()); }, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // DeleteFileW refuses read-only files, so the attribute left by the read-only row is
        // cleared before the shortcut is made afresh.
        SetFileAttributesW(m_lnk.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(m_lnk.c_str());
        m_lnk = Link(m_user, L"Paint Studio", m_program);
        SetInstallComplete(0);
        SetInstallCompleteTime(L"0");
        ASSERT_NE(nullptr, Create());
        Tick(row.ticked);
        if (row.change) row.change(this);
        Click(L"BtnRemove");
        EXPECT_EQ(!row.gone, FileExists(m_lnk));
        EXPECT_EQ(row.choice, Choice());
        EXPECT_FALSE(IsWindowVisible(m_hwnd));
        Timer(CInstCompleteWnd::kHideCloseTimer);
        EXPECT_TRUE(Ended());
    }
    SetFileAttributesW(m_lnk.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Running out of time counts as keeping the shortcut: 2 if ticked, otherwise 0, with the file
// untouched. Unlike a button, this single timer message both hides the window and ends the modal
// state.
TEST_F(NoticeWindow, ItsOwnClosingTimeWritesTheChoiceOfTheBox) {
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        SetInstallComplete(0);
        SetInstallCompleteTime(L"0");
        ASSERT_NE(nullptr, Create());
        Tick(ticked);
        Timer(CXTimerWnd::kCloseTimer);
        EXPECT_EQ(ticked ? 2 : 0, Choice());
        EXPECT_TRUE(Ended());
        EXPECT_FALSE(IsWindowVisible(m_hwnd));
        EXPECT_TRUE(FileExists(m_lnk));
    }
}

namespace {
UINT g_abe = ABE_BOTTOM;
// Answers with g_abe for whichever window is asked about, so the test does not depend on where the
// real taskbar stands.
bool QueryEdge(HWND, UINT* abe) {
    *abe = g_abe;
    return true;
}
}  // namespace

TEST_F(NoticeWindow, StandsWherePopUpsBesideTheButtonGo) {
    // Declared before the panel fixture, so it is destroyed after it and the taskbar outlives the
    // button placed over it.
    FakeTaskbarProcess taskbar(QL_PANEL_TASKBAR);
    ASSERT_TRUE(taskbar.Start(L"/edge=bottom"));
    paneltest::PanelFixture f(false);
    SetAppBarEdgeQuery(&QueryEdge);
    const RECT k = WindowRectOf(taskbar.tray());
    SetWindowPos(f.button->GetHWnd(), HWND_TOPMOST, k.left + 300, k.top + 2, 48, 36,
                 SWP_NOACTIVATE);
    ASSERT_NE(nullptr, Create());
    RECT n = WindowRectOf(m_hwnd);
    AppBarEdgeHolder holder;
    POINT expected = {0, 0};
    const RECT skin = m_notice->GetCreateRect();
    // Works out the place from the skin's rectangle while the replaced edge query is still set, so
    // this call and the notice see the same edge.
    CalcPopupPosition(expected, holder, skin.left, skin.top, skin.right, skin.bottom, 0, 0);
    SetAppBarEdgeQuery(nullptr);
    EXPECT_EQ(expected.x, n.left);
    EXPECT_EQ(expected.y, n.top);
    // Fixed expectations beside the calculated ones, so that an error in CalcPopupPosition cannot
    // hide by affecting both sides. With the button 300 pixels from the tray's left, the notice
    // starts at k.left + 300 and its bottom meets the tray's top, not the button's, which is 2
    // pixels lower.
    EXPECT_EQ(k.left + 300, n.left);
    EXPECT_EQ(k.top, n.bottom);
    EXPECT_EQ(skin.right - skin.left, n.right - n.left);
    EXPECT_TRUE(GetWindowLongW(m_hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
}
