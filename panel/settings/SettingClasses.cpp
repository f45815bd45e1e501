/*
 * Registers the settings classes by name for the element builder and creates pages directly from a
 * tab's number.
 */
#include "settings/SettingClasses.h"

#include "builder/ClassRegistry.h"
#include "settings/PageAdd.h"
#include "settings/PageCommon.h"
#include "settings/PageHotkey.h"
#include "settings/SettingWnd.h"

void RegisterSettingClasses() {
    RegisterElementClass("CSettingWnd", CreateElementOfClass<CSettingWnd>);
    RegisterElementClass("CPageCommon", CreateElementOfClass<CPageCommon>);
    RegisterElementClass("CPageHotkey", CreateElementOfClass<CPageHotkey>);
    RegisterElementClass("CPageAdd", CreateElementOfClass<CPageAdd>);
}

CXFrame* CreateSettingPage(int data) {
    CXFrame* page = nullptr;
    switch (data) {
        case CSettingWnd::kCommonPage:
            page = new CPageCommon;
            break;
        case CSettingWnd::kHotkeyPage:
            page = new CPageHotkey;
            break;
        case CSettingWnd::kAddPage:
            page = new CPageAdd;
            break;
        default:
            // Data 0, which OnTabChanged passes when no tab is selected, ends here, and the
            // current page stays shown.
            return nullptr;
    }
    // The caller's reference: CSettingWnd keeps it in its page map until ReleasePages.
    page->AddRef();
    return page;
}
