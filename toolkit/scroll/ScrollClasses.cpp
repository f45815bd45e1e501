/*
 * Makes both scroll elements creatable by class name through the element class registry.
 */
#include "builder/ClassRegistry.h"
#include "scroll/XScrollFrame.h"
#include "scroll/XVScrollBar.h"

void RegisterScrollClasses() {
    RegisterElementClass("CXScrollFrame", &CreateElementOfClass<CXScrollFrame>);
    RegisterElementClass("CXVScrollBar", &CreateElementOfClass<CXVScrollBar>);
}
