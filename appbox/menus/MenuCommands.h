// The command ids of the app box's two context menus, as the skin's menu
// store numbers their rows: the item menu of a tile and the blank menu of
// empty space, on the app page and in the folder window alike.
#pragma once

enum ItemMenuCommand {
    kItemCmdRun = 10001,
    kItemCmdOpenLocation = 10002,
    kItemCmdMoveFirst = 10003,
    kItemCmdMoveLast = 10004,
    kItemCmdRename = 10005,
    kItemCmdDesktopShortcut = 10006,
    kItemCmdAction = 10007,
    kItemCmdDelete = 10008,
    kItemCmdMoveOut = 10009,
};

enum BlankMenuCommand {
    kBlankCmdEditMode = 10011,
    kBlankCmdAddApp = 10012,
    kBlankCmdMessageCentre = 10013,
    kBlankCmdImport = 10014,
};

// The names of the two descriptions in the menu store.
constexpr wchar_t kItemMenuName[] = L"XNBItemMenu";
constexpr wchar_t kBlankMenuName[] = L"XNBBlankMenu";
