#include "PanelClasses.h"

#include "builder/ClassRegistry.h"
#include "mainwnd/MainWnd.h"
#include "web/WebClasses.h"

void RegisterPanelClasses() {
    RegisterElementClass("CMainWnd", CreateElementOfClass<CMainWnd>);
    RegisterWebClasses();
}
