/*
 * Ties each class name to the factory function that creates objects of that class.
 */
#include "window/WindowClasses.h"

#include "builder/ClassRegistry.h"
#include "window/LayerdWindow.h"

void RegisterWindowClasses() {
    RegisterElementClass("CXWindow", &CreateElementOfClass<CXWindow>);
    RegisterElementClass("CLayerdWindow", &CreateElementOfClass<CLayerdWindow>);
}
