/*
 * Registers the three animation frame classes under their names, each with the
 * CreateElementOfClass instance that belongs to it.
 */
#include "animation/XAnimation.h"
#include "animation/XAnimationEx.h"
#include "animation/XAnimationAlpha.h"
#include "builder/ClassRegistry.h"

void RegisterAnimateClasses() {
    RegisterElementClass("CXAnimationAlpha", &CreateElementOfClass<CXAnimationAlpha>);
    RegisterElementClass("CXAnimation", &CreateElementOfClass<CXAnimation>);
    RegisterElementClass("CXAnimationEx", &CreateElementOfClass<CXAnimationEx>);
}
