/*
 * Makes the panel's element classes creatable by name. Two window classes are entered here with
 * their factories, and five group functions add theirs, so one call covers the whole panel.
 */
#include "PanelClasses.h"

#include "acce/AcceClasses.h"
#include "addapp/AddAppClasses.h"
#include "builder/ClassRegistry.h"
#include "instnotice/InstCompleteWnd.h"
#include "mainwnd/MainWnd.h"
#include "popups/PopupClasses.h"
#include "settings/SettingClasses.h"
#include "web/WebClasses.h"

void RegisterPanelClasses() {
    RegisterElementClass("CMainWnd", CreateElementOfClass<CMainWnd>);
    RegisterElementClass("CInstCompleteWnd", CreateElementOfClass<CInstCompleteWnd>);
    RegisterAcceClasses();
    RegisterWebClasses();
    RegisterAddAppClasses();
    RegisterPopupClasses();
    RegisterSettingClasses();
}
