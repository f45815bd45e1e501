// The option menu "XNBOption": its rows come from the skin's menu store, the
// commands behind their ids are fixed here.
#include "desktop/DesktopShortcuts.h"
#include "notify/GeneralNotify.h"
#include "startup/ExitProgram.h"
#include "tools/LogicOption.h"
#include "tools/SkinMenu.h"

// One row a command id.
// clang-format off
const CLogicOption::MenuCommandRow CLogicOption::kMenuCommands[] = {
    {kAddProgram, &CLogicOption::AddProgram},
    {kMsgCenter, &CLogicOption::ToggleMsgCenterWnd},
    {kImportIcons, &CLogicOption::ShowImportIconWnd},
    {kSettings, &CLogicOption::ShowSettingWnd},
    {kFeedback, &CLogicOption::Feedback},
    {kExit, &CLogicOption::Exit},
};
// clang-format on

void CLogicOption::ShowOptionMenu(HWND owner, int x, int y) {
    const int chosen = TrackSkinMenu(L"XNBOption", owner, x, y, [](MenuDesc& desc) {
        // The import is offered only when the desktops hold enough
        // shortcuts for it, whichever skin describes the row.
        for (MenuItemDesc& item : desc.items)
            if (item.id == kImportIcons) item.enabled = HasDesktopShortcuts() != FALSE;
    });
    RunOptionCommand(chosen, owner);
}

void CLogicOption::RunOptionCommand(int id, HWND owner) {
    for (const MenuCommandRow& row : kMenuCommands) {
        if (row.id == id) {
            (this->*row.action)(owner);
            return;
        }
    }
}

void CLogicOption::AddProgram(HWND) {
    FireGeneralNotify(L"OnAddCustomApp", 0);
}

void CLogicOption::Feedback(HWND) {
    OpenFeedbackPage();
}

void CLogicOption::Exit(HWND) {
    ExitProgram();
}
