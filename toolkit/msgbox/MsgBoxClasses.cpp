/*
 * Makes CLayerdMessageBox creatable by its class name through the element registry.
 */
#include "builder/ClassRegistry.h"
#include "msgbox/LayerdMessageBox.h"

void RegisterMsgBoxClasses() {
    RegisterElementClass("CLayerdMessageBox", &CreateElementOfClass<CLayerdMessageBox>);
}
