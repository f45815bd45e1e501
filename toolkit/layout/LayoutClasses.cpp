/*
 * Pairs three element class names with creator functions for the matching types, so the registry
 * can find them by name.
 */
#include "builder/ClassRegistry.h"
#include "layout/XDockPanel.h"
#include "paint/QuickPaintFrame.h"

void RegisterLayoutClasses() {
    RegisterElementClass("CXDockPanel", &CreateElementOfClass<CXDockPanel>);
    RegisterElementClass("CXDockPanelEx", &CreateElementOfClass<CXDockPanelEx>);
    RegisterElementClass("CQuickPaintFrame", &CreateElementOfClass<CQuickPaintFrame>);
}
