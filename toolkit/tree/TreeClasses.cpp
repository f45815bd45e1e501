#include "builder/ClassRegistry.h"
#include "tree/XTreeCtrl.h"

// Rows are built in code by their menus and have no class name.
void RegisterTreeClasses() {
    RegisterElementClass("CXTreeCtrl", &CreateElementOfClass<CXTreeCtrl>);
}
