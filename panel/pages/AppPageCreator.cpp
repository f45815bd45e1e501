/*
 * Puts a factory for CPageApp into the page-creator table under kPanelPageApp.
 */
#include "pages/AppPageCreator.h"

#include "page/PageApp.h"
#include "pages/PanelPages.h"

CXFrame* CreateAppPage(int) {
    CPageApp* page = new CPageApp;
    page->AddRef();
    return page;
}

void RegisterAppPageCreator() {
    SetPanelPageCreator(kPanelPageApp, &CreateAppPage);
}
