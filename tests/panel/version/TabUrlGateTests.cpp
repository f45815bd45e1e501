// The panel's tab "TabUrl" shows only when the software manager's core
// library ("ORV\ORVCore.dll" in the security product's Corvell folder) is
// 2.0.0.1030 or newer; otherwise it stays as the skin has it (hidden). The
// panel is built hidden and no other window is shown.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "AppPathsScope.h"
#include "Paths.h"
#include "PanelFixture.h"
#include "TestFolder.h"
#include "singletons/Singletons.h"
#include "wndmgr/IWndMgr.h"

using namespace paneltest;

namespace {

// The panel built by the factory; whether its "TabUrl" is visible.
bool TabUrlShown() {
    RegisterClassesOnce();
    IInnerWnd* wnd = GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQOrvaneWnd", nullptr);
    CMainWnd* panel = dynamic_cast<CMainWnd*>(wnd);
    bool shown = false;
    EXPECT_NE(nullptr, panel);
    if (panel) {
        EXPECT_FALSE(IsWindowVisible(panel->GetHWnd()));
        CXFrame* tab = nullptr;
        panel->GetRootFrame()->FindFrameByName(L"TabUrl", &tab);
        EXPECT_NE(nullptr, tab);
        if (tab) {
            shown = tab->IsOwnVisible() != FALSE;
            tab->Release();
        }
    }
    GetWndMgr()->RemoveAll();
    Pump();
    return shown;
}

std::wstring Fixture(const wchar_t* name) {
    return TestExeDir() + L"\\" + name + L".dll";
}

}  // namespace

TEST(TabUrlGate, ShownOnlyForANewEnoughCoreLibrary) {
    struct Case {
        const char* what;
        const wchar_t* module;  // copied in as ORVCore.dll; null: none
        bool entry;             // the security product's App Paths entry exists
        bool shown;
    };
    const Case cases[] = {
        {"2.0.0.1030", L"ql_ver_2_0_0_1030", true, true},
        {"3.0.0.0", L"ql_ver_3_0_0_0", true, true},
        {"2.0.0.1029", L"ql_ver_2_0_0_1029", true, false},
        {"a block with a wrong signature", L"ql_raw_badsig", true, false},
        {"no version", L"ql_no_version", true, false},
        {"no core library", nullptr, true, false},
        {"no security product", nullptr, false, false},
    };
    for (const Case& c : cases) {
        TestFolder product(L"product");
        if (c.module) {
            const std::wstring orv = product.File(L"Corvell\\ORV");
            ASSERT_TRUE(CreateFolderTree(orv));
            ASSERT_TRUE(
                CopyFileW(Fixture(c.module).c_str(), (orv + L"\\ORVCore.dll").c_str(), FALSE));
        }
        AppPathsScope scope(c.entry ? product.Path() : std::wstring());
        EXPECT_EQ(c.shown, TabUrlShown()) << c.what;
    }
}
