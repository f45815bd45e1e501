// One registration function per toolkit area; an area with element classes
// adds its function here.
#include "builder/ClassRegistry.h"
#include "frame/XFrame.h"

void RegisterLayoutClasses();

#include "window/WindowClasses.h"

#if __has_include("draw/DrawClasses.h")
#include "draw/DrawClasses.h"
#define QL_HAVE_DRAW_CLASSES 1
#endif

void RegisterToolkitElementClasses() {
    RegisterElementClass("CXElement", &CreateElementOfClass<CXElement>);
    RegisterElementClass("CXFrame", &CreateElementOfClass<CXFrame>);
    RegisterLayoutClasses();
    RegisterWindowClasses();
#ifdef QL_HAVE_DRAW_CLASSES
    RegisterDrawClasses();
#endif
}
