/*
 * Registers three drawable classes by name and then calls RegisterTextClasses, so a single call
 * covers the text drawables too.
 */
#include "draw/DrawClasses.h"

#include "builder/ClassRegistry.h"
#include "draw/XBrush.h"
#include "draw/XImgNum.h"
#include "draw/ZenpaImage.h"

#include "text/TextClasses.h"

void RegisterDrawClasses() {
    RegisterElementClass("CZenpaImage", &CreateElementOfClass<CZenpaImage>);
    RegisterElementClass("CXBrush", &CreateElementOfClass<CXBrush>);
    RegisterElementClass("CXImgNum", &CreateElementOfClass<CXImgNum>);
    RegisterTextClasses();
}
