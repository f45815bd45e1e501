// One registration function per toolkit area; an area with element classes
// adds its function here.
#include "builder/ClassRegistry.h"
#include "draw/DrawClasses.h"
#include "frame/XFrame.h"
#include "window/WindowClasses.h"

// Calling the areas by name gives the linker a reference to each one's object file;
// RegisterChildWndClasses, for example, is defined beside the child window classes.
void RegisterLayoutClasses();
void RegisterControlClasses();
void RegisterStaticTextClasses();
void RegisterDragClasses();
void RegisterTreeClasses();
void RegisterScrollClasses();
void RegisterAnimateClasses();
void RegisterStandardWindowClasses();
void RegisterDropListClasses();
void RegisterListBoxClasses();
void RegisterChildWndClasses();
void RegisterMsgBoxClasses();

// Runs inside the registry's first use, after its seeded flag is set, so the nested
// RegisterElementClass calls store into the map instead of starting this again. Order matters only
// for a name registered twice.
void RegisterToolkitElementClasses() {
    RegisterElementClass("CXElement", &CreateElementOfClass<CXElement>);
    RegisterElementClass("CXFrame", &CreateElementOfClass<CXFrame>);
    RegisterLayoutClasses();
    RegisterDrawClasses();
    RegisterWindowClasses();
    RegisterControlClasses();
    RegisterStaticTextClasses();
    RegisterDragClasses();
    RegisterTreeClasses();
    RegisterScrollClasses();
    RegisterAnimateClasses();
    RegisterStandardWindowClasses();
    RegisterDropListClasses();
    RegisterListBoxClasses();
    RegisterChildWndClasses();
    RegisterMsgBoxClasses();
}
