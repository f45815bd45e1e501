/*
 * Ties three class names to the functions that create their elements, so a description can ask for
 * an element by the registered text.
 */
#include "taskbar/TaskBarBtnClasses.h"

#include "builder/ClassRegistry.h"
#include "taskbar/TaskBarBtn.h"
#include "taskbar/TaskBarBtnContainer.h"
#include "taskbar/TaskBarBtnItem.h"

void RegisterTaskBarBtnClasses() {
    RegisterElementClass("CTaskBarBtn", &CreateElementOfClass<CTaskBarBtn>);
    RegisterElementClass("CTaskBarBtnContainer", &CreateElementOfClass<CTaskBarBtnContainer>);
    RegisterElementClass("CTaskBarBtnItem", &CreateElementOfClass<CTaskBarBtnItem>);
}
