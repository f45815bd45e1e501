/*
 * Exercises a frame tree without a host window, from child lists and reference counts through
 * inherited state, geometry, attribute parsing and message routing to tooltips. Frames are
 * reference counted: a test keeps its own reference, usually through a scoped holder, so that it
 * can inspect a frame after its parent has let go. Expected counts therefore include that
 * reference. With no window to supply it, tests that need a visible tree or a layout pass first
 * set the root's inherited visibility by hand. The focus holder is shared between frames and
 * outlasts a single test, so the test that uses it must leave it clear of its own frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/XFrame.h"

namespace {

// A frame held by the test, released at the end of the scope.
struct Held {
    // A new frame starts without a reference, so the first AddRef brings the count to 1 and the
    // matching Release destroys the frame unless a parent or another holder still has it.
    Held() : f(new CXFrame) { f->AddRef(); }
    explicit Held(const wchar_t* name) : Held() { f->SetName(name); }
    ~Held() { f->Release(); }
    CXFrame* operator->() const { return f; }
    // Lets a holder be passed wherever a frame pointer is expected. The gtest comparisons are
    // templates and do not apply this conversion when deducing types, hence the explicit casts in
    // the tests.
    operator CXFrame*() const { return f; }
    CXFrame* f;
};

// Copies the child order into a vector, so that one comparison checks the number of children,
// their identity and their sequence.
std::vector<CXFrame*> ChildrenOf(CXFrame* parent) {
    std::vector<CXFrame*> out;
    for (int i = 0; i < parent->GetFrameCount(); ++i) out.push_back(parent->GetFrame(i));
    return out;
}

TEST(FrameTest, DefaultsAndClassIdChain) {
    Held f;
    EXPECT_EQ(4, f->GetDockType());
    EXPECT_EQ(255, f->GetAlpha());
    EXPECT_EQ(HTCLIENT, f->GetNCHittest());
    EXPECT_TRUE(f->IsOwnVisible());
    EXPECT_FALSE(f->IsVisible());  // not attached to a visible parent yet
    EXPECT_TRUE(f->IsEnabled());
    EXPECT_EQ(80, f->GetMinSize().cx);
    EXPECT_EQ(80, f->GetMinSize().cy);

    void* out = nullptr;
    EXPECT_EQ(S_OK, f->QueryInterface(CXFrame::ClassId, &out));
    EXPECT_EQ(static_cast<CXFrame*>(f), out);
    EXPECT_EQ(S_OK, f->QueryInterface(CXElement::ClassId, &out));
    // One reference is the holder's and each successful QueryInterface added another, giving 3.
    // The two releases below balance the queries.
    EXPECT_EQ(3u, f->GetRefCount());
    f->Release();
    f->Release();
}

TEST(FrameTest, AppendInsertMoveAndRemove) {
    Held parent, a(L"a"), b(L"b"), c(L"c"), d(L"d");
    EXPECT_EQ(E_FAIL, parent->AppendFrame(nullptr));
    EXPECT_EQ(E_FAIL, parent->AppendFrame(parent));
    EXPECT_EQ(S_OK, parent->AppendFrame(a));
    // A second append is refused before it can take a reference: the count stays at 2, one for the
    // holder and one for the parent.
    EXPECT_EQ(E_FAIL, parent->AppendFrame(a));
    EXPECT_EQ(2u, a->GetRefCount());
    EXPECT_EQ(static_cast<CXFrame*>(parent), a->GetParentFrame());

    // Out-of-range positions are clamped: with a alone in the list, -5 puts b at the front and 99
    // puts c at the end, giving b, a, c.
    EXPECT_EQ(S_OK, parent->InsertFrame(b, -5));  // first
    EXPECT_EQ(S_OK, parent->InsertFrame(c, 99));  // appended
    EXPECT_EQ(E_FAIL, parent->InsertFrame(c, 0));
    EXPECT_EQ((std::vector<CXFrame*>{b, a, c}), ChildrenOf(parent));

    EXPECT_EQ(S_OK, parent->MoveFrame(c, 0));
    EXPECT_EQ((std::vector<CXFrame*>{c, b, a}), ChildrenOf(parent));
    // A move is neutral for the count, which is still the holder's reference plus the parent's.
    EXPECT_EQ(2u, c->GetRefCount());
    EXPECT_EQ(S_OK, parent->MoveFrame(d, 1));  // not a child: inserted
    EXPECT_EQ((std::vector<CXFrame*>{c, d, b, a}), ChildrenOf(parent));
    EXPECT_EQ(nullptr, parent->GetFrame(-1));
    EXPECT_EQ(nullptr, parent->GetFrame(4));
    EXPECT_EQ(2, parent->IndexOfFrame(b));

    EXPECT_EQ(E_FAIL, parent->RemoveFrame(parent));
    EXPECT_EQ(S_OK, parent->RemoveFrame(d));
    EXPECT_EQ(nullptr, d->GetParentFrame());
    EXPECT_EQ(1u, d->GetRefCount());
    // Index 7 is past the last child, so nothing goes, yet the status is success. The next call
    // removes c from the front of c, b, a.
    EXPECT_EQ(S_OK, parent->RemoveFrameAt(7));  // ignored
    EXPECT_EQ(S_OK, parent->RemoveFrameAt(0));
    EXPECT_EQ((std::vector<CXFrame*>{b, a}), ChildrenOf(parent));
    EXPECT_EQ(S_OK, parent->RemoveAllFrames());
    EXPECT_EQ(0, parent->GetFrameCount());
    EXPECT_EQ(nullptr, a->GetParentFrame());
    EXPECT_EQ(1u, a->GetRefCount());
}

TEST(FrameTest, MovingTheOnlyHeldChildKeepsItAlive) {
    Held parent;
    CXFrame* only = new CXFrame;
    parent->AppendFrame(only);
    // The temporary holder drops its reference at the end of this statement, which leaves the
    // parent as the sole owner of the second child too.
    parent->AppendFrame(Held());
    // The parent has the only reference here, so a move that released the frame before putting it
    // back would destroy it. Position 5 is clamped to the end, which is index 1 of two.
    EXPECT_EQ(S_OK, parent->MoveFrame(only, 5));
    EXPECT_EQ(only, parent->GetFrame(1));
    EXPECT_EQ(1u, only->GetRefCount());
}

TEST(FrameTest, AddChildAcceptsFramesOnly) {
    Held parent;
    CXElement plain;
    // An element that is not a frame is passed over with a success status, as is null, so the
    // child count is what shows that nothing was attached.
    EXPECT_EQ(S_OK, parent->AddChild(&plain));
    EXPECT_EQ(S_OK, parent->AddChild(nullptr));
    EXPECT_EQ(0, parent->GetFrameCount());
    Held child;
    child->SetParent(parent);  // the builder's way of attaching
    EXPECT_EQ(1, parent->GetFrameCount());
    EXPECT_EQ(S_OK, parent->RemoveChild(child));
    EXPECT_EQ(0, parent->GetFrameCount());
}

TEST(FrameTest, VisibilityAndEnabledStateAreInherited) {
    Held root, child, grandchild;
    // A frame is visible when its own flag and the inherited one are both set. Without this call
    // the whole tree would stay invisible whatever SetVisible did.
    root->SetParentVisible(TRUE);  // as a window does for its root
    root->SetVisible(FALSE);
    root->AppendFrame(child);
    child->AppendFrame(grandchild);
    EXPECT_FALSE(child->IsVisible());
    EXPECT_FALSE(grandchild->IsVisible());
    root->SetVisible(TRUE);
    EXPECT_TRUE(child->IsVisible());
    EXPECT_TRUE(grandchild->IsVisible());
    child->SetVisible(FALSE);
    EXPECT_FALSE(grandchild->IsVisible());
    EXPECT_TRUE(grandchild->IsOwnVisible());

    Held disabled, appended, inserted;
    disabled->SetEnabled(FALSE);
    disabled->AppendFrame(appended);
    disabled->InsertFrame(inserted, 0);
    EXPECT_FALSE(appended->IsEnabled());
    EXPECT_TRUE(inserted->IsEnabled());  // insertion leaves it as it was
    // Enabled state is pushed down to the children when it changes, not looked up through the
    // parent. That is why the inserted frame could stay enabled under a disabled one.
    disabled->SetEnabled(TRUE);
    EXPECT_TRUE(appended->IsEnabled());

    // Removed frames lose their inherited visibility.
    root->RemoveFrame(child);
    // The own flag is set again, but removal cleared the inherited half, so the frame remains
    // invisible until a visible parent takes it.
    child->SetVisible(TRUE);
    EXPECT_FALSE(child->IsVisible());
}

TEST(FrameTest, VisibilityHookRunsOnEveryChange) {
    struct Counting : CXFrame {
        void OnVisibleChanged() override { ++changes; }
        int changes = 0;
    };
    Counting* f = new Counting;
    f->AddRef();
    f->SetVisible(TRUE);  // unchanged
    EXPECT_EQ(0, f->changes);
    // The inherited flag turning on is the first change and the own flag turning off is the
    // second. Setting a flag to the value it already has does not run the hook.
    f->SetParentVisible(TRUE);
    f->SetVisible(FALSE);
    EXPECT_EQ(2, f->changes);
    f->Release();
}

// Two frames are named x: one is a direct child, the other sits deeper but under the earlier
// sibling. The deeper one must win, because the first child's subtree is searched before the
// second child is looked at.
TEST(FrameTest, FindByNameSearchesDepthFirstInListOrder) {
    Held root(L"root"), first, second(L"x"), grandchild(L"x");
    root->AppendFrame(first);
    root->AppendFrame(second);
    first->AppendFrame(grandchild);
    CXElement* found = nullptr;
    EXPECT_EQ(E_FAIL, root->FindByName(L"x", nullptr));
    EXPECT_EQ(S_OK, root->FindByName(L"x", &found));
    EXPECT_EQ(static_cast<CXElement*>(grandchild), found);
    // Holder, parent and search result make 3. A successful search hands over a reference that the
    // caller has to release.
    EXPECT_EQ(3u, grandchild->GetRefCount());  // the caller's reference
    found->Release();
    found = nullptr;
    // Names are compared with regard to case, so X does not match x. The pointer was cleared
    // beforehand, which lets the next check show that a failed search yields no frame.
    EXPECT_EQ(E_FAIL, root->FindByName(L"X", &found));
    EXPECT_EQ(nullptr, found);
    CXFrame* frame = nullptr;
    // The search begins with the frame it is called on, so a frame can find itself by name.
    EXPECT_EQ(S_OK, root->FindFrameByName(L"root", &frame));
    EXPECT_EQ(static_cast<CXFrame*>(root), frame);
    frame->Release();
}

TEST(FrameTest, GeometryAndAbsoluteRects) {
    Held root, child;
    root->SetRect(10, 20, 210, 120);
    root->AppendFrame(child);
    child->SetRect(5, 5, 25, 15);
    // Moving keeps the size: 5,5,25,15 is 20 x 10 and becomes 30,40,50,50. Width 50 and height 60
    // then leave the corner alone and push right to 80 and bottom to 100.
    child->MoveTo(30, 40);
    EXPECT_EQ(30, child->GetPos().x);
    EXPECT_EQ(20, child->GetWidth());
    EXPECT_EQ(10, child->GetHeight());
    child->SetWidth(50);
    child->SetHeight(60);
    EXPECT_EQ(80, child->GetRect().right);
    EXPECT_EQ(100, child->GetRect().bottom);
    root->SetParentVisible(TRUE);
    root->Layout();
    // Absolute coordinates are the child's rectangle shifted by the root's corner: 30,40,80,100
    // plus 10,20 gives 40,60,90,120. They are refreshed by a layout pass, so Layout has to come
    // first.
    RECT abs = child->GetAbsRect();
    EXPECT_EQ(40, abs.left);
    EXPECT_EQ(60, abs.top);
    EXPECT_EQ(90, abs.right);
    EXPECT_EQ(120, abs.bottom);
    EXPECT_EQ(50, child->GetDesiredSize().cx);

    // Invisible children keep their old absolute rect.
    child->SetVisible(FALSE);
    // With the root at 0,0 a visible child would now get an absolute left of 30. The 40 from the
    // earlier pass shows that it was skipped.
    root->SetRect(0, 0, 100, 100);
    root->Layout();
    EXPECT_EQ(40, child->GetAbsRect().left);
}

TEST(FrameTest, RelayoutRequestsAndSensitiveParents) {
    Held parent, child;
    parent->SetParentVisible(TRUE);
    parent->AppendFrame(child);
    parent->Layout();
    EXPECT_FALSE(parent->IsLayoutDirty());
    child->RequestRelayout();
    child->RequestRelayout();
    EXPECT_TRUE(child->IsLayoutDirty());

    // The parent's new position is not laid out yet. Relaying out the child alone still uses the
    // parent's old absolute corner, so its left stays 0. Once the parent is laid out through the
    // child, it becomes 10.
    parent->SetRect(10, 10, 50, 50);
    child->Relayout();  // the parent is not sensitive: only the child
    EXPECT_FALSE(child->IsLayoutDirty());
    EXPECT_EQ(0, child->GetAbsRect().left);

    parent->SetSensitiveChildSize(TRUE);
    child->RequestRelayout();
    parent->RequestRelayout();
    child->Relayout();  // relays the parent out, which clears both
    EXPECT_FALSE(parent->IsLayoutDirty());
    EXPECT_FALSE(child->IsLayoutDirty());
    EXPECT_EQ(10, child->GetAbsRect().left);
}

TEST(FrameTest, AttributesFromTheMap) {
    Held f;
    EXPECT_EQ(E_FAIL, f->SetAttribute(nullptr));
    // Map values are text and each attribute parses its own, so several entries are deliberately
    // malformed. A bad number ends in a partial value or 0 and does not make SetAttribute fail: "
    // -3x" gives -3, "abc" gives 0, and alpha 300 keeps 300 & 0xFF = 44. The colour part 256 wraps
    // to 0 in the same way.
    XAttributeMap map;
    map.SetText("Name", L"panel");
    map.SetText("Rect", L"1,2,30,40");
    map.SetText("Margin", L"4,5,6");  // missing numbers are 0
    map.SetText("Border", L"1,1,1,1");
    map.SetText("Visible", L"True");  // only "true" is true
    map.SetText("EnableDrag", L"true");
    map.SetText("AutoHeight", L"true");
    map.SetText("AutoWidth", L"1");
    map.SetText("SensitiveChildSize", L"true");
    map.SetText("NCHittest", L"2");
    map.SetText("MarginType", L" -3x");
    map.SetText("DockType", L"10");
    map.SetText("CursorType", L"abc");
    map.SetText("MinSize", L"120,40");
    map.SetText("ToolTip", L"Hint");
    map.SetText("Alpha", L"300");  // low 8 bits
    map.SetText("Enable", L"false");
    map.SetText("BorderClr", L"255,256,1");
    map.SetText("Data", L"77");
    map.SetText("Background", L"plain text");
    EXPECT_EQ(S_OK, f->SetAttribute(&map));
    EXPECT_EQ(L"panel", f->GetName());
    EXPECT_EQ(30, f->GetRect().right);
    EXPECT_EQ(40, f->GetRect().bottom);
    EXPECT_EQ(6, f->GetMargin().right);
    EXPECT_EQ(0, f->GetMargin().bottom);
    EXPECT_EQ(1, f->GetBorderWidths().left);
    EXPECT_FALSE(f->IsOwnVisible());
    EXPECT_TRUE(f->IsDragEnabled());
    EXPECT_TRUE(f->IsAutoHeight());
    EXPECT_FALSE(f->IsAutoWidth());
    EXPECT_TRUE(f->IsSensitiveChildSize());
    EXPECT_EQ(2, f->GetNCHittest());
    EXPECT_EQ(-3, f->GetMarginType());
    EXPECT_EQ(10, f->GetDockType());
    EXPECT_EQ(0, f->GetCursorType());
    EXPECT_EQ(120, f->GetMinSize().cx);
    EXPECT_EQ(40, f->GetMinSize().cy);
    EXPECT_EQ(L"Hint", f->GetToolTip());
    EXPECT_EQ(300 & 0xFF, f->GetAlpha());
    EXPECT_FALSE(f->IsEnabled());
    EXPECT_EQ(RGB(255, 0, 1), f->GetBorderColor());
    EXPECT_EQ(77, f->GetData());
    EXPECT_EQ(nullptr, f->GetBackground());  // text only: no background

    // A second map with a single key checks that attributes are applied as an update: the name set
    // by the first map survives.
    XAttributeMap visible;
    visible.SetText("Visible", L"true");
    f->SetAttribute(&visible);
    EXPECT_TRUE(f->IsOwnVisible());
    EXPECT_EQ(L"panel", f->GetName());  // absent keys change nothing
}

TEST(FrameTest, AttributeTextFormats) {
    // Each text goes through both parsers. The integer parser skips a leading space, takes an
    // optional sign and stops at the first character that is not a digit, so "0x10" is 0 and "9,5"
    // is 9. The boolean parser wants exactly "true"; a trailing space or the digit 1 makes it
    // false.
    struct Case {
        const wchar_t* text;
        int integer;
        bool boolean;
    } cases[] = {
        {L"true", 0, true},   {L"True", 0, false}, {L"1", 1, false},    {L" 42", 42, false},
        {L"-7px", -7, false}, {L"", 0, false},     {L"+12", 12, false}, {L"0x10", 0, false},
        {L"true ", 0, false}, {L"9,5", 9, false},  {L"x9", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.integer, ParseAttrInt(c.text)) << c.text;
        EXPECT_EQ(c.boolean, ParseAttrBool(c.text)) << c.text;
    }
    RECT rc = ParseAttrRect(L"-1,2,3,4");
    EXPECT_EQ(-1, rc.left);
    EXPECT_EQ(4, rc.bottom);
    rc = ParseAttrRect(L"7");
    EXPECT_EQ(7, rc.left);
    EXPECT_EQ(0, rc.top);
    EXPECT_EQ(RGB(10, 20, 30), ParseAttrColor(L"10,20,30"));
    EXPECT_EQ(RGB(0, 0, 0), ParseAttrColor(L"junk"));
    // Starting both at -1 shows that the missing second number is written as 0 and not just left
    // untouched.
    int w = -1, h = -1;
    ParseAttrPair(L"3", &w, &h);
    EXPECT_EQ(3, w);
    EXPECT_EQ(0, h);
}

// Marks every message as handled and can run a callback from inside the notification, which lets a
// test change the observer list while a pass is under way.
struct MessageLog : IMessageObserver {
    int OnMessage(CXFrame* sender, UINT msg, WPARAM, LPARAM, BOOL* handled) override {
        seen.push_back(msg);
        lastSender = sender;
        if (handled) *handled = TRUE;
        if (onCall) onCall();
        return 0;
    }
    std::vector<UINT> seen;
    CXFrame* lastSender = nullptr;
    std::function<void()> onCall;
};

TEST(FrameTest, MessageObserversInListOrderWithoutDuplicates) {
    Held f;
    MessageLog a, b;
    EXPECT_EQ(S_OK, f->AddMessageObserver(nullptr));
    EXPECT_EQ(S_OK, f->AddMessageObserver(&a));
    EXPECT_EQ(E_FAIL, f->AddMessageObserver(&a));
    EXPECT_EQ(S_OK, f->AddMessageObserver(&b));
    BOOL handled = FALSE;
    f->NotifyMessageObservers(f, 0x5F6, 0, 0, &handled);
    EXPECT_EQ(1u, a.seen.size());
    EXPECT_EQ(1u, b.seen.size());  // the handled flag does not stop the pass
    // The first observer removes the second in the middle of a pass. The second must not be called
    // any more, so its count stays at 1.
    a.onCall = [&] { f->RemoveMessageObserver(&b); };
    f->NotifyMessageObservers(f, 0x5F6, 0, 0, &handled);
    EXPECT_EQ(1u, b.seen.size());
    // Removing an observer that is already gone still reports success.
    EXPECT_EQ(S_OK, f->RemoveMessageObserver(&b));
}

// Records the sender and then forwards to the base class. The forwarding matters: the base handler
// passes keys on to the children, so without it the nested frame would receive nothing.
struct KeyFrame : CXFrame {
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wp, LPARAM lp, BOOL* handled) override {
        senders.push_back(sender);
        return CXFrame::OnMessage(sender, msg, wp, lp, handled);
    }
    std::vector<CXFrame*> senders;
};

TEST(FrameTest, KeysGoDownTheVisibleTreeAndForeignSendersAreIgnored) {
    Held root;
    root->SetParentVisible(TRUE);
    KeyFrame* shown = new KeyFrame;
    KeyFrame* hidden = new KeyFrame;
    KeyFrame* nested = new KeyFrame;
    root->AppendFrame(shown);
    root->AppendFrame(hidden);
    shown->AppendFrame(nested);
    hidden->SetVisible(FALSE);
    BOOL handled = TRUE;
    // On the way down each visible frame receives the key with itself as the sender, which keeps
    // the own-sender check from rejecting it. The hidden frame is skipped, and the handled flag,
    // set to TRUE beforehand, comes back FALSE.
    root->OnMessage(root, WM_KEYDOWN, VK_RETURN, 0, &handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ((std::vector<CXFrame*>{shown}), shown->senders);
    EXPECT_EQ((std::vector<CXFrame*>{nested}), nested->senders);
    EXPECT_TRUE(hidden->senders.empty());

    handled = FALSE;
    EXPECT_EQ(0, root->OnMessage(shown, 0x5F9, 0, 0, &handled));  // not its own
    EXPECT_FALSE(handled);
    EXPECT_EQ(0, root->OnMessage(root, 0x5F9, 0, 0, &handled));
    EXPECT_TRUE(handled);

    shown->senders.clear();
    // A broadcast keeps the broadcasting frame as the sender, unlike the key path above, so the
    // child records root and not itself.
    root->BroadcastToChildren(0x5F6, 0, 0, &handled);
    EXPECT_EQ((std::vector<CXFrame*>{root}), shown->senders);
}

TEST(FrameTest, FrameEventsGoToOnFrameEvent) {
    // Returning id plus param makes the result traceable: 600 + 1 = 601 shows that the observer's
    // value comes back through FireEvent. The element callback returns -1, so an event sent there
    // would fail the test.
    struct Obs : IEventObserver {
        int OnFrameEvent(int id, CXFrame* sender, int param) override {
            frame = sender;
            return id + param;
        }
        int OnElementEvent(int, CXElement*, int) override { return -1; }
        CXFrame* frame = nullptr;
    } obs;
    Held f;
    f->AddEventObserver(600, &obs);
    EXPECT_EQ(601, f->FireEvent(600, 1));
    EXPECT_EQ(static_cast<CXFrame*>(f), obs.frame);
    f->RemoveEventObserver(600, &obs);
}

// Child and grandchild are held outside the inner scope so that they outlive the parent. Its
// destruction also breaks the link between those two, leaving each with just the holder's
// reference.
TEST(FrameTest, DestroyingAParentDetachesTheTree) {
    Held child;
    Held grandchild;
    {
        Held parent;
        parent->AppendFrame(child);
        child->AppendFrame(grandchild);
    }
    EXPECT_EQ(nullptr, child->GetParentFrame());
    EXPECT_EQ(0, child->GetFrameCount());  // detached recursively
    EXPECT_EQ(nullptr, grandchild->GetParentFrame());
    EXPECT_EQ(1u, grandchild->GetRefCount());
}

TEST(FrameTest, FocusHolderKeepsOneReference) {
    Held a, b;
    a->SetFocusElement();
    EXPECT_TRUE(a->IsFocusElement());
    EXPECT_EQ(2u, a->GetRefCount());
    b->SetFocusElement();
    EXPECT_EQ(1u, a->GetRefCount());
    EXPECT_EQ(2u, b->GetRefCount());
    // Giving the focus to the frame that already has it must neither add a second reference nor
    // drop the existing one.
    b->SetFocusElement();
    EXPECT_EQ(2u, b->GetRefCount());
    EXPECT_FALSE(a->IsFocusElement());
    // Leave the holder with a frame of its own so the test frames can go.
    CXFrame* keeper = new CXFrame;
    keeper->SetFocusElement();
}

TEST(FrameTest, EmptyToolTipCreatesNoWindow) {
    Held f;
    BOOL handled = FALSE;
    // With no tip text the message still counts as handled, but no window is created for it.
    f->OnMessage(f, 0x5F7, 0, 0, &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(nullptr, f->GetToolTipWindow());
    f->SetToolTip(L"Tip");
    f->ShowToolTip(10, 10);
    EXPECT_NE(nullptr, f->GetToolTipWindow());
    f->HideToolTip();
    EXPECT_EQ(nullptr, f->GetToolTipWindow());
}

// A tip shown when the mouse entered and never told that it left (the click
// closed the frame's window) goes with the frame's place in its window, and
// with the frame.
TEST(FrameTest, AShownTipGoesWhenTheFrameLeavesItsWindow) {
    Held parent;
    CXFrame* child = new CXFrame;
    child->AddRef();
    parent->AppendFrame(child);
    child->SetToolTip(L"Close");
    BOOL handled = FALSE;
    child->OnMessage(child, 0x5F7, 0, 0, &handled);
    // The handle is saved because the frame forgets it when the tip goes. IsWindow can then prove
    // that the window itself was destroyed and not merely the frame's record of it.
    HWND tip = child->GetToolTipWindow();
    ASSERT_NE(nullptr, tip);
    parent->Detach();  // as the window's destruction does
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(nullptr, child->GetToolTipWindow());

    child->OnMessage(child, 0x5F7, 0, 0, &handled);
    tip = child->GetToolTipWindow();
    ASSERT_NE(nullptr, tip);
    // After the detach this is the last reference, so the destructor runs with the tip still
    // showing. From here on just the saved handle may be used, not the frame.
    child->Release();
    EXPECT_FALSE(IsWindow(tip)) << "released with its tip shown";
}

}  // namespace
