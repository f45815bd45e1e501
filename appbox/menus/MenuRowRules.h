// Which rows of the item and blank menus are shown and enabled: one table
// with a column for the app page and one for the folder window, so that
// both hosts share every rule and the folder window adds only its own.
// The rules work on facts their host gathered about the tile's item.
#pragma once

// Where a menu opens.
enum class MenuHost { kPage, kFolderWindow };

// What a rule decides for one row of a description: left out, or added
// with the description's enabled flag (enabled < 0) or with its own.
struct MenuRowDecision {
    bool shown = true;
    int enabled = -1;
};

// What the item menu's rules know of the tile and its item.
struct ItemMenuFacts {
    bool isFolder = false;
    int childCount = 0;  // a folder's items
    // The item has a path: without one neither its location nor a desktop
    // shortcut can be made.
    bool hasPath = false;
    bool canOpenLocation = false;  // CLogicApp::CanOpenLocation of the path
    bool ordinaryProgram = false;  // CLogicApp::IsOrdinaryProgramPath of the path
    // The tile's index and the last index a move may reach: in the box and
    // IAppManager::GetCount - 1 on the page (the add tile is no item), in
    // the folder page and its tile count - 1 in the folder window.
    int index = 0;
    int lastIndex = 0;
    bool editMode = false;  // the host's edit mode
};

struct BlankMenuFacts {
    bool editMode = false;
};

MenuRowDecision DecideItemMenuRow(MenuHost host, int id, const ItemMenuFacts& facts);
// Row 10014 asks HasDesktopShortcuts, so only a description that holds it
// makes the blank menu look at the desktops.
MenuRowDecision DecideBlankMenuRow(MenuHost host, int id, const BlankMenuFacts& facts);
