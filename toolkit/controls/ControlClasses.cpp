#include "builder/ClassRegistry.h"
#include "controls/XButton.h"
#include "controls/XCheckBox.h"
#include "controls/XProgressCtrl.h"
#include "controls/XProgressCtrlEx.h"
#include "controls/XStackPanel.h"
#include "controls/XTabCtrl.h"

void RegisterControlClasses() {
    RegisterElementClass("CXButton", &CreateElementOfClass<CXButton>);
    RegisterElementClass("CXTabItem", &CreateElementOfClass<CXTabItem>);
    RegisterElementClass("CXTabCtrl", &CreateElementOfClass<CXTabCtrl>);
    RegisterElementClass("CXStackPanel", &CreateElementOfClass<CXStackPanel>);
    RegisterElementClass("CXProgressCtrl", &CreateElementOfClass<CXProgressCtrl>);
    RegisterElementClass("CXProgressCtrlEx", &CreateElementOfClass<CXProgressCtrlEx>);
    RegisterElementClass("CXCheckBox", &CreateElementOfClass<CXCheckBox>);
}
