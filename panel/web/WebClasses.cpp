#include "web/WebClasses.h"

#include "builder/ClassRegistry.h"
#include "pages/PanelPages.h"
#include "web/LayerIECtrl.h"
#include "web/PageMovie.h"
#include "web/XWebWnd.h"

void RegisterWebClasses() {
    RegisterElementClass("CLayerIECtrl", &CreateElementOfClass<CLayerIECtrl>);
    RegisterElementClass("CXWebWnd", &CreateElementOfClass<CXWebWnd>);
    RegisterElementClass("CPageMovie", &CreateElementOfClass<CPageMovie>);
}

void RegisterWebPageCreator() {
    for (int kind : {kPanelPageGames, kPanelPageVideo, kPanelPageNews, kPanelPageSuggest})
        SetPanelPageCreator(kind, &CreateWebPage);
}
