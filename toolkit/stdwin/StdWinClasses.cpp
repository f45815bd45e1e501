#include "builder/ClassRegistry.h"
#include "stdwin/ShadeWnd.h"
#include "stdwin/XStandardWin.h"

// The float window and the drop menu are built in code and have no class
// name.
void RegisterStandardWindowClasses() {
    RegisterElementClass("CShadeWnd", &CreateElementOfClass<CShadeWnd>);
    RegisterElementClass("CXStandardWin", &CreateElementOfClass<CXStandardWin>);
    RegisterElementClass("CXDialog", &CreateElementOfClass<CXDialog>);
}
