// The page's item and blank menus and their commands.
#include "box/XAppBox.h"
#include "box/XNBBox.h"
#include "logic/LogicAppEx.h"
#include "menus/ContextMenu.h"
#include "menus/MenuCommands.h"
#include "notify/GeneralNotify.h"
#include "tile/XNBItem.h"

namespace {

DWORD DataOf(CXNBItem* tile) {
    return static_cast<DWORD>(tile->GetData());
}

// Keeps a tile alive for a scope: the menu's loop runs the program's other
// messages, which may take the tile off the page meanwhile.
class TileHold {
public:
    // The tile must not be null, since the reference is taken unchecked; ShowItemMenu gets here
    // only after GetItemMenuFacts has refused a null tile.
    explicit TileHold(CXNBItem* tile) : m_tile(tile) { m_tile->AddRef(); }
    ~TileHold() { m_tile->Release(); }
    // A copy would release the one reference twice.
    TileHold(const TileHold&) = delete;
    TileHold& operator=(const TileHold&) = delete;

private:
    CXNBItem* m_tile;
};

}  // namespace

// Gathers what the row rules need. On false the facts are left untouched and ShowItemMenu opens no
// menu; this happens when the page is not ready or the manager has no item for the tile's id.
bool CLogicAppEx::GetItemMenuFacts(CXNBItem* tile, ItemMenuFacts* facts) {
    if (!Ready() || !tile || !facts) return false;
    IAppItem* item = nullptr;
    if (!m_manager->GetItem(DataOf(tile), &item) || !item) return false;
    *facts = ReadItemMenuFacts(item);
    // The facts are plain values, so the item is not needed beyond this point.
    item->Release();
    CXNBBox* box = Box();
    facts->index = box ? box->IndexOf(tile) : -1;
    // The add tile is no item: the last place a move reaches is before it.
    facts->lastIndex = m_manager->GetCount() - 1;
    facts->editMode = m_page->IsEditMode() != FALSE;
    return true;
}

// A page that is not there counts as not being in edit mode.
BlankMenuFacts CLogicAppEx::GetBlankMenuFacts() const {
    BlankMenuFacts facts;
    facts.editMode = m_page && m_page->IsEditMode();
    return facts;
}

// The facts are a snapshot taken before the menu opens. The rule may hold them by reference
// because TrackContextMenu returns while they are still in scope.
void CLogicAppEx::ShowItemMenu(HWND owner, CXNBItem* tile) {
    ItemMenuFacts facts;
    if (!GetItemMenuFacts(tile, &facts)) return;
    // Has to outlive the menu and the command after it: RunItemMenuCommand still reads the tile.
    TileHold hold(tile);
    const int chosen = TrackContextMenu(kItemMenuName, owner, [&facts](int id) {
        return DecideItemMenuRow(MenuHost::kPage, id, facts);
    });
    RunItemMenuCommand(chosen, tile);
}

// Needs the page but not the manager, and there is no tile to keep alive.
void CLogicAppEx::ShowBlankMenu(HWND owner) {
    if (!m_page) return;
    const BlankMenuFacts facts = GetBlankMenuFacts();
    const int chosen = TrackContextMenu(kBlankMenuName, owner, [&facts](int id) {
        return DecideBlankMenuRow(MenuHost::kPage, id, facts);
    });
    RunBlankMenuCommand(chosen);
}

// An id of 0, from a menu closed without a choice, falls to the default and does nothing.
// kItemCmdMoveOut has no case because the page's column of the row table leaves that row out.
void CLogicAppEx::RunItemMenuCommand(int id, CXNBItem* tile) {
    if (!tile) return;
    switch (id) {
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
        default:
            break;
    }
}

// As with the item menu, 0 means no choice and does nothing.
void CLogicAppEx::RunBlankMenuCommand(int id) {
    switch (id) {
        case kBlankCmdEditMode:
            ToggleEdit();
            break;
        case kBlankCmdAddApp:
            RequestAddApp();
            break;
        case kBlankCmdMessageCentre:
            FireGeneralNotify(L"OnMsgCenter", 0);
            break;
        case kBlankCmdImport:
            FireGeneralNotify(L"OnImport", 0);
            break;
        default:
            break;
    }
}

void CLogicAppEx::CmdRun(CXNBItem* tile) {
    RunItem(tile);
}

// The result of OpenLocationOf is dropped, so a refused path or a failed start shows no message.
void CLogicAppEx::OpenItemLocation(CXNBItem* tile) {
    if (!Ready() || !tile) return;
    IAppItem* item = nullptr;
    if (!m_manager->GetItem(DataOf(tile), &item) || !item) return;
    OpenLocationOf(item);
    item->Release();
}

void CLogicAppEx::MoveItemFirst(CXNBItem* tile) {
    if (tile) MoveItemTo(0, DataOf(tile), TRUE);
}

// With 5 items the target index is 4. The add tile is not counted by the manager, so it stays
// behind the moved tile.
void CLogicAppEx::MoveItemLast(CXNBItem* tile) {
    if (tile && m_manager) MoveItemTo(m_manager->GetCount() - 1, DataOf(tile), TRUE);
}

// Only begins the editing. The manager's name and the tile's title change in CommitRename, which
// reads the editor's text.
void CLogicAppEx::RenameItem(CXNBItem* tile) {
    if (CXNBBox* box = Box())
        if (tile) box->BeginRename(tile);
}

// Returns what CreateDesktopShortcutOf gives, or an empty string when the item cannot be resolved.
// The menu command ignores the result.
std::wstring CLogicAppEx::CreateDesktopShortcut(CXNBItem* tile) {
    if (!Ready() || !tile) return std::wstring();
    IAppItem* item = nullptr;
    if (!m_manager->GetItem(DataOf(tile), &item) || !item) return std::wstring();
    const std::wstring written = CreateDesktopShortcutOf(item);
    item->Release();
    return written;
}

void CLogicAppEx::DoItemAction(CXNBItem* tile) {
    if (!Ready() || !tile) return;
    IAppItem* item = nullptr;
    if (!m_manager->GetItem(DataOf(tile), &item) || !item) return;
    item->DoAction();
    item->Release();
}

// The message carries the item's id and not the tile's pointer, so it stays meaningful even if the
// tile is gone when it is handled.
void CLogicAppEx::DeleteItem(CXNBItem* tile) {
    if (!tile) return;
    // The tile is still inside its right click: deleting it there would pull
    // it from under the chain, so the deletion runs from the message loop.
    PostMessageW(m_sink.GetHwnd(), kDeleteRequestMessage, DataOf(tile), 0);
}

// Sends the notification only; the page's edit mode is not changed here.
void CLogicAppEx::ToggleEdit() {
    FireGeneralNotify(L"OnChangeEdit", 0);
}

// Takes the same way as a click on the add tile in RunItem.
void CLogicAppEx::RequestAddApp() {
    FireAddApp();
}
