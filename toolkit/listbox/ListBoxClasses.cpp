/*
 * Makes CXListBox elements creatable through the class registry by name.
 */
#include "builder/ClassRegistry.h"
#include "listbox/XListBox.h"

void RegisterListBoxClasses() {
    RegisterElementClass("CXListBox", &CreateElementOfClass<CXListBox>);
}
