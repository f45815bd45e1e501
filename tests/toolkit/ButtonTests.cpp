/*
 * Checks how buttons take their attributes, place text and icon, react to the mouse and paint.
 * Most tests fill an attribute map, apply it to a button on the stack, run a layout and then read
 * rectangles or pixels. The button keeps text, colour, background and icon for four states, 0 to
 * 3, and the current state selects what is measured and drawn. A change of state shows in the text
 * rectangle only after the next layout, so tests call Layout before they read it or paint.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "controls/XButton.h"
#include "draw/XBrush.h"
#include "text/XText.h"
#include "tinyxml.h"
#include "window/XWindow.h"

namespace {

// None of the colours is 0, which is what the canvases are filled with, so an unpainted pixel
// cannot pass for a painted one.
const COLORREF kRed = RGB(200, 0, 0), kGreen = RGB(0, 200, 0), kBlue = RGB(0, 0, 200),
               kGrey = RGB(90, 90, 90);

// Returned without a reference for the caller. The attribute map it is put into takes one, so a
// test that uses the brush beyond map and button must call AddRef itself.
CXBrush* NewBrush(COLORREF color) {
    CXBrush* brush = new CXBrush;
    brush->SetColor(color);
    return brush;
}

XAttributeMap With(std::initializer_list<std::pair<const char*, const wchar_t*>> items) {
    XAttributeMap map;
    for (const auto& item : items) map.SetText(item.first, item.second);
    return map;
}

// The map keeps a reference until it is cleared or destroyed, which matters wherever a test reads
// a reference count.
void SetObject(XAttributeMap* map, const char* key, IUnknown* object) {
    (*map)[key].SetObject(object);
}

// Presets the flag to -1, so a handler that leaves it untouched shows up as neither TRUE nor
// FALSE.
int Send(CXFrame* f, UINT msg, BOOL* handled) {
    *handled = -1;
    return f->OnMessage(f, msg, 0, 0, handled);
}

}  // namespace

TEST(DockedBoxTest, PlacesTheBoxByEveryDockType) {
    // With a 10 x 8 box, centring gives 2 + (94 - 10) / 2 = 44 and 3 + (42 - 8) / 2 = 20, while
    // the far edges give 96 - 10 = 86 and 45 - 8 = 37. Types without a place of their own, such as
    // 4, 5 and 42, end up centred.
    const RECT m = {2, 3, 4, 5};  // area (2,3)-(96,45) of a 100 x 50 button
    struct Case {
        int dock, left, top;
    } cases[] = {{-1, 44, 20}, {4, 44, 20}, {5, 44, 20}, {0, 2, 20}, {1, 44, 3},  {2, 86, 20},
                 {3, 44, 37},  {6, 2, 3},   {7, 86, 3},  {8, 2, 37}, {9, 86, 37}, {42, 44, 20}};
    for (const auto& c : cases) {
        const RECT rc = PlaceDockedBox(c.dock, 100, 50, m, 10, 8);
        EXPECT_TRUE(SameRect(rc, RECT{c.left, c.top, c.left + 10, c.top + 8})) << c.dock;
    }
    // Centring truncates toward zero, also when the box is larger.
    const RECT big = PlaceDockedBox(-1, 10, 10, RECT{0, 0, 0, 0}, 13, 13);
    // (10 - 13) / 2 is -1 in integer division. Rounding down, as a right shift would, gives -2.
    EXPECT_EQ(-1, big.left);
    EXPECT_EQ(-1, big.top);
}

TEST(ButtonTest, RegistryAndXmlBuildButtonsWithTheirPropertyDrawables) {
    RegisterToolkitElementClasses();
    for (const char* name : {"CXButton", "CXTabItem"}) {
        CXElement* e = nullptr;
        ASSERT_EQ(S_OK, CreateElementByClassName(name, &e, nullptr, L""));
        ASSERT_NE(nullptr, e) << name;
        // The query must succeed for the tab item too, which therefore counts as a button. It
        // returns a reference of its own, released separately from the creator's.
        CXButton* button = QueryElement<CXButton>(e);
        EXPECT_NE(nullptr, button) << name;
        if (button) button->Release();
        e->Release();
    }
    TiXmlDocument doc;
    doc.Parse(
        "<CXButton Text=\"OK\" TextColorOn=\"1,2,3\"><Properties><BkgOn><CXBrush/></BkgOn>"
        "</Properties></CXButton>",
        nullptr, TIXML_ENCODING_UTF8);
    CXElement* e = nullptr;
    CreateElementFromXml(doc.RootElement(), &e, nullptr, L"");
    ASSERT_NE(nullptr, e);
    CXButton* button = static_cast<CXButton*>(static_cast<CXFrame*>(e));
    // "BkgOn" belongs to state 1 alone, so the normal slot stays empty.
    EXPECT_NE(nullptr, dynamic_cast<CXBrush*>(button->GetStateBackground(1)));
    EXPECT_EQ(nullptr, button->GetStateBackground(0));
    // "Text" without a state suffix fills all four states, and the pushed one stands for the rest
    // here.
    EXPECT_EQ(L"OK", button->GetStateText(3));
    EXPECT_EQ(RGB(1, 2, 3), button->GetTextColor(1));
    e->Release();
}

TEST(ButtonTest, DefaultsAndNullMap) {
    CXButton b;
    EXPECT_EQ(0, b.GetState());
    EXPECT_EQ(-1, b.GetTextDockType());
    EXPECT_EQ(-1, b.GetIconDockType());
    ASSERT_NE(nullptr, b.GetTextFont());
    EXPECT_EQ(0x8820u, b.GetTextFont()->GetFormat());
    EXPECT_TRUE(b.m_drawIcon && b.m_drawText);
    EXPECT_EQ(E_FAIL, b.SetAttribute(nullptr));
    CXTabItem tab;
    EXPECT_EQ(E_FAIL, tab.SetAttribute(nullptr));
}

TEST(ButtonTest, DrawableKeysFillTheirStateSlotsAndAKeyWithoutObjectClearsIt) {
    CXButton b;
    CXBrush *normal = NewBrush(kRed), *on = NewBrush(kGreen), *down = NewBrush(kBlue),
            *pushed = NewBrush(kGrey), *icon = NewBrush(kRed), *icoOn = NewBrush(kGreen);
    on->AddRef();  // used again after the button lets it go
    XAttributeMap map;
    SetObject(&map, "BkgNormal", normal);
    SetObject(&map, "BkgOn", on);
    SetObject(&map, "BkgDown", down);
    SetObject(&map, "BkgPushed", pushed);
    SetObject(&map, "Icon", icon);
    SetObject(&map, "IcoOn", icoOn);  // applied after "Icon"
    ASSERT_EQ(S_OK, b.SetAttribute(&map));
    EXPECT_EQ(normal, b.GetStateBackground(0));
    EXPECT_EQ(on, b.GetStateBackground(1));
    EXPECT_EQ(down, b.GetStateBackground(2));
    EXPECT_EQ(pushed, b.GetStateBackground(3));
    // "Icon" fills all four slots and "IcoOn" then replaces slot 1, so the other three share one
    // drawable.
    EXPECT_EQ(icon, b.GetStateIcon(0));
    EXPECT_EQ(icoOn, b.GetStateIcon(1));
    EXPECT_EQ(icon, b.GetStateIcon(2));
    EXPECT_EQ(icon, b.GetStateIcon(3));
    // Drops the map's references, so from here on the drawables live through the button, apart
    // from the extra reference taken on one of them.
    map.clear();
    // Both entries carry text and no object. Such a key empties its slots, while a key missing
    // from the map leaves them alone, as the unchanged normal background shows.
    XAttributeMap clear = With({{"BkgOn", L"none"}, {"Icon", L""}});
    b.SetAttribute(&clear);
    EXPECT_EQ(nullptr, b.GetStateBackground(1));
    EXPECT_EQ(normal, b.GetStateBackground(0));
    // Clearing "Icon" reaches slot 1 as well, although "IcoOn" had filled that one separately.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(nullptr, b.GetStateIcon(s));
    // The second set is stored only: it never replaces the first.
    XAttributeMap second;
    SetObject(&second, "BkgNormal2", on);
    b.SetAttribute(&second);
    EXPECT_EQ(normal, b.GetStateBackground(0));
    second.clear();
    on->Release();
}

TEST(ButtonTest, TextColourAndPlacementKeys) {
    CXButton b;
    XAttributeMap map = With({{"Text", L"all"},
                              {"TextPushed", L"latched"},
                              {"TextColor", L"10,20,30"},
                              {"TextColorDown", L"1,2,3"},
                              {"TextMargin", L"1,2,3,4"},
                              {"TextOffset", L"7,8"},
                              {"IconRect", L"4,5,30,30"},
                              {"HandleCursor", L"true"},
                              {"TextSize", L"-20"},
                              {"Bold", L"true"}});
    ASSERT_EQ(S_OK, b.SetAttribute(&map));
    EXPECT_EQ(L"all", b.GetStateText(0));
    // The key for one state overrides the general one in that state only, so the other states keep
    // "all".
    EXPECT_EQ(L"latched", b.GetStateText(3));
    EXPECT_EQ(RGB(10, 20, 30), b.GetTextColor(0));
    EXPECT_EQ(RGB(1, 2, 3), b.GetTextColor(2));
    // "TextOffset" is applied before "TextMargin", which wins.
    EXPECT_TRUE(SameRect(RECT{1, 2, 3, 4}, b.GetTextMargin()));
    // Only the first two numbers of "IconRect" are kept, as left and top margin. The key also sets
    // dock type 6, the top left corner, which makes them a position.
    EXPECT_TRUE(SameRect(RECT{4, 5, 0, 0}, b.GetIconMargin()));
    EXPECT_EQ(6, b.GetIconDockType());
    EXPECT_EQ(1, b.GetCursorType());
    EXPECT_EQ(-20, b.GetTextFont()->GetFont()->GetHeight());
    EXPECT_TRUE(b.GetTextFont()->GetFont()->IsBold());
    XAttributeMap off = With({{"HandleCursor", L"yes"}, {"TextOffset", L"7,8"}});
    b.SetAttribute(&off);
    // "yes" does not count as true, so the hand cursor set before is switched off again.
    EXPECT_EQ(0, b.GetCursorType());
    // The offset replaces left and top only. Right and bottom keep the 3 and 4 of the earlier
    // margin.
    EXPECT_TRUE(SameRect(RECT{7, 8, 3, 4}, b.GetTextMargin()));
}

TEST(ButtonTest, TextAlignMapsToDockTypesAndIgnoresUnknownValues) {
    // The index is the "TextAlign" value and the entry is the expected dock type. The two
    // numberings differ: 1 to 4 map to 0 to 3, and 5 to 8 map to 6 to 9.
    const int want[] = {-1, 0, 1, 2, 3, 6, 7, 8, 9};
    for (int align = 0; align <= 8; ++align) {
        CXButton b;
        // Starts from 5, which is not among the expected results, so an alignment that was ignored
        // cannot go unnoticed.
        XAttributeMap preset = With({{"TextDockType", L"5"}});
        b.SetAttribute(&preset);
        XAttributeMap map = With({{"TextAlign", std::to_wstring(align).c_str()}});
        b.SetAttribute(&map);
        EXPECT_EQ(want[align], b.GetTextDockType()) << align;
    }
    CXButton b;
    XAttributeMap map = With({{"TextDockType", L"7"}});
    b.SetAttribute(&map);
    // One past the end, one below the start and one far outside: each must leave the dock type at
    // 7.
    for (const wchar_t* v : {L"9", L"-1", L"100"}) {
        XAttributeMap align = With({{"TextAlign", v}});
        b.SetAttribute(&align);
        EXPECT_EQ(7, b.GetTextDockType()) << v;
    }
}

TEST(ButtonTest, TextFontReplacesTheDrawableOnlyForAText) {
    CXButton b;
    CXText* own = b.GetTextFont();
    XAttributeMap map;
    // A brush cannot measure or format text, so accepting it would leave the button without a text
    // drawable.
    SetObject(&map, "TextFont", NewBrush(kRed));  // no text drawable
    b.SetAttribute(&map);
    EXPECT_EQ(own, b.GetTextFont());
    CXText* text = new CXText;
    text->AddRef();
    XAttributeMap withText;
    SetObject(&withText, "TextFont", text);
    b.SetAttribute(&withText);
    EXPECT_EQ(text, b.GetTextFont());
    // Null is ignored, so the button still has a text drawable afterwards.
    b.SetTextFont(nullptr);
    EXPECT_EQ(text, b.GetTextFont());
    // The map must let go first. Until then test, map and button hold one reference each, which
    // would make three.
    withText.clear();
    EXPECT_EQ(2u, text->GetRefCount());  // ours and the button's
    text->Release();
}

TEST(ButtonTest, LayoutPlacesTextAndIconByTheirDockTypes) {
    CXButton b;
    b.SetRect(0, 0, 120, 40);
    SizedFill* icon = new SizedFill(16, 12, kRed);
    XAttributeMap map = With({{"Text", L"Label"}, {"IconRect", L"4,5,30,30"}});
    SetObject(&map, "Icon", icon);
    b.SetAttribute(&map);
    b.Layout();
    // The icon sits at (4, 5) at its own size; the last two values are unused.
    EXPECT_TRUE(SameRect(RECT{4, 5, 20, 17}, b.GetIconRect()));
    int w = 0, h = 0;
    // Measures the label in a separate text drawable with the same format, so the expected size
    // follows the installed font and is not a fixed number.
    CXText probe;
    probe.SetFormat(CXButton::kTextFormat);
    probe.SetText(L"Label");
    probe.MeasureText(&w, &h);
    // An empty measurement would make the comparisons below pass without proving anything, so the
    // test stops here.
    ASSERT_GT(w, 0);
    EXPECT_TRUE(SameRect(PlaceDockedBox(-1, 120, 40, RECT{0, 0, 0, 0}, w, h), b.GetTextRect()));

    XAttributeMap right = With({{"TextDockType", L"9"}, {"TextMargin", L"0,0,6,3"}});
    b.SetAttribute(&right);
    b.Layout();
    // Dock type 9 is the bottom right corner. The margins move it inwards to 120 - 6 = 114 and 40
    // - 3 = 37, and the text extends left and up from there.
    EXPECT_TRUE(SameRect(RECT{114 - w, 37 - h, 114, 37}, b.GetTextRect()));

    // Without a normal icon the icon rectangle keeps its last value.
    b.SetIcon(nullptr);
    b.SetRect(0, 0, 300, 300);
    b.Layout();
    EXPECT_TRUE(SameRect(RECT{4, 5, 20, 17}, b.GetIconRect()));
}

TEST(ButtonTest, TextOfTheCurrentStateIsMeasuredAtTheNextLayout) {
    CXButton b;
    b.SetRect(0, 0, 300, 40);
    XAttributeMap map = With({{"TextNormal", L"a"}, {"TextOn", L"a much longer label"}});
    b.SetAttribute(&map);
    b.Layout();
    const int narrow = b.GetTextRect().right - b.GetTextRect().left;
    b.SetState(1);
    EXPECT_TRUE(b.IsLayoutDirty());  // a state change asks for a layout
    // The state has changed but the rectangle still belongs to the short text. Reading it before
    // the layout gives a stale size.
    EXPECT_EQ(narrow, b.GetTextRect().right - b.GetTextRect().left);
    b.Layout();
    EXPECT_GT(b.GetTextRect().right - b.GetTextRect().left, narrow);
}

TEST(ButtonTest, MouseMessagesMoveTheStateAndFireEventsWithTheButton) {
    CXButton b;
    EventLog log;
    log.Watch(&b, {0, 1, 2, 3});
    // The event carries the button's address as an int, which keeps only the low half on 64-bit
    // builds. The expected value is cut the same way.
    const int self = static_cast<int>(reinterpret_cast<INT_PTR>(&b));
    BOOL handled;
    // Entering and leaving go on to the frame, whose tooltip handling takes
    // them.
    struct Step {
        // The rows run in order on one button, so each expected state builds on the row before.
        // Both clicks leave the 2 set by the button press, and leaving returns to 0.
        UINT msg;
        int state;
        BOOL handled;
        int event;  // -1: none
    } steps[] = {{XWM_MOUSEENTER, 1, TRUE, 2}, {WM_LBUTTONDOWN, 2, TRUE, -1},
                 {XWM_CLICK, 2, TRUE, 0},      {XWM_RCLICK, 2, TRUE, 3},
                 {XWM_MOUSELEAVE, 0, TRUE, 1}, {WM_MOUSEMOVE, 0, FALSE, -1}};
    for (const auto& s : steps) {
        // Emptied before each message, so a single entry in the log must come from this step.
        log.events.clear();
        Send(&b, s.msg, &handled);
        EXPECT_EQ(s.state, b.GetState()) << std::hex << s.msg;
        EXPECT_EQ(s.handled, handled) << std::hex << s.msg;
        if (s.event < 0) {
            EXPECT_TRUE(log.events.empty()) << std::hex << s.msg;
        } else {
            ASSERT_EQ(1u, log.events.size()) << std::hex << s.msg;
            EXPECT_EQ(s.event, log.events[0].id);
            EXPECT_EQ(&b, log.events[0].sender);
            EXPECT_EQ(self, log.events[0].param);
        }
    }
}

TEST(ButtonTest, PushedStateSurvivesTheMouseButEventsStillFire) {
    CXButton b;
    EventLog log;
    log.Watch(&b, {0, 1, 2, 3});
    // State 3 is the latched one: mouse messages do not move the button out of it.
    b.SetState(3);
    BOOL handled;
    for (UINT msg : {(UINT)XWM_MOUSEENTER, (UINT)WM_LBUTTONDOWN, (UINT)WM_LBUTTONUP,
                     (UINT)XWM_CLICK, (UINT)XWM_RCLICK, (UINT)XWM_MOUSELEAVE}) {
        Send(&b, msg, &handled);
        EXPECT_EQ(3, b.GetState()) << std::hex << msg;
    }
    // Six messages give four events, in the order enter, click, right click and leave. Pressing
    // and releasing the button fire none.
    EXPECT_EQ((std::vector<int>{2, 0, 3, 1}), log.Ids());
    // Enabling or disabling returns the button to normal.
    b.SetEnabled(TRUE);
    EXPECT_EQ(0, b.GetState());
    b.SetState(2);
    b.SetEnabled(FALSE);
    EXPECT_EQ(0, b.GetState());
    EXPECT_FALSE(b.IsEnabled());
}

TEST(ButtonTest, PaintDrawsTheStateBackgroundIconAndTextOfTheFirstSet) {
    CXButton b;
    b.SetRect(0, 0, 60, 30);
    SizedFill* icon = new SizedFill(8, 8, kGrey);
    XAttributeMap map = With({{"IconRect", L"2,2"}});
    SetObject(&map, "BkgNormal", NewBrush(kRed));
    SetObject(&map, "BkgDown", NewBrush(kBlue));
    SetObject(&map, "BkgOn2", NewBrush(kGreen));  // never drawn
    SetObject(&map, "Icon", icon);
    b.SetAttribute(&map);
    b.Layout();
    fixtures::Canvas canvas(80, 40, 0);
    // State 1 has a background in the second set only and so paints nothing. State 3 has none of
    // its own and falls back to the one for down, hence blue twice.
    struct Case {
        int state;
        COLORREF background;  // 0: none drawn
    } cases[] = {{0, kRed}, {1, 0}, {2, kBlue}, {3, kBlue}};
    for (const auto& c : cases) {
        // Wipes the previous state's pixels. Without it, state 1 would still show the red of state
        // 0.
        canvas.Fill(0);
        b.SetState(c.state);
        b.Paint(canvas.Dc(), 10, 5, 70, 35);
        // Lies inside the painted area (10,5)-(70,35) but clear of the icon, so it shows the
        // background alone.
        EXPECT_EQ(c.background, canvas.Color(50, 25)) << c.state;
        EXPECT_EQ(0u, canvas.Color(5, 25)) << c.state;     // outside the given rect
        EXPECT_EQ(kGrey, canvas.Color(14, 9)) << c.state;  // icon at (2,2) moved by (10,5)
    }
    ASSERT_FALSE(icon->draws.empty());
    // The 8 x 8 icon has its corner at 10 + 2 = 12 and 5 + 2 = 7, which puts its far corner at
    // (20, 15).
    EXPECT_TRUE(SameRect(RECT{12, 7, 20, 15}, icon->draws.back()));
    b.m_drawIcon = false;
    canvas.Fill(0);
    b.SetState(0);
    b.Paint(canvas.Dc(), 10, 5, 70, 35);
    // The pixel that showed the icon before now shows the background, so only the icon was left
    // out.
    EXPECT_EQ(kRed, canvas.Color(14, 9));
}

TEST(ButtonTest, PaintDrawsTheStateTextInTheStateColourOnlyWhileTextDrawingIsOn) {
    CXButton b;
    b.SetRect(0, 0, 120, 30);
    XAttributeMap map = With({{"TextNormal", L"WWWW"},
                              {"TextOn", L""},
                              {"TextColorNormal", L"0,0,255"},
                              {"TextSize", L"-20"}});
    b.SetAttribute(&map);
    b.Layout();
    fixtures::Canvas canvas(120, 30, 0);
    const RECT all = {0, 0, 120, 30};
    b.Paint(canvas.Dc(), 0, 0, 120, 30);
    // Asks for more than a few pixels in the pure colour instead of an exact number, because glyph
    // shapes and smoothed edges depend on the font.
    EXPECT_GT(canvas.Count(all, RGB(0, 0, 255)), 10);
    canvas.Fill(0);
    b.m_drawText = false;
    b.Paint(canvas.Dc(), 0, 0, 120, 30);
    EXPECT_EQ(0, canvas.Count(all, RGB(0, 0, 255)));
    // Switched on again, so that the next check can fail only through the text of the state.
    b.m_drawText = true;
    b.SetState(1);  // empty text in the on state
    b.Layout();
    b.Paint(canvas.Dc(), 0, 0, 120, 30);
    EXPECT_EQ(0, canvas.Count(all, RGB(0, 0, 255)));
}

TEST(ButtonTest, StateSetOutsideTheFourIsDrawnAsNormal) {
    CXButton b;
    b.SetRect(0, 0, 20, 10);
    XAttributeMap map = With({{"Text", L"x"}});
    SetObject(&map, "BkgNormal", NewBrush(kRed));
    b.SetAttribute(&map);
    b.Layout();
    fixtures::Canvas canvas(20, 10, 0);
    // The values lie just above, just below and far outside the range. The button stores and
    // returns them as given, but must not use them to index its four slots.
    for (int state : {4, -1, 1000}) {
        canvas.Fill(0);
        b.SetState(state);
        EXPECT_EQ(state, b.GetState());
        b.Layout();
        b.Paint(canvas.Dc(), 0, 0, 20, 10);
        EXPECT_EQ(kRed, canvas.Color(1, 1)) << state;
        EXPECT_GT(b.GetTextRect().right, b.GetTextRect().left) << state;  // normal's text
    }
}

// Colours set in code: one state, all four, and a state outside the four
// changes nothing. The painted text takes the current state's colour.
TEST(ButtonTest, TextColourSettersSetOneStateOrAllFour) {
    CXButton b;
    // Must come before the setter for one state, because it overwrites all four colours.
    b.SetTextColors(kGreen);
    for (int state = 0; state < 4; ++state) EXPECT_EQ(kGreen, b.GetTextColor(state)) << state;
    b.SetStateTextColor(1, kRed);
    b.SetStateTextColor(4, kBlue);
    b.SetStateTextColor(-1, kBlue);
    EXPECT_EQ(kGreen, b.GetTextColor(0));
    EXPECT_EQ(kRed, b.GetTextColor(1));
    EXPECT_EQ(kGreen, b.GetTextColor(2));
    EXPECT_EQ(kGreen, b.GetTextColor(3));

    b.SetRect(0, 0, 120, 30);
    XAttributeMap map = With({{"Text", L"WWWW"}, {"TextSize", L"-20"}});
    // The map has no colour keys, so the colours set in code remain in force.
    b.SetAttribute(&map);
    b.SetState(1);
    b.Layout();
    fixtures::Canvas canvas(120, 30, 0);
    const RECT all = {0, 0, 120, 30};
    b.Paint(canvas.Dc(), 0, 0, 120, 30);
    EXPECT_GT(canvas.Count(all, kRed), 10);
    // Green would appear if painting used the normal state's colour instead of the current one's.
    EXPECT_EQ(0, canvas.Count(all, kGreen));
}
