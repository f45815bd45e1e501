/*
 * Drives the layered message box through its blocking entry function and checks what it shows, how
 * it is sized and what it returns. Since that call does not return while the box is open, a test
 * hands RunBox a list of steps, which a timer runs from inside the box's own message loop. A step
 * inspects the live box and then ends it, usually with a simulated click; a watchdog closes a box
 * that no step ended. The steps, the recorded link addresses and the fake text size sit in globals
 * because plain function callbacks have to reach them. The fixture opens the skin before each test
 * and puts the package and the text measurer back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ModalWatchdog.h"
#include "WindowTestSupport.h"
#include "controls/XButton.h"
#include "controls/XCheckBox.h"
#include "msgbox/LayerdMessageBox.h"
#include "msgbox/ShowMessageBox.h"
#include "resource/ResourcePackage.h"
#include "statictext/XStatic.h"

namespace {

const wchar_t kBoxClass[] = L"ZQLayeredMsgbox";

// Turns a Unix path into one under drive Z:, where Wine maps the Unix root by default: "/a/b"
// becomes "Z:\a\b". Each byte becomes one wide character, so the path is expected to be plain
// ASCII.
std::wstring WindowsPath(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* p = unixPath; *p; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

// One step runs at each tick of a thread timer once the box is up; the
// last step ends the box.
typedef std::function<void(CLayerdMessageBox* box, HWND hWnd)> BoxStep;
// Points at RunBox's own parameter, so it is valid only while RunBox is on the stack; null means
// no run is active.
std::vector<BoxStep>* g_steps = nullptr;
size_t g_next = 0;

// Returns null until the box's window exists and is visible, so a step does not meet a half-built
// box. It searches by window class alone, which relies on one box being open at a time.
CLayerdMessageBox* ShownBox(HWND* out) {
    HWND hWnd = FindWindowW(kBoxClass, nullptr);
    if (!hWnd || !IsWindowVisible(hWnd)) return nullptr;
    *out = hWnd;
    return dynamic_cast<CLayerdMessageBox*>(wl::CWindowImpl::FromHandle(hWnd));
}

void CALLBACK OnStepTimer(HWND, UINT, UINT_PTR, DWORD) {
    HWND hWnd = nullptr;
    CLayerdMessageBox* box = ShownBox(&hWnd);
    // Ticks also arrive before the box is visible and after the last step has run; both are
    // ignored here. The index is advanced before the step is called, so a step that dispatches
    // messages cannot be entered a second time by the next tick.
    if (!box || !g_steps || g_next >= g_steps->size()) return;
    (*g_steps)[g_next++](box, hWnd);
}

// The defaults give a plain box with no flags, reminder or owner. The pointers are borrowed, so
// whatever they refer to must outlive the RunBox call.
struct BoxCall {
    const wchar_t* text = L"Remove the item from the app box?";
    int flags = 0;
    const wchar_t* reminder = nullptr;
    int* state = nullptr;
    HWND owner = nullptr;
};

// Runs the box through its one entry with the steps, under a watchdog.
int RunBox(const BoxCall& call, std::vector<BoxStep> steps) {
    g_steps = &steps;
    g_next = 0;
    // Has to be created on the thread that runs the box, because it remembers the current thread
    // and closes only that thread's windows. If it fires, the box ends through WM_CLOSE and the
    // expectation below reports it.
    ModalWatchdog watchdog(kBoxClass);
    // With no window given, the system picks the timer's id, and that returned id is what
    // KillTimer needs. The ticks are delivered by whatever message loop runs on this thread, here
    // the box's modal one.
    UINT_PTR timer = SetTimer(nullptr, 0, 20, &OnStepTimer);
    const int result = ShowLayeredMessageBox(call.text, call.flags, L"Quenlow", L"OK", L"Cancel",
                                             call.reminder, call.state, call.owner);
    KillTimer(nullptr, timer);
    // Cleared before the vector goes away, so a late tick finds nothing to call.
    g_steps = nullptr;
    EXPECT_FALSE(watchdog.Fired()) << "the box was still open at the time limit";
    EXPECT_EQ(g_next, steps.size()) << "not every step ran";
    Pump();
    return result;
}

// A click as the user makes it: press and release at the part's centre.
void Click(HWND hWnd, CXFrame* part) {
    // A failed ASSERT leaves only this helper, not the step that called it. Without a click the
    // box stays open until the watchdog closes it.
    ASSERT_NE(part, nullptr);
    const RECT rc = part->GetAbsRect();
    const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
    MouseAt(hWnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    MouseAt(hWnd, WM_LBUTTONUP, x, y);
}

SIZE WindowSize(HWND hWnd) {
    RECT rc;
    GetWindowRect(hWnd, &rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// The size the box was created from, as the yardstick for whether the live window was resized.
SIZE SkinSize(CLayerdMessageBox* box) {
    const RECT rc = box->GetCreateRect();
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

std::vector<std::wstring> g_opened;
void RecordOpen(const std::wstring& address) {
    g_opened.push_back(address);
}

// The measurer is a plain function and cannot capture, so a test sets this size before it runs the
// box.
SIZE g_measured = {0, 0};
SIZE FixedMeasure(const std::wstring&) {
    return g_measured;
}

class LayeredMessageBox : public ::testing::Test {
protected:
    void SetUp() override { GetResourcePackage(L"")->Open(WindowsPath(QL_DEFAULT_SKIN).c_str()); }
    void TearDown() override {
        // The measurer is shared by all boxes, so a fake one left in place would size the boxes of
        // later tests.
        CLayerdMessageBox::SetTextMeasurer(nullptr);
        GetResourcePackage(L"")->Open(L"");
    }
};

}  // namespace

// Each row sets one flag value and lists the parts that must appear. For example, 4 brings both
// Cancel and the reminder, 8 the reminder without Cancel, and 0x10 both icons. OK and Close are
// there in every row.
TEST_F(LayeredMessageBox, FlagWordShowsTheOptionalParts) {
    struct Row {
        int flags;
        bool cancel, reminder, icons;
    } rows[] = {
        {0, false, false, false}, {1, true, false, false},    {4, true, true, false},
        {8, false, true, false},  {0x10, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flags);
        BoxCall call;
        call.flags = row.flags;
        const int result = RunBox(
            call, {[&](CLayerdMessageBox* box, HWND hWnd) {
                wchar_t name[64] = {};
                GetClassNameW(hWnd, name, 64);
                EXPECT_STREQ(name, kBoxClass);
                EXPECT_TRUE(GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
                // If this fails, the step returns before its closing click and the watchdog ends
                // the box.
                ASSERT_NE(box->GetOkButton(), nullptr);
                EXPECT_TRUE(box->GetOkButton()->IsVisible());
                EXPECT_TRUE(box->GetCloseButton()->IsVisible());
                // The comparison with 0 turns the result into a bool that can be matched with the
                // row's.
                EXPECT_EQ(box->GetCancelButton()->IsVisible() != 0, row.cancel);
                EXPECT_EQ(box->GetReminder()->IsVisible() != 0, row.reminder);
                EXPECT_EQ(box->GetTitleIcon()->IsVisible() != 0, row.icons);
                EXPECT_EQ(box->GetContainerIcon()->IsVisible() != 0, row.icons);
                EXPECT_EQ(box->GetMessageText()->Text(), L"Remove the item from the app box?");
                // Close gives the cancelled result even in the rows where the Cancel button is
                // hidden.
                Click(hWnd, box->GetCloseButton());
            }});
        EXPECT_EQ(result, CLayerdMessageBox::kCancelled);
    }
}

TEST_F(LayeredMessageBox, ResultSaysWhatEndedIt) {
    struct Row {
        const char* name;
        std::function<void(CLayerdMessageBox*, HWND)> end;
        int expected;
    } rows[] = {
        {"OK", [](CLayerdMessageBox* b, HWND h) { Click(h, b->GetOkButton()); }, 1},
        {"Cancel", [](CLayerdMessageBox* b, HWND h) { Click(h, b->GetCancelButton()); }, 2},
        {"Close", [](CLayerdMessageBox* b, HWND h) { Click(h, b->GetCloseButton()); }, 2},
        // Closed by the system: never OK.
        {"Alt+F4",
         [](CLayerdMessageBox*, HWND h) { SendMessageW(h, WM_SYSKEYDOWN, VK_F4, 1 << 29); }, 0},
        {"posted WM_CLOSE", [](CLayerdMessageBox*, HWND h) { PostMessageW(h, WM_CLOSE, 0, 0); }, 0},
        {"sent WM_CLOSE", [](CLayerdMessageBox*, HWND h) { SendMessageW(h, WM_CLOSE, 0, 0); }, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BoxCall call;
        // Flag 1 shows the Cancel button, which the second row has to click.
        call.flags = 1;
        EXPECT_EQ(RunBox(call, {row.end}), row.expected);
        // The window must be gone by the time the call returns; a leftover would also be found by
        // the next row's steps.
        EXPECT_EQ(FindWindowW(kBoxClass, nullptr), nullptr);
    }
}

TEST_F(LayeredMessageBox, NoDescriptionNoBox) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    std::wstring empty =
        std::wstring(temp) + L"ql-no-skin-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(empty.c_str(), nullptr);
    GetResourcePackage(L"")->Open(empty.c_str());
    // Called directly and not through RunBox: no box appears, so no step could run. -1 is distinct
    // from the results 0, 1 and 2 of a box that was shown.
    EXPECT_EQ(
        ShowLayeredMessageBox(L"text", 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
        -1);
    EXPECT_EQ(FindWindowW(kBoxClass, nullptr), nullptr);
    RemoveDirectoryW(empty.c_str());
}

TEST_F(LayeredMessageBox, OwnerIsDisabledOnlyWhileTheBoxRuns) {
    CXWindow* owner = new CXWindow;
    // This reference keeps the object alive past DestroyWindow, until the Release at the end.
    owner->AddRef();
    RECT rc = {100, 100, 700, 560};
    HWND ownerWnd = owner->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    ShowWindow(ownerWnd, SW_SHOWNOACTIVATE);
    BoxCall call;
    call.owner = ownerWnd;
    const int result = RunBox(call, {[&](CLayerdMessageBox* box, HWND hWnd) {
                                  EXPECT_FALSE(IsWindowEnabled(ownerWnd));
                                  EXPECT_EQ(GetWindow(hWnd, GW_OWNER), ownerWnd);
                                  // Centred over the owner.
                                  RECT wnd;
                                  GetWindowRect(hWnd, &wnd);
                                  // The owner spans 100 to 700 across and 100 to 560 down, so its
                                  // centre is (400, 330). One pixel of tolerance allows for the
                                  // halving of odd sizes.
                                  EXPECT_NEAR((wnd.left + wnd.right) / 2, 400, 1);
                                  EXPECT_NEAR((wnd.top + wnd.bottom) / 2, 330, 1);
                                  Click(hWnd, box->GetOkButton());
                              }});
    EXPECT_EQ(result, 1);
    // Checked after the call, since an owner left disabled would no longer take input.
    EXPECT_TRUE(IsWindowEnabled(ownerWnd));
    DestroyWindow(ownerWnd);
    owner->Release();
}

TEST_F(LayeredMessageBox, WindowIsSizedToTheText) {
    // 1536 x 16: k = sqrt(1536 / 96) = 4, so 576 wide and 16 * 4 * 1.8 + 70
    // = 185 high, each with the message's margins.
    g_measured = SIZE{1536, 16};
    CLayerdMessageBox::SetTextMeasurer(&FixedMeasure);
    BoxCall call;
    RunBox(call, {[&](CLayerdMessageBox* box, HWND hWnd) {
               // The margins are read from the live message, so the expected size follows the
               // skin.
               const RECT m = box->GetMessageText()->GetMargin();
               const SIZE size = WindowSize(hWnd);
               EXPECT_EQ(size.cx, 576 + m.left + m.right);
               // The formula gives 115.2 + 70 = 185.2, which has to come out as 185 whole pixels.
               EXPECT_EQ(size.cy, 185 + m.top + m.bottom);
               Click(hWnd, box->GetOkButton());
           }});

    // A text with no size keeps the skin's size, and a short one is never
    // given less room than the skin's.
    for (SIZE measured : {SIZE{0, 0}, SIZE{15, 16}}) {
        // The fake size affects only the measuring; the glyphs are still laid out from the real
        // text, so the default message must give 33 of them, one per character.
        g_measured = measured;
        RunBox(call, {[&](CLayerdMessageBox* box, HWND hWnd) {
                   const SIZE size = WindowSize(hWnd), skin = SkinSize(box);
                   EXPECT_EQ(size.cx, skin.cx);
                   EXPECT_EQ(size.cy, skin.cy);
                   // The text is laid out though the window kept its size.
                   EXPECT_EQ(box->GetMessageText()->GetLaidOutGlyphs().size(), wcslen(call.text));
                   Click(hWnd, box->GetOkButton());
               }});
    }
}

TEST_F(LayeredMessageBox, EmptyTextShowsAnEmptyBoxOfTheSkinsSize) {
    BoxCall call;
    call.text = L"";
    RunBox(call, {[&](CLayerdMessageBox* box, HWND hWnd) {
               EXPECT_EQ(box->GetMessageText()->Text(), L"");
               const SIZE size = WindowSize(hWnd), skin = SkinSize(box);
               EXPECT_EQ(size.cx, skin.cx);
               EXPECT_EQ(size.cy, skin.cy);
               Click(hWnd, box->GetOkButton());
           }});
}

TEST_F(LayeredMessageBox, LongTextFitsItsBox) {
    // The sentence is 50 characters long with its final space, so the loop stops at exactly 600.
    std::wstring text;
    while (text.size() < 600) text += L"The program file of this item could not be found. ";
    BoxCall call;
    call.text = text.c_str();
    RunBox(call, {[&](CLayerdMessageBox* box, HWND hWnd) {
               CXStatic* message = box->GetMessageText();
               const std::vector<XStaticGlyph>& glyphs = message->GetLaidOutGlyphs();
               // Every character laid out, the last line inside the message's room.
               EXPECT_EQ(glyphs.size(), text.size());
               // Calling back() on an empty vector is undefined, and the count check above does
               // not stop the step.
               if (!glyphs.empty()) {
                   EXPECT_LE(glyphs.back().rect.bottom, message->GetHeight());
               }
               // Shows that the box grew for the text, and did not merely have room for it
               // already.
               EXPECT_GT(WindowSize(hWnd).cx, SkinSize(box).cx);
               Click(hWnd, box->GetOkButton());
           }});
}

// The caller's integer sets the check box when the box opens and receives its state when the box
// ends. A click flips it: 1 in and one click gives 0 out.
TEST_F(LayeredMessageBox, ReminderStateGoesInAndComesBackWithItsText) {
    struct Row {
        const wchar_t* text;
        int in;
        bool click;
        int out;
    } rows[] = {
        {L"Don't ask me again", 1, true, 0},
        {L"Don't ask me again", 0, true, 1},
        {L"Don't ask me again", 1, false, 1},
        {L"", 1, true, 1},  // without a reminder text the state is left as it was
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.in << (row.click ? " clicked" : ""));
        int state = row.in;
        BoxCall call;
        call.flags = 4;
        call.reminder = row.text;
        call.state = &state;
        RunBox(call, {[&](CLayerdMessageBox* box, HWND hWnd) {
                   EXPECT_EQ(box->GetReminder()->GetCheck(), row.in);
                   if (row.click) Click(hWnd, box->GetReminder());
                   // Read while the box is still open, so this is the box's own state; the
                   // caller's variable is checked only after RunBox returns.
                   EXPECT_EQ(box->GetReminderState(), row.click ? !row.in : row.in);
                   Click(hWnd, box->GetOkButton());
               }});
        EXPECT_EQ(state, row.out);
    }
}

TEST_F(LayeredMessageBox, StaysTopmostWhenItLosesTheFocus) {
    BoxCall call;
    RunBox(call, {[&](CLayerdMessageBox* box, HWND hWnd) {
               // The topmost style is taken away first, so finding it again below proves that
               // losing the focus restores it. SendMessage returns after the message is handled,
               // so the style can be read at once.
               SetWindowPos(hWnd, HWND_NOTOPMOST, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
               EXPECT_FALSE(GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
               SendMessageW(hWnd, WM_KILLFOCUS, 0, 0);
               EXPECT_TRUE(GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
               Click(hWnd, box->GetOkButton());
           }});
}

// Item names in messages come from the user and the app manager: a link in
// the mark-up opens a web address and nothing else, which clicks like text.
TEST_F(LayeredMessageBox, LinksInTheTextOpenOnlyWebAddresses) {
    struct Row {
        const wchar_t* address;
        bool opens;
    } rows[] = {
        {L"http://q.test/help", true},
        {L"https://q.test/help", true},
        {L"C:\\x.exe", false},
        {L"file:///c:/x", false},
        {L"calc", false},
    };
    // Replaces the real opener, so that no browser starts and the addresses can be compared. The
    // old one is put back at the end because the setting is static.
    CXStatic::LinkOpener old = CXStatic::SetLinkOpener(&RecordOpen);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << std::string(row.address, row.address + wcslen(row.address)));
        // The list is global, so addresses from the previous row must be dropped.
        g_opened.clear();
        const std::wstring text =
            std::wstring(L"Read <font href=\"") + row.address + L"\">the help page</font> first.";
        std::vector<int> clicks;
        // Records the events the message raises, to tell a click treated as ordinary text from one
        // that opened a link.
        struct ClickLog : IEventObserver {
            std::vector<int>* ids;
            int OnFrameEvent(int id, CXFrame*, int) override {
                ids->push_back(id);
                return 0;
            }
            int OnElementEvent(int, CXElement*, int) override { return 0; }
        } log;
        log.ids = &clicks;
        BoxCall call;
        call.text = text.c_str();
        RunBox(call, {[&](CLayerdMessageBox* box, HWND hWnd) {
                   CXStatic* message = box->GetMessageText();
                   // The message exists only while the box is up, so observing starts inside the
                   // step and stops before the click that closes the box.
                   message->AddEventObserver(CXStatic::EventClick, &log);
                   const std::vector<XStaticGlyph>& glyphs = message->GetLaidOutGlyphs();
                   auto link = std::find_if(glyphs.begin(), glyphs.end(),
                                            [](const XStaticGlyph& g) { return g.link != 0; });
                   if (link == glyphs.end()) {
                       // Records the failure without returning, so the step still removes the
                       // observer and closes the box.
                       ADD_FAILURE() << "no link laid out";
                   } else {
                       // The layout keeps the address even when it will be refused; the choice is
                       // made at the click.
                       EXPECT_EQ(link->address, row.address);
                       const RECT at = message->GetAbsRect();
                       // Glyph rectangles are relative to the message, so its position in the
                       // window is added.
                       const int x = at.left + (link->rect.left + link->rect.right) / 2;
                       const int y = at.top + (link->rect.top + link->rect.bottom) / 2;
                       MouseAt(hWnd, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
                       MouseAt(hWnd, WM_LBUTTONUP, x, y);
                   }
                   message->RemoveEventObserver(CXStatic::EventClick, &log);
                   Click(hWnd, box->GetOkButton());
               }});
        if (row.opens) {
            EXPECT_EQ(g_opened, std::vector<std::wstring>{row.address});
            EXPECT_TRUE(clicks.empty());
        } else {
            EXPECT_TRUE(g_opened.empty());
            EXPECT_EQ(clicks, std::vector<int>{CXStatic::EventClick});
        }
    }
    CXStatic::SetLinkOpener(old);
}
