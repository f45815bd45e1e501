// The folder window's item and blank menus over the app box's shared menu
// run and rule table (the folder window's column), and the two commands
// that act on the child's path: its location and a desktop shortcut.
#include "contracts/AppManager.h"
#include "folder/FolderWnd.h"
#include "folder/LogicFolder.h"
#include "menus/ContextMenu.h"
#include "menus/MenuCommands.h"
#include "tile/XNBItem.h"

namespace {

// Keeps a tile alive for a scope: the menu's loop runs the program's other
// messages, which may take the tile off the page meanwhile.
class TileHold {
public:
    explicit TileHold(CXNBItem* tile) : m_tile(tile) { m_tile->AddRef(); }
    ~TileHold() { m_tile->Release(); }
    TileHold(const TileHold&) = delete;
    TileHold& operator=(const TileHold&) = delete;

private:
    CXNBItem* m_tile;
};

}  // namespace

bool CLogicFolder::GetItemMenuFacts(CXNBItem* tile, ItemMenuFacts* facts) {
    if (!Ready() || !tile || !facts) return false;
    IAppItem* child = GetChildOfTile(tile);
    if (!child) return false;
    *facts = ReadItemMenuFacts(child);
    child->Release();
    facts->index = m_window->IndexOfTile(tile);
    facts->lastIndex = m_window->GetTileCount() - 1;
    facts->editMode = m_window->IsEditMode() != FALSE;
    return true;
}

void CLogicFolder::ShowItemMenu(HWND owner, CXNBItem* tile) {
    ItemMenuFacts facts;
    if (!GetItemMenuFacts(tile, &facts)) return;
    TileHold hold(tile);
    const int chosen = TrackContextMenu(kItemMenuName, owner, [&facts](int id) {
        return DecideItemMenuRow(MenuHost::kFolderWindow, id, facts);
    });
    RunItemCommand(chosen, tile);
}

void CLogicFolder::ShowBlankMenu(HWND owner) {
    if (!m_window) return;
    BlankMenuFacts facts;
    facts.editMode = m_window->IsEditMode() != FALSE;
    const int chosen = TrackContextMenu(kBlankMenuName, owner, [&facts](int id) {
        return DecideBlankMenuRow(MenuHost::kFolderWindow, id, facts);
    });
    RunBlankCommand(chosen);
}

void CLogicFolder::OpenItemLocation(CXNBItem* tile) {
    IAppItem* child = GetChildOfTile(tile);
    if (!child) return;
    OpenLocationOf(child);
    child->Release();
}

std::wstring CLogicFolder::CreateDesktopShortcut(CXNBItem* tile) {
    IAppItem* child = GetChildOfTile(tile);
    if (!child) return std::wstring();
    const std::wstring written = CreateDesktopShortcutOf(child);
    child->Release();
    return written;
}
