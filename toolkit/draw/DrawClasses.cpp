#include "draw/DrawClasses.h"

#include "builder/ClassRegistry.h"
#include "draw/XBrush.h"
#include "draw/XImgNum.h"
#include "draw/ZenpaImage.h"

#if __has_include("text/TextClasses.h")
#include "text/TextClasses.h"
#define QL_HAVE_TEXT_CLASSES 1
#endif

void RegisterDrawClasses() {
    RegisterElementClass("CZenpaImage", &CreateElementOfClass<CZenpaImage>);
    RegisterElementClass("CXBrush", &CreateElementOfClass<CXBrush>);
    RegisterElementClass("CXImgNum", &CreateElementOfClass<CXImgNum>);
#ifdef QL_HAVE_TEXT_CLASSES
    RegisterTextClasses();
#endif
}
