#include "logic/LogicServices.h"

#include "singletons/Singletons.h"

namespace {

int NoMessageBox(const wchar_t*, int, const wchar_t*, const wchar_t*, const wchar_t*, HWND) {
    return -1;
}

}  // namespace

AppLogicServices DefaultAppLogicServices() {
    AppLogicServices services;
    services.appManager = &GetAppManager;
    services.messageBox = &NoMessageBox;
    services.openFileName = &GetOpenFileNameW;
    return services;
}

AppLogicServices& GetAppLogicServices() {
    static AppLogicServices services = DefaultAppLogicServices();
    return services;
}
