/*
 * Ties each class name to a factory so elements can be created by name.
 */
#include "text/TextClasses.h"

#include "builder/ClassRegistry.h"
#include "text/XFont.h"
#include "text/XText.h"

void RegisterTextClasses() {
    RegisterElementClass("CXText", &CreateElementOfClass<CXText>);
    RegisterElementClass("CXFont", &CreateElementOfClass<CXFont>);
}
