/*
 * Fills the class registry with the acceleration window's element classes. Each name is tied to
 * CreateElementOfClass for the matching C++ type, so a description that gives only the string can
 * still get the right object.
 */
#include "AcceClasses.h"

#include "OneKeyAcceWnd.h"
#include "OneKeyShareWnd.h"
#include "ToolTipExWnd.h"
#include "XAppCheckBox.h"
#include "XAppDockPanel.h"
#include "XProgressCtrlAC.h"
#include "builder/ClassRegistry.h"

void RegisterAcceClasses() {
    RegisterElementClass("COneKeyAcceWnd", CreateElementOfClass<COneKeyAcceWnd>);
    RegisterElementClass("CXAppCheckBox", CreateElementOfClass<CXAppCheckBox>);
    RegisterElementClass("CXAppDockPanel", CreateElementOfClass<CXAppDockPanel>);
    RegisterElementClass("CXProgressCtrlAC", CreateElementOfClass<CXProgressCtrlAC>);
    RegisterElementClass("CToolTipExWnd", CreateElementOfClass<CToolTipExWnd>);
    RegisterElementClass("COneKeyShareWnd", CreateElementOfClass<COneKeyShareWnd>);
}
