#include "web/WebClasses.h"

#include "builder/ClassRegistry.h"
#include "web/LayerIECtrl.h"
#include "web/PageMovie.h"
#include "web/XWebWnd.h"

void RegisterWebClasses() {
    RegisterElementClass("CLayerIECtrl", &CreateElementOfClass<CLayerIECtrl>);
    RegisterElementClass("CXWebWnd", &CreateElementOfClass<CXWebWnd>);
    RegisterElementClass("CPageMovie", &CreateElementOfClass<CPageMovie>);
}
