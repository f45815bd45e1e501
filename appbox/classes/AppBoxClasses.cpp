/*
 * Ties nine class names, as strings, to functions that create the matching element, so that an
 * element can be asked for by name.
 */
#include "classes/AppBoxClasses.h"

#include "box/XAppBox.h"
#include "box/XNBBox.h"
#include "builder/ClassRegistry.h"
#include "dots/XNBNavBar.h"
#include "folder/FolderWnd.h"
#include "grid/XNBPage.h"
#include "import/ImportIconWnd.h"
#include "page/PageApp.h"
#include "pager/SlideContent.h"
#include "tile/XNBItem.h"

void RegisterAppBoxClasses() {
    // Each string repeats the type beside it. The compiler checks the type but not the string, so
    // renaming a class means changing both.
    RegisterElementClass("CSlideContent", &CreateElementOfClass<CSlideContent>);
    RegisterElementClass("CXNBItem", &CreateElementOfClass<CXNBItem>);
    RegisterElementClass("CXNBPage", &CreateElementOfClass<CXNBPage>);
    RegisterElementClass("CXNBNavBar", &CreateElementOfClass<CXNBNavBar>);
    RegisterElementClass("CXNBBox", &CreateElementOfClass<CXNBBox>);
    RegisterElementClass("CXAppBox", &CreateElementOfClass<CXAppBox>);
    RegisterElementClass("CPageApp", &CreateElementOfClass<CPageApp>);
    RegisterElementClass("CImportIconWnd", &CreateElementOfClass<CImportIconWnd>);
    RegisterElementClass("CFolderWnd", &CreateElementOfClass<CFolderWnd>);
}
