/*
 * Binds two class names to creator functions, so skin descriptions can create these elements by
 * name.
 */
#include "addapp/AddAppClasses.h"

#include "addapp/AddAppItem.h"
#include "addapp/AddAppWnd.h"
#include "builder/ClassRegistry.h"

void RegisterAddAppClasses() {
    RegisterElementClass("CAddAppWnd", CreateElementOfClass<CAddAppWnd>);
    RegisterElementClass("CAddAppItem", CreateElementOfClass<CAddAppItem>);
}
