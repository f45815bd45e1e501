// The commands of the folder window's item and blank menus.
#include "contracts/AppManager.h"
#include "folder/FolderWnd.h"
#include "folder/LogicFolder.h"
#include "grid/XNBPage.h"
#include "menus/MenuCommands.h"
#include "tile/XNBItem.h"

namespace {

DWORD DataOf(CXNBItem* tile) {
    return static_cast<DWORD>(tile->GetData());
}

}  // namespace

// Called with the id the menu returned, after the menu has closed. An id outside this list does
// nothing, so a new menu row also needs a case here.
void CLogicFolder::RunItemCommand(int command, CXNBItem* tile) {
    if (!tile) return;
    switch (command) {
        case kItemCmdRun:
            CmdRun(tile);
            break;
        case kItemCmdOpenLocation:
            OpenItemLocation(tile);
            break;
        case kItemCmdMoveFirst:
            MoveItemFirst(tile);
            break;
        case kItemCmdMoveLast:
            MoveItemLast(tile);
            break;
        case kItemCmdRename:
            RenameItem(tile);
            break;
        case kItemCmdDesktopShortcut:
            CreateDesktopShortcut(tile);
            break;
        case kItemCmdAction:
            DoItemAction(tile);
            break;
        case kItemCmdDelete:
            DeleteItem(tile);
            break;
        case kItemCmdMoveOut:
            CmdMoveOut(tile);
            break;
        default:
            break;
    }
}

void CLogicFolder::RunBlankCommand(int command) {
    if (command == kBlankCmdEditMode) ToggleEdit();
}

// Shares RunItem with its handling of the add tile and of a failed start, which may end in a
// posted deletion.
void CLogicFolder::CmdRun(CXNBItem* tile) {
    RunItem(tile);
}

// Saves at once, unlike a reorder by dragging, which passes FALSE and waits for the window to
// close.
void CLogicFolder::MoveItemFirst(CXNBItem* tile) {
    if (!tile || !m_window) return;
    MoveInFolder(DataOf(tile), 0, TRUE);
    m_window->ScrollToTop();
}

void CLogicFolder::MoveItemLast(CXNBItem* tile) {
    if (!tile || !m_window) return;
    // Indices start at 0: with five tiles the last place is 4.
    MoveInFolder(DataOf(tile), m_window->GetTileCount() - 1, TRUE);
    m_window->ScrollToEnd();
}

// Only opens the editor on the tile; the new name is stored later by CommitRename.
void CLogicFolder::RenameItem(CXNBItem* tile) {
    if (!tile || !m_window) return;
    if (CXNBPage* page = m_window->GetPage()) page->BeginRename(tile);
}

// The child is looked up through the tile's holding folder and released after the action; a tile
// without one does nothing.
void CLogicFolder::DoItemAction(CXNBItem* tile) {
    IAppItem* child = GetChildOfTile(tile);
    if (!child) return;
    child->DoAction();
    child->Release();
}

void CLogicFolder::DeleteItem(CXNBItem* tile) {
    // The tile is still inside its right click: the deletion runs from the
    // message loop.
    if (tile) RequestDelete(DataOf(tile));
}

// The tile was not necessarily dragged here, so MoveOut stores its new place itself.
void CLogicFolder::CmdMoveOut(CXNBItem* tile) {
    MoveOut(tile);
}
