/*
 * Checks controls that wrap native windows: a plain edit placed as a child of its host, and
 * layered edit and hotkey fields that live in a pop-up owned by a layered host. Adding a frame
 * through ChildHost::Add lays out the root, and that first layout creates the native window, so
 * handles are null before it. Tests then send messages straight to the native handles and compare
 * window text, rectangles and logged events with what the wrapper reports. Each test holds its own
 * reference to the wrapper and releases it at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "../ControlTestSupport.h"
#include "ChildWndTestSupport.h"
#include "builder/ClassRegistry.h"
#include "childwnd/XEdit.h"
#include "childwnd/XLayerEdit.h"
#include "childwnd/XLayerHotkey.h"

namespace {

// Returns at most 259 characters; the zeroed buffer makes a failed read come back as an empty
// string.
std::wstring WindowTextOf(HWND hWnd) {
    wchar_t buffer[260] = {};
    GetWindowTextW(hWnd, buffer, 260);
    return buffer;
}

// The extra reference keeps the edit usable after it leaves the frame tree, as the Detach check
// needs. The caller must Release it.
CXEdit* NewEdit() {
    CXEdit* edit = new CXEdit;
    edit->AddRef();
    return edit;
}

// Sets the key copy of event 503 to a fixed value.
struct KeyRewriter : IEventObserver {
    // Written over the key on each event: 0 blocks the key, while another value leaves the
    // original key in effect.
    int replacement = 0;
    // The key as it arrived, saved before it is overwritten.
    int seen = 0;
    int OnFrameEvent(int, CXFrame*, int param) override {
        // The event's int parameter holds the address of the key, so it is widened to pointer size
        // before the cast.
        int* key = reinterpret_cast<int*>(static_cast<INT_PTR>(param));
        seen = *key;
        *key = replacement;
        // The result is 0 whether or not the key gets blocked; the verdict travels in the key
        // value.
        return 0;
    }
    int OnElementEvent(int, CXElement*, int) override { return 0; }
};

}  // namespace

TEST(ChildWnd, WindowFollowsTheFrameLessItsGapsAndItsState) {
    ASSERT_TRUE(IsElementClassRegistered("CXChildWnd"));
    ChildHost host;
    CXEdit* edit = NewEdit();
    XAttributeMap gaps;
    gaps["Gaps"] = XAttrValue(L"1,2,3,4");
    // Set before the first layout so that the window is created with the gaps already applied.
    edit->SetAttribute(&gaps);
    EXPECT_EQ(edit->GetChildHwnd(), nullptr);  // no window before the first layout

    host.Add(edit, RECT{10, 20, 110, 70});
    HWND hWnd = edit->GetChildHwnd();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(GetParent(hWnd), host.hWnd);
    // The gaps run left, top, right, bottom: the corner is 10 + 1 and 20 + 2, the width 100 - 1 -
    // 3 = 96, the height 50 - 2 - 4 = 44.
    const RECT placed = RectIn(hWnd, host.hWnd);
    EXPECT_EQ(placed.left, 11);
    EXPECT_EQ(placed.top, 22);
    EXPECT_EQ(placed.right - placed.left, 96);
    EXPECT_EQ(placed.bottom - placed.top, 44);
    EXPECT_TRUE(IsWindowVisible(hWnd));

    edit->SetVisible(FALSE);
    EXPECT_FALSE(IsWindowVisible(hWnd));
    edit->SetVisible(TRUE);
    EXPECT_TRUE(IsWindowVisible(hWnd));
    host.root->SetVisible(FALSE);  // a hidden parent hides the window too
    EXPECT_FALSE(IsWindowVisible(hWnd));
    host.root->SetVisible(TRUE);
    edit->SetEnabled(FALSE);
    EXPECT_FALSE(IsWindowEnabled(hWnd));
    edit->SetEnabled(TRUE);
    EXPECT_TRUE(IsWindowEnabled(hWnd));

    // Detaching destroys the native window, while the test's own reference keeps the wrapper alive
    // for the next checks.
    edit->Detach();
    EXPECT_FALSE(IsWindow(hWnd));
    EXPECT_EQ(edit->GetChildHwnd(), nullptr);
    edit->Release();
}

TEST(Edit, KeyDownObserverMayBlockTheKeyButNotChangeIt) {
    ChildHost host;
    CXEdit* edit = NewEdit();
    host.Add(edit, RECT{10, 10, 200, 34});
    HWND hWnd = edit->GetEditHwnd();
    ASSERT_NE(hWnd, nullptr);
    KeyRewriter rewriter;
    edit->AddEventObserver(CXEdit::kKeyDownEvent, &rewriter);

    edit->SetText(L"abc");
    // With the caret at the start, a Delete that gets through removes the 'a', so "abc" and "bc"
    // tell the two cases apart.
    SendMessageW(hWnd, EM_SETSEL, 0, 0);
    rewriter.replacement = 0;  // blocked: Delete does not reach the edit
    SendMessageW(hWnd, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(rewriter.seen, VK_DELETE);
    EXPECT_EQ(WindowTextOf(hWnd), L"abc");
    // Had End been used instead, the caret would move and the text would stay "abc".
    rewriter.replacement = VK_END;  // changed: the edit still gets Delete
    SendMessageW(hWnd, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(WindowTextOf(hWnd), L"bc");

    // A key changed to 'B' still types what the message carries.
    edit->SetText(L"");
    SetFocus(hWnd);
    rewriter.replacement = 'B';
    // A key message carries its scan code from bit 16 up and the repeat count, here 1, in the low
    // word. Translation into a character draws on both the key and the scan code.
    const LPARAM scanA = static_cast<LPARAM>(MapVirtualKeyW('A', MAPVK_VK_TO_VSC)) << 16 | 1;
    PostMessageW(hWnd, WM_KEYDOWN, 'A', scanA);
    Pump();  // translated into the character as the message loop does
    EXPECT_EQ(rewriter.seen, 'A');
    EXPECT_EQ(WindowTextOf(hWnd), L"a");
    // The rewriter is a local destroyed before the host, so it must be unhooked while the edit can
    // still raise events.
    edit->RemoveEventObserver(CXEdit::kKeyDownEvent, &rewriter);
    edit->Release();
}

TEST(Edit, CharacterChangeAndFocusLossEvents) {
    ChildHost host;
    CXEdit* edit = NewEdit();
    host.Add(edit, RECT{10, 10, 200, 34});
    HWND hWnd = edit->GetEditHwnd();
    EventLog log;
    log.pointerEvents = {CXEdit::kCharEvent};
    log.Watch(edit, {CXEdit::kCharEvent, CXEdit::kFocusLostEvent, CXEdit::kChangedEvent});

    SetFocus(hWnd);
    SendMessageW(hWnd, WM_CHAR, 'x', 1);
    // The character event comes before the change it causes. More events may follow, so the count
    // is only a lower bound.
    ASSERT_GE(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].id, CXEdit::kCharEvent);
    EXPECT_EQ(log.events[0].pointee, 'x');
    EXPECT_EQ(log.events[1].id, CXEdit::kChangedEvent);
    EXPECT_EQ(WindowTextOf(hWnd), L"x");

    log.events.clear();
    SetFocus(host.hWnd);
    ASSERT_EQ(log.Ids(), std::vector<int>{CXEdit::kFocusLostEvent});
    EXPECT_EQ(log.events[0].param, 0);
    edit->Release();
}

TEST(Edit, CueShowsWhileEmptyAndUnfocused) {
    ChildHost host;
    CXEdit* edit = NewEdit();
    edit->SetCueText(L"Name");
    host.Add(edit, RECT{10, 10, 200, 34});
    HWND hWnd = edit->GetEditHwnd();
    EXPECT_TRUE(edit->IsCueShown());
    // The cue is real window text, which is why GetText has to report an empty string while it
    // shows.
    EXPECT_EQ(WindowTextOf(hWnd), L"Name");
    EXPECT_EQ(edit->GetText(), L"");

    SetFocus(hWnd);  // the cue steps aside for typing
    EXPECT_FALSE(edit->IsCueShown());
    EXPECT_EQ(WindowTextOf(hWnd), L"");
    SetFocus(host.hWnd);  // left empty: the cue is back
    EXPECT_TRUE(edit->IsCueShown());
    EXPECT_EQ(WindowTextOf(hWnd), L"Name");

    edit->SetText(L"Notes");
    EXPECT_FALSE(edit->IsCueShown());
    EXPECT_EQ(edit->GetText(), L"Notes");
    edit->SetText(L"");
    EXPECT_TRUE(edit->IsCueShown());
    EXPECT_EQ(edit->GetText(), L"");
    SetFocus(hWnd);
    edit->SetText(L"");  // focused: an empty text is the text, not the cue
    EXPECT_FALSE(edit->IsCueShown());
    SetFocus(host.hWnd);
    edit->Release();
}

TEST(Edit, ReflectedColoursGreyTheCueOnly) {
    ChildHost host;
    CXEdit* edit = NewEdit();
    edit->SetCueText(L"Name");
    host.Add(edit, RECT{10, 10, 200, 34});
    HWND hWnd = edit->GetEditHwnd();
    HDC dc = CreateCompatibleDC(nullptr);
    // An unlikely colour, set so that the checks can tell whether the handler changed it.
    SetTextColor(dc, RGB(1, 2, 3));
    // The host reflects the control's colour request back to it (0x2133).
    LRESULT brush = SendMessageW(host.hWnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(hWnd));
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetTextColor(dc), CXEdit::kCueTextColor);
    EXPECT_EQ(GetBkColor(dc), CXEdit::kBackColor);

    edit->SetText(L"Notes");
    SetTextColor(dc, RGB(1, 2, 3));
    // Sent to the edit directly in its reflected form, 0x2000 + 0x133 = 0x2133, skipping the host.
    SendMessageW(hWnd, OCM__BASE + WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(hWnd));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));  // real text keeps its colour
    EXPECT_EQ(GetBkColor(dc), CXEdit::kBackColor);
    DeleteDC(dc);
    edit->Release();
}

TEST(LayerEdit, PopupStaysOverTheElementAndFollowsItsHost) {
    ChildHost host(RECT{200, 200, 600, 500}, true);
    CXLayerEdit* edit = new CXLayerEdit;
    edit->AddRef();
    host.Add(edit, RECT{20, 30, 220, 54});
    HWND popup = edit->GetPopupHwnd();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(edit->GetChildHwnd(), popup);
    // The pop-up is owned by the host, not a child of it, so it has screen coordinates and must be
    // moved along by code.
    EXPECT_EQ(GetWindow(popup, GW_OWNER), host.hWnd);
    ASSERT_NE(edit->GetEditHwnd(), nullptr);
    EXPECT_EQ(GetParent(edit->GetEditHwnd()), popup);
    Pump();  // the host's rendering paints the element, which shows the pop-up
    EXPECT_TRUE(IsWindowVisible(popup));
    // The host's corner (200, 200) plus the element's (20,30)-(220,54).
    EXPECT_TRUE(SameRect(ScreenRectOf(popup), RECT{220, 230, 420, 254}));
    // The edit fills the pop-up.
    EXPECT_TRUE(SameRect(RectIn(edit->GetEditHwnd(), popup), RECT{0, 0, 200, 24}));

    // Moves the host to (300, 260), so the pop-up should land at 300 + 20 and 260 + 30 with its
    // size kept.
    SetWindowPos(host.hWnd, nullptr, 300, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(SameRect(ScreenRectOf(popup), RECT{320, 290, 520, 314}));

    ShowWindow(host.hWnd, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(popup));
    ShowWindow(host.hWnd, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(IsWindowVisible(popup));

    edit->SetVisible(FALSE);
    EXPECT_FALSE(IsWindowVisible(popup));
    ShowWindow(host.hWnd, SW_HIDE);
    ShowWindow(host.hWnd, SW_SHOWNOACTIVATE);
    EXPECT_FALSE(IsWindowVisible(popup));  // shown with the host only when visible
    edit->Release();
}

TEST(LayerEdit, EventsOfTheInnerEditReachItsObserversUnchanged) {
    ChildHost host(RECT{200, 200, 600, 500}, true);
    CXLayerEdit* edit = new CXLayerEdit;
    edit->AddRef();
    host.Add(edit, RECT{20, 30, 220, 54});
    // Its replacement stays 0, so it blocks each key it sees.
    KeyRewriter blocker;
    edit->AddEventObserver(CXEdit::kKeyDownEvent, &blocker);
    EventLog log;
    log.pointerEvents = {CXEdit::kCharEvent};
    log.Watch(edit, {CXEdit::kCharEvent, CXEdit::kChangedEvent, CXEdit::kFocusLostEvent});

    HWND inner = edit->GetEditHwnd();
    edit->SetText(L"abc");
    SendMessageW(inner, EM_SETSEL, 0, 0);
    SendMessageW(inner, WM_KEYDOWN, VK_DELETE, 0);  // blocked through the layered edit
    EXPECT_EQ(edit->GetText(), L"abc");
    // Drops the events that SetText raised, so the typed character comes first.
    log.events.clear();
    SendMessageW(inner, WM_CHAR, 'z', 1);
    ASSERT_GE(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].id, CXEdit::kCharEvent);
    // The sender is the layered edit the observer was added to, not the inner one that received
    // the message.
    EXPECT_EQ(log.events[0].sender, static_cast<CXElement*>(edit));
    EXPECT_EQ(log.events[0].pointee, 'z');
    EXPECT_EQ(log.events[1].id, CXEdit::kChangedEvent);

    edit->SelectAll();
    // Start values that differ from the expected answer, so the message has to write both. The 'z'
    // typed before "abc" makes four characters.
    DWORD from = 1, to = 0;
    SendMessageW(inner, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 4u);
    edit->RemoveEventObserver(CXEdit::kKeyDownEvent, &blocker);
    edit->Release();
}

TEST(LayerEdit, LimitBeforeTheWindowExistsAppliesWhenItIsMade) {
    ChildHost host(RECT{200, 200, 600, 500}, true);
    CXLayerEdit* late = new CXLayerEdit;
    late->AddRef();
    // No window exists yet, so the limit has to be remembered and applied at creation. The second
    // edit below takes the opposite order.
    late->LimitText();
    EXPECT_EQ(late->GetEditHwnd(), nullptr);
    host.Add(late, RECT{20, 30, 220, 54});
    ASSERT_NE(late->GetEditHwnd(), nullptr);
    EXPECT_EQ(SendMessageW(late->GetEditHwnd(), EM_GETLIMITTEXT, 0, 0), 30);

    CXLayerEdit* early = new CXLayerEdit;
    early->AddRef();
    host.Add(early, RECT{20, 60, 220, 84});
    early->LimitText();
    EXPECT_EQ(SendMessageW(early->GetEditHwnd(), EM_GETLIMITTEXT, 0, 0), 30);
    late->Release();
    early->Release();
}

TEST(LayerEdit, AltF4DoesNotCloseItsPopup) {
    ChildHost host(RECT{200, 200, 600, 500}, true);
    CXLayerEdit* edit = new CXLayerEdit;
    edit->AddRef();
    host.Add(edit, RECT{20, 30, 220, 54});
    edit->Activate(0);
    Pump();
    HWND popup = edit->GetPopupHwnd();
    ASSERT_TRUE(IsWindowVisible(popup));
    EXPECT_EQ(GetFocus(), edit->GetEditHwnd());
    // Alt+F4 in the edit: the system turns it into SC_CLOSE for the pop-up.
    SendMessageW(edit->GetEditHwnd(), WM_SYSKEYDOWN, VK_F4, 1 << 29);
    // By default this command closes a window and so destroys it; sending it directly keeps the
    // check independent of how the keystroke above is translated.
    SendMessageW(popup, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_TRUE(IsWindow(popup));
    EXPECT_TRUE(IsWindowVisible(popup));
    edit->Release();
}

namespace {

// A layered hotkey field whose inner control is gone.
class HotkeyWithoutControl : public CXLayerHotkey {
public:
    // Clears the inherited pointer to reach the branch for a missing control, which differs from a
    // control without a window.
    void DropControl() { m_hotkey = nullptr; }
};

}  // namespace

TEST(LayerHotkey, ReadsWithoutWindowOrControl) {
    CXLayerHotkey* field = new CXLayerHotkey;
    field->AddRef();
    EXPECT_EQ(field->GetHotkey(), 0);  // HKM_GETHOTKEY sent to no window
    // Nonzero start values show whether the call writes its outputs: here they become 0, and
    // without a control they stay 9.
    BYTE key = 9, modifiers = 9;
    field->GetHotkeyParts(&key, &modifiers);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(modifiers, 0);
    field->Release();

    HotkeyWithoutControl* bare = new HotkeyWithoutControl;
    bare->AddRef();
    bare->DropControl();
    // -1 means there is no control to ask, whereas 0 means no hotkey is set.
    EXPECT_EQ(bare->GetHotkey(), -1);
    key = 9;
    modifiers = 9;
    bare->GetHotkeyParts(&key, &modifiers);  // nothing written
    EXPECT_EQ(key, 9);
    EXPECT_EQ(modifiers, 9);
    bare->Release();
}

TEST(LayerHotkey, RulesGiveAPlainKeyAllThreeModifiers) {
    ChildHost host(RECT{200, 200, 600, 500}, true);
    CXLayerHotkey* field = new CXLayerHotkey;
    field->AddRef();
    host.Add(field, RECT{20, 30, 220, 54});
    // A key pressed with no modifier is an invalid combination under this rule, and the control
    // substitutes the given set: Shift 1, Control 2 and Alt 4 make 7.
    field->SetRules(HKCOMB_NONE, HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_ALT);
    SendMessageW(field->GetHotkeyHwnd(), WM_KEYDOWN, 'A', 0);
    // The key is in the low byte and the modifiers in the high byte, giving 0x0741, which
    // GetHotkeyParts splits again.
    EXPECT_EQ(field->GetHotkey(), MAKEWORD('A', 7));
    BYTE key = 0, modifiers = 0;
    field->GetHotkeyParts(&key, &modifiers);
    EXPECT_EQ(key, 'A');
    EXPECT_EQ(modifiers, 7);
    field->Release();
}
