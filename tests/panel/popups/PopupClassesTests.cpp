// The panel's pop-ups and the add-app window are built by their class names,
// as a skin description names them, and make windows of their own classes.
#include "PopupTestSupport.h"
#include "addapp/AddAppItem.h"
#include "addapp/AddAppWnd.h"
#include "builder/ClassRegistry.h"
#include "popups/InstructionWnd.h"
#include "popups/LiveInstallDlg.h"
#include "popups/LoadingWnd.h"
#include "popups/UrlEditWnd.h"

using namespace popuptest;

namespace {

template <class T>
bool IsOf(CXElement* element) {
    T* typed = QueryElement<T>(element);
    if (typed) typed->Release();
    return typed != nullptr;
}

TEST(PopupClasses, EachIsBuiltByItsNameWithItsWindowClass) {
    paneltest::RegisterClassesOnce();
    struct Case {
        const char* name;
        bool (*isOf)(CXElement*);
        const wchar_t* windowClass;  // null: no window of its own
    } cases[] = {
        {"CLoadingWnd", &IsOf<CLoadingWnd>, L"ZQLoadingWnd"},
        {"CInstructionWnd", &IsOf<CInstructionWnd>, L"ZQInstructionWnd"},
        {"CUrlEditWnd", &IsOf<CUrlEditWnd>, L"ZQEditUrlWnd"},
        {"CLiveInstallDlg", &IsOf<CLiveInstallDlg>, L"ZQLiveInstallDlg"},
        {"CAddAppWnd", &IsOf<CAddAppWnd>, L"ZQAddAppWnd"},
        {"CAddAppItem", &IsOf<CAddAppItem>, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXElement* element = nullptr;
        ASSERT_EQ(S_OK, CreateElementByClassName(c.name, &element, nullptr, L""));
        ASSERT_NE(nullptr, element);
        EXPECT_TRUE(c.isOf(element));
        if (c.windowClass) {
            CXWindow* window = QueryElement<CXWindow>(element);
            ASSERT_NE(nullptr, window);
            EXPECT_STREQ(c.windowClass, window->GetWndClassName());
            // Not layered windows of the program's managed kind, but the
            // add-app window, which the window factory finds as one.
            CInnerWnd* managed = QueryElement<CInnerWnd>(element);
            EXPECT_EQ(c.isOf == &IsOf<CAddAppWnd>, managed != nullptr);
            if (managed) managed->Release();
            window->Release();
        }
        element->Release();
    }
    GetWndMgr()->RemoveAll();
}

}  // namespace
