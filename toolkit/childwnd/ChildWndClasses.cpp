#include "builder/ClassRegistry.h"
#include "childwnd/XEdit.h"
#include "childwnd/XHotkeyCtrl.h"
#include "childwnd/XLayerEdit.h"
#include "childwnd/XLayerHotkey.h"

// The pop-up CXAltF4Wnd is made by the layered fields, never by name.
void RegisterChildWndClasses() {
    RegisterElementClass("CXChildWnd", &CreateElementOfClass<CXChildWnd>);
    RegisterElementClass("CXEdit", &CreateElementOfClass<CXEdit>);
    RegisterElementClass("CXHotkeyCtrl", &CreateElementOfClass<CXHotkeyCtrl>);
    RegisterElementClass("CXLayerEdit", &CreateElementOfClass<CXLayerEdit>);
    RegisterElementClass("CXLayerHotkey", &CreateElementOfClass<CXLayerHotkey>);
}
