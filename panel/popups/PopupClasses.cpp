/*
 * Enters four pop-up window classes in the element class registry, each under its C++ class name
 * and with the matching instance of the CreateElementOfClass template as factory.
 */
#include "popups/PopupClasses.h"

#include "builder/ClassRegistry.h"
#include "popups/InstructionWnd.h"
#include "popups/LiveInstallDlg.h"
#include "popups/LoadingWnd.h"
#include "popups/UrlEditWnd.h"

void RegisterPopupClasses() {
    RegisterElementClass("CLoadingWnd", CreateElementOfClass<CLoadingWnd>);
    RegisterElementClass("CInstructionWnd", CreateElementOfClass<CInstructionWnd>);
    RegisterElementClass("CUrlEditWnd", CreateElementOfClass<CUrlEditWnd>);
    RegisterElementClass("CLiveInstallDlg", CreateElementOfClass<CLiveInstallDlg>);
}
