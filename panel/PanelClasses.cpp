#include "PanelClasses.h"

#include "builder/ClassRegistry.h"
#include "mainwnd/MainWnd.h"

void RegisterPanelClasses() {
    RegisterElementClass("CMainWnd", CreateElementOfClass<CMainWnd>);
}
