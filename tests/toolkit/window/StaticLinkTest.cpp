#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "element/AttributeMap.h"
#include "element/Observers.h"
#include "statictext/XStatic.h"

namespace {

std::vector<std::wstring> g_opened;
void RecordOpen(const std::wstring& address) {
    g_opened.push_back(address);
}

// An opener that lays the static out again with another text while the
// click is being handled, as a message loop run by the shell could.
CXStatic* g_relaidOut = nullptr;
std::wstring g_relayoutText;
void RecordAndRelayout(const std::wstring& address) {
    g_opened.push_back(address);
    g_relaidOut->SetText(g_relayoutText);
    g_relaidOut->Layout();
}

struct EventLog : IEventObserver {
    std::vector<int> ids;
    int OnFrameEvent(int id, CXFrame*, int) override {
        ids.push_back(id);
        return 0;
    }
    int OnElementEvent(int, CXElement*, int) override { return 0; }
};

// A shown window whose root holds a multiline static at (10, 10)-(210, 60)
// reading "see " and then the link "here".
class StaticLink : public ::testing::Test {
protected:
    void SetUp() override {
        g_opened.clear();
        old = CXStatic::SetLinkOpener(&RecordOpen);
        window = new CXWindow();
        window->AddRef();
        root = new CXFrame;
        label = new CXStatic;
        label->AddRef();
        XAttributeMap map;
        map.SetText("Multiline", L"true");
        label->SetAttribute(&map);
        label->SetRect(10, 10, 210, 60);
        root->AppendFrame(label);
        window->SetRootFrame(root);
        RECT rc = {100, 100, 400, 300};
        hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(hWnd, nullptr);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        Pump();
        label->AddEventObserver(CXStatic::EventClick, &events);
        UseLink(L"https://q.test/help");
    }
    // The text "see " and then a link "here" to the address, laid out.
    void UseLink(const std::wstring& address) {
        label->SetText(L"see <font href=\"" + address + L"\">here</font>");
        label->Layout();
        const auto& glyphs = label->GetLaidOutGlyphs();
        ASSERT_EQ(8u, glyphs.size());
        ASSERT_TRUE(glyphs[5].link);
        const RECT& r = glyphs[5].rect;
        link = {10 + (r.left + r.right) / 2, 10 + (r.top + r.bottom) / 2};
        plain = {10 + (glyphs[1].rect.left + glyphs[1].rect.right) / 2, link.y};
    }
    void TearDown() override {
        if (IsWindow(hWnd)) DestroyWindow(hWnd);
        label->Release();
        window->Release();
        Pump();
        CXStatic::SetLinkOpener(old);
    }
    BOOL SetCursorAt(POINT client) {
        POINT pt = client;
        ClientToScreen(hWnd, &pt);
        SetCursorPos(pt.x, pt.y);
        BOOL handled = FALSE;
        label->OnMessage(label, WM_SETCURSOR, WPARAM(hWnd), HTCLIENT, &handled);
        return handled;
    }
    void ClickAt(POINT client) {
        MouseAt(hWnd, WM_LBUTTONDOWN, client.x, client.y, MK_LBUTTON);
        MouseAt(hWnd, WM_LBUTTONUP, client.x, client.y);
        Pump();
    }

    CXStatic::LinkOpener old = nullptr;
    CXWindow* window = nullptr;
    CXFrame* root = nullptr;
    CXStatic* label = nullptr;
    EventLog events;
    HWND hWnd = nullptr;
    POINT link = {0, 0}, plain = {0, 0};
};

}  // namespace

TEST_F(StaticLink, HandCursorOnlyOverTheLink) {
    EXPECT_TRUE(SetCursorAt(link));
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), GetCursor());
    EXPECT_FALSE(SetCursorAt(plain));
}

TEST_F(StaticLink, ClickOnTheLinkOpensItAndFiresNoClickEvent) {
    ClickAt(link);
    EXPECT_EQ(std::vector<std::wstring>{L"https://q.test/help"}, g_opened);
    EXPECT_TRUE(events.ids.empty());
    EXPECT_EQ(1, label->GetMouseState());  // released inside

    ClickAt(plain);
    EXPECT_EQ(1u, g_opened.size());
    EXPECT_EQ(std::vector<int>{CXStatic::EventClick}, events.ids);
}

TEST_F(StaticLink, RefusedAddressesOpenNothingAndTheClickCountsAsPlainText) {
    for (const wchar_t* address :
         {L"C:\\x.exe", L"file:///c:/x", L"calc", L"\\\\host\\share", L"cmd.exe"}) {
        SCOPED_TRACE(testing::Message() << std::string(address, address + wcslen(address)));
        UseLink(address);
        g_opened.clear();
        events.ids.clear();
        EXPECT_FALSE(SetCursorAt(link));  // no hand over a link that opens nothing
        ClickAt(link);
        EXPECT_TRUE(g_opened.empty());
        EXPECT_EQ(std::vector<int>{CXStatic::EventClick}, events.ids);
    }
    UseLink(L"HTTP://q.test/");
    g_opened.clear();
    events.ids.clear();
    EXPECT_TRUE(SetCursorAt(link));
    ClickAt(link);
    EXPECT_EQ(std::vector<std::wstring>{L"HTTP://q.test/"}, g_opened);
    EXPECT_TRUE(events.ids.empty());
}

// The click's link is opened once the glyphs are no longer being walked: an
// opener that lays the static out again must not make the walk go on over
// the new glyphs (which here put another link under the cursor).
TEST_F(StaticLink, RelayoutWhileOpeningOpensOnlyTheClickedLink) {
    const std::wstring first = L"<font href=\"http://one.test/\">WWWW</font>zzzzzzzzzz";
    g_relayoutText = L".<font href=\"http://two.test/\">WWWW</font>";
    label->SetText(first);
    label->Layout();
    const RECT a = label->GetLaidOutGlyphs().at(0).rect;
    label->SetText(g_relayoutText);
    label->Layout();
    ASSERT_EQ(5u, label->GetLaidOutGlyphs().size());
    const RECT b = label->GetLaidOutGlyphs()[1].rect;
    ASSERT_TRUE(label->GetLaidOutGlyphs()[1].link);
    RECT both;
    ASSERT_TRUE(IntersectRect(&both, &a, &b));  // a point on both links
    label->SetText(first);
    label->Layout();

    g_relaidOut = label;
    CXStatic::SetLinkOpener(&RecordAndRelayout);
    g_opened.clear();
    ClickAt({10 + (both.left + both.right) / 2, 10 + (both.top + both.bottom) / 2});
    EXPECT_EQ(std::vector<std::wstring>{L"http://one.test/"}, g_opened);
    EXPECT_TRUE(events.ids.empty());
    EXPECT_EQ(g_relayoutText, label->Text());
}
