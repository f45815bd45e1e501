/*
 * Exercises a check box built from XML and by hand: its icon and label parts, the images that
 * follow its state, and event 400, which reports a change. That event is posted, not delivered at
 * once, so order matters: a test empties the message queue, lets an EventLog watch the box,
 * changes the state and pumps again before it reads the log.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "PumpMessages.h"
#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "controls/XButton.h"
#include "controls/XCheckBox.h"
#include "draw/XBrush.h"
#include "statictext/XStatic.h"
#include "tinyxml.h"

namespace {

// Returns a box whose one reference the caller must release. QueryElement adds a reference of its
// own, so dropping the creation reference leaves the box alive.
CXCheckBox* Build(const char* xml) {
    RegisterToolkitElementClasses();
    TiXmlDocument doc;
    doc.Parse(xml);
    CXElement* e = nullptr;
    CreateElementFromXml(doc.RootElement(), &e, nullptr, L"");
    CXCheckBox* box = QueryElement<CXCheckBox>(e);
    if (e) e->Release();
    return box;
}

}  // namespace

TEST(CheckBoxTest, XmlBuildsIconAndLabelAndCheckTruePostsOnce) {
    PumpMessages();
    CXCheckBox* box = Build(
        "<CXCheckBox Check=\"true\" Text=\"Remember\" TextColor=\"1,2,3\" "
        "IconRect=\"0,0,16,14\"><Properties><CheckNormal><CXBrush/></CheckNormal>"
        "<UnCheckNormal><CXBrush/></UnCheckNormal></Properties></CXCheckBox>");
    ASSERT_NE(nullptr, box);
    EventLog log;
    // Building has already set Check, yet a log attached this late still gets the event, which
    // waits in the queue until the next PumpMessages.
    log.Watch(box, {400});
    ASSERT_NE(nullptr, box->GetIcon());
    ASSERT_NE(nullptr, box->GetLabel());
    EXPECT_EQ(2, box->GetFrameCount());
    EXPECT_EQ(0, box->GetIcon()->GetDockType());
    EXPECT_TRUE(box->GetIcon()->IsAutoHeight());
    EXPECT_TRUE(SameRect(RECT{0, 0, 16, 14}, box->GetIcon()->GetRect()));
    EXPECT_EQ(4, box->GetLabel()->GetDockType());
    EXPECT_TRUE(SameRect(RECT{5, 0, 0, 0}, box->GetLabel()->GetMargin()));
    EXPECT_EQ(L"Remember", box->GetLabel()->Text());
    EXPECT_EQ(1, box->GetCheck());
    // The checked image came before "Check": it is shown now.
    EXPECT_NE(nullptr, box->GetIcon()->GetStateBackground(0));
    PumpMessages();
    EXPECT_EQ((std::vector<int>{400}), log.Ids());
    box->Release();

    // False equals the starting state, so no change is posted.
    CXCheckBox* off = Build("<CXCheckBox Check=\"false\"/>");
    ASSERT_NE(nullptr, off);
    EventLog offLog;
    offLog.Watch(off, {400});
    PumpMessages();
    EXPECT_TRUE(offLog.events.empty());
    off->Release();
}

TEST(CheckBoxTest, SetCheckPostsOnlyForAChangeAndImagesFollowTheState) {
    PumpMessages();
    CXCheckBox* box = new CXCheckBox;
    box->AddRef();
    box->SetParent(nullptr);
    box->SetParent(nullptr);  // parts are made once
    EXPECT_EQ(2, box->GetFrameCount());
    EventLog log;
    log.Watch(box, {400});
    CXBrush* checked = new CXBrush;
    CXBrush* unchecked = new CXBrush;
    XAttributeMap map;
    map["CheckOn"].SetObject(checked);
    map["UnCheckOn"].SetObject(unchecked);
    box->SetAttribute(&map);
    EXPECT_EQ(unchecked, box->GetIcon()->GetStateBackground(1));
    box->SetCheck(0);
    PumpMessages();
    EXPECT_TRUE(log.events.empty());
    box->SetCheck(1);
    EXPECT_TRUE(log.events.empty());  // posted, not yet delivered
    EXPECT_EQ(checked, box->GetIcon()->GetStateBackground(1));
    PumpMessages();
    ASSERT_EQ((std::vector<int>{400}), log.Ids());
    // The parameter is 0 although the box is now checked, so an observer has to ask GetCheck for
    // the state.
    EXPECT_EQ(0, log.events[0].param);
    box->Toggle();
    EXPECT_EQ(0, box->GetCheck());
    EXPECT_EQ(unchecked, box->GetIcon()->GetStateBackground(1));
    EXPECT_EQ(E_FAIL, box->SetAttribute(nullptr));
    // Toggle has posted a second event that is still queued here. Releasing the box must cancel
    // it, so the count stays at one.
    box->Release();
    PumpMessages();
    EXPECT_EQ(1u, log.events.size());  // a released box delivers nothing
}

TEST(CheckBoxTest, RadioBoxOnlyChecks) {
    PumpMessages();
    CXCheckBox* box = Build("<CXCheckBox Radio=\"true\"/>");
    ASSERT_NE(nullptr, box);
    EventLog log;
    log.Watch(box, {400});
    box->Toggle();
    EXPECT_EQ(1, box->GetCheck());
    PumpMessages();
    // Toggle takes a radio box from 0 to 1 but not back, so the second call posts nothing.
    box->Toggle();
    EXPECT_EQ(1, box->GetCheck());
    PumpMessages();
    EXPECT_EQ((std::vector<int>{400}), log.Ids());
    box->Release();
}
