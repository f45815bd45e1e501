/*
 * Registers the three drag element classes, pairing each class name with a factory made from the
 * CreateElementOfClass template.
 */
#include "builder/ClassRegistry.h"
#include "drag/DragContainer.h"
#include "drag/DragItem.h"
#include "drag/MatrixBox.h"

void RegisterDragClasses() {
    RegisterElementClass("CDragItem", &CreateElementOfClass<CDragItem>);
    RegisterElementClass("CDragContainer", &CreateElementOfClass<CDragContainer>);
    RegisterElementClass("CMatrixBox", &CreateElementOfClass<CMatrixBox>);
}
