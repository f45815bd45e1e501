// One registration function per toolkit area; an area with element classes
// adds its function here.
#include "builder/ClassRegistry.h"
#include "draw/XBrush.h"
#include "draw/XImgNum.h"
#include "draw/ZenpaImage.h"
#include "frame/XFrame.h"
#include "window/WindowClasses.h"

void RegisterLayoutClasses();

namespace {
void RegisterDrawableClasses() {
    RegisterElementClass("CZenpaImage", &CreateElementOfClass<CZenpaImage>);
    RegisterElementClass("CXBrush", &CreateElementOfClass<CXBrush>);
    RegisterElementClass("CXImgNum", &CreateElementOfClass<CXImgNum>);
}
}  // namespace

void RegisterToolkitElementClasses() {
    RegisterElementClass("CXElement", &CreateElementOfClass<CXElement>);
    RegisterElementClass("CXFrame", &CreateElementOfClass<CXFrame>);
    RegisterLayoutClasses();
    RegisterDrawableClasses();
    RegisterWindowClasses();
}
