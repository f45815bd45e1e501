/*
 * Makes both drop-list element classes creatable by name through the class registry.
 */
#include "builder/ClassRegistry.h"
#include "droplist/XArrowButton.h"
#include "droplist/XDropListCtrl.h"

void RegisterDropListClasses() {
    RegisterElementClass("CXArrowButton", &CreateElementOfClass<CXArrowButton>);
    RegisterElementClass("CXDropListCtrl", &CreateElementOfClass<CXDropListCtrl>);
}
