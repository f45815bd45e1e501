// A recommendation row of the add-app window, built from XML under a list
// of the window's width, with the default skin's button picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "fixtures/Canvas.h"
#include "FakeAppManager.h"
#include "PanelFixture.h"
#include "addapp/AddAppItem.h"
#include "builder/XmlBuilder.h"
#include "controls/XButton.h"
#include "draw/ZenpaImage.h"
#include "layout/XDockPanel.h"
#include "resource/ResourcePackage.h"
#include "singletons/Singletons.h"
#include "singletons/SkinPaths.h"
#include "statictext/XStatic.h"
#include "tinyxml.h"

namespace {

// Observes the row's event 11.
struct RowEvents : IEventObserver {
    std::vector<int> params;
    int OnFrameEvent(int, CXFrame*, int param) override {
        params.push_back(param);
        return 0;
    }
    int OnElementEvent(int, CXElement*, int param) override {
        params.push_back(param);
        return 0;
    }
};

class AddAppRow : public ::testing::Test {
protected:
    void SetUp() override {
        paneltest::RegisterClassesOnce();
        GetResourcePackage(L"")->Open(GetDefaultSkinPath().c_str());
        list = new CXDockPanel;
        list->AddRef();
        list->SetRect(0, 0, 290, 200);
        list->SetParentVisible(TRUE);  // as a window's tree
        TiXmlDocument doc;
        doc.Parse("<CAddAppItem Name=\"Row\" DockType=\"1\" Rect=\"0,0,0,50\"/>");
        CXElement* built = nullptr;
        ASSERT_EQ(S_OK, CreateElementFromXml(doc.RootElement(), &built, list, L""));
        row = QueryElement<CAddAppItem>(built);
        built->Release();
        ASSERT_NE(nullptr, row);
        list->Layout();
        row->AddEventObserver(CAddAppItem::kAddRecommendedEvent, &events);
    }
    void TearDown() override {
        if (row) {
            row->RemoveEventObserver(CAddAppItem::kAddRecommendedEvent, &events);
            row->Release();
        }
        list->Release();
        GetFileDialogOpenFlag() = 0;
    }
    static void Click(CXFrame* frame) {
        BOOL handled = FALSE;
        frame->OnMessage(frame, XWM_CLICK, 0, 0, &handled);
    }
    static RECT Rect(CXFrame* frame) { return frame->GetRect(); }

    CXDockPanel* list = nullptr;
    CAddAppItem* row = nullptr;
    RowEvents events;
};

void ExpectRect(const RECT& expected, const RECT& actual) {
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.bottom, actual.bottom);
}

// Attached to its list, the row lays out an icon place, two texts and the
// add button against the right edge.
TEST_F(AddAppRow, AttachedItLaysItsPartsOutAcrossTheRow) {
    ExpectRect({0, 0, 290, 50}, Rect(row));
    EXPECT_EQ(list, row->GetParentFrame());
    ASSERT_EQ(3, row->GetFrameCount());
    ExpectRect({15, 5, 47, 37}, Rect(row->GetIconFrame()));
    // No automatic height: the texts' panel takes the row's.
    ExpectRect({52, 5, 232, 50}, Rect(row->GetTextPanel()));
    ExpectRect({236, 10, 280, 33}, Rect(row->GetButton()));
    for (int i = 0; i < 2; ++i) {
        CXStatic* text = row->GetText(i);
        ASSERT_NE(nullptr, text);
        EXPECT_EQ(row->GetTextPanel(), text->GetParentFrame());
        EXPECT_EQ(1, text->GetDockType());
        EXPECT_TRUE(text->IsAutoWidth() && text->IsAutoHeight());
    }
    EXPECT_EQ(nullptr, row->GetText(2));
    EXPECT_EQ(nullptr, row->GetRecord());
}

// The button says "添加" in white in every state over the three cuts of
// btn_state.png: the accent, its light and its dark shade.
TEST_F(AddAppRow, TheButtonIsDressedFromTheSkinsStatePicture) {
    CXButton* button = row->GetButton();
    for (int state = 0; state < 4; ++state) {
        EXPECT_EQ(L"添加", button->GetStateText(state)) << state;
        EXPECT_EQ(RGB(255, 255, 255), button->GetTextColor(state)) << state;
    }
    struct Cut {
        int state;
        int left;
        COLORREF colour;  // the palette's accent shades
    } cuts[] = {{CXButton::kNormal, 0, RGB(0x2D, 0x8C, 0xF0)},
                {CXButton::kOn, 44, RGB(0x5A, 0xA9, 0xF5)},
                {CXButton::kDown, 88, RGB(0x1C, 0x6F, 0xC4)}};
    button->m_drawText = false;  // the picture alone
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.state);
        CZenpaImage* image = QueryElement<CZenpaImage>(button->GetStateBackground(c.state));
        ASSERT_NE(nullptr, image);
        ASSERT_NE(nullptr, image->GetBitmap()) << "btn_state.png did not load";
        EXPECT_EQ(132, image->GetBitmapSize().cx);
        EXPECT_EQ(23, image->GetBitmapSize().cy);
        const RECT cut = image->GetCutRect();
        ExpectRect({c.left, 0, c.left + 44, 23}, cut);
        image->Release();

        fixtures::Canvas canvas(44, 23, 0xFF000000);
        button->SetState(c.state);
        button->Paint(canvas.Dc(), 0, 0, 44, 23);
        for (POINT p : {POINT{6, 11}, POINT{22, 4}, POINT{38, 18}}) {
            const COLORREF got = canvas.Color(p.x, p.y);
            EXPECT_LE(std::abs(GetRValue(got) - GetRValue(c.colour)), 2) << p.x << "," << p.y;
            EXPECT_LE(std::abs(GetGValue(got) - GetGValue(c.colour)), 2) << p.x << "," << p.y;
            EXPECT_LE(std::abs(GetBValue(got) - GetBValue(c.colour)), 2) << p.x << "," << p.y;
        }
    }
    // The pushed state has no picture of its own.
    EXPECT_EQ(nullptr, button->GetStateBackground(CXButton::kPushed));
}

// The button acts only for a row that carries a recommendation, with an app
// manager, and never under the file dialog or a modal window.
TEST_F(AddAppRow, TheButtonActsOnlyForARecordAndWithAManager) {
    Click(row->GetButton());
    EXPECT_TRUE(events.params.empty());  // no record, no action

    row->AttachRecord({L"Editor", L"Writes text", L"C:\\Editor.exe"});
    ASSERT_NE(nullptr, row->GetRecord());
    EXPECT_EQ(L"Editor", row->GetRecord()->name);
    Click(row->GetButton());
    EXPECT_TRUE(events.params.empty());  // no app manager beside the test
    EXPECT_EQ(E_FAIL, row->AddRecommendedApp());

    FakeAppManager fake;
    UseFakeAppManager use(&fake);
    GetFileDialogOpenFlag() = 1;
    EXPECT_EQ(E_FAIL, row->OnButtonEvent(CXButton::kClickEvent, row->GetButton(), 0));
    Click(row->GetButton());
    EXPECT_TRUE(events.params.empty());
    GetFileDialogOpenFlag() = 0;

    Click(row->GetButton());
    const int self = static_cast<int>(reinterpret_cast<INT_PTR>(row));
    EXPECT_EQ(std::vector<int>{self}, events.params);
    EXPECT_EQ(S_OK, row->AddRecommendedApp());
    EXPECT_EQ((std::vector<int>{self, self}), events.params);
    // Only the click reaches it: the button's other events do nothing.
    EXPECT_EQ(0, row->OnButtonEvent(CXButton::kEnterEvent, row->GetButton(), 0));
    EXPECT_EQ(2u, events.params.size());
}

// Attached a second time (moved to another list), the row still reacts
// once per click.
TEST_F(AddAppRow, ASecondAttachmentKeepsOneObserver) {
    CXDockPanel* other = new CXDockPanel;
    other->AddRef();
    row->Detach();
    row->SetParent(other);
    EXPECT_EQ(other, row->GetParentFrame());
    FakeAppManager fake;
    UseFakeAppManager use(&fake);
    row->AttachRecord({L"Editor", L"", L""});
    Click(row->GetButton());
    EXPECT_EQ(1u, events.params.size());
    row->Detach();
    other->Release();
}

}  // namespace
