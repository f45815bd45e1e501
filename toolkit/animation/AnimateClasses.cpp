#include "animation/XAnimation.h"
#include "animation/XAnimationEx.h"
#include "builder/ClassRegistry.h"

void RegisterAnimateClasses() {
    RegisterElementClass("CXAnimation", &CreateElementOfClass<CXAnimation>);
    RegisterElementClass("CXAnimationEx", &CreateElementOfClass<CXAnimationEx>);
}
