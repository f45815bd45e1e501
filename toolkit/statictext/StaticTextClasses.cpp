/*
 * Registers CXStatic by name, together with the function that creates it.
 */
#include "builder/ClassRegistry.h"
#include "statictext/XStatic.h"

void RegisterStaticTextClasses() {
    RegisterElementClass("CXStatic", &CreateElementOfClass<CXStatic>);
}
