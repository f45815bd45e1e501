/*
 * Binds the page logic's outside calls to the real functions and keeps them in one process-wide
 * table. The table is filled on first use and handed out by reference, so a replaced entry serves
 * all later callers.
 */
#include "logic/LogicServices.h"

#include "msgbox/ShowMessageBox.h"
#include "singletons/Singletons.h"

namespace {

// The app box's questions have no reminder box.
int AskLayeredMessageBox(const wchar_t* text, int flags, const wchar_t* caption,
                         const wchar_t* okText, const wchar_t* cancelText, HWND owner) {
    return ShowLayeredMessageBox(text, flags, caption, okText, cancelText, L"", nullptr, owner);
}

}  // namespace

AppLogicServices DefaultAppLogicServices() {
    AppLogicServices services;
    // Stores the function's address; the manager itself is fetched when the entry is called.
    services.appManager = &GetAppManager;
    services.messageBox = &AskLayeredMessageBox;
    services.openFileName = &GetOpenFileNameW;
    return services;
}

AppLogicServices& GetAppLogicServices() {
    static AppLogicServices services = DefaultAppLogicServices();
    return services;
}
