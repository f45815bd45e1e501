// CLogicFolder: the folder window's logic. It fills the window with the
// folder's children, starts them, reorders, renames and deletes them, moves
// them back to the app page and renames the folder; its menus and their
// commands are the folder window's half of the item and blank menus. A
// deletion asked for inside a tile's event chain or a message box's loop
// runs later through its message sink (1624, wParam the item id).
#pragma once
#include <windows.h>

#include <string>

#include "logic/LogicApp.h"
#include "menus/MenuRowRules.h"
#include "notify/MessageCallbackSink.h"

class CFolderWnd;
class CXNBItem;
class IAppFolder;
class IAppItem;
struct DragDropRecord;

class CLogicFolder : public CLogicApp {
public:
    enum Message : UINT { kDeleteRequestMessage = 1624 };

    explicit CLogicFolder(CFolderWnd* window);
    ~CLogicFolder();

    // The window shows the folder's children (none when the id is no
    // folder), its name and a page of at most three rows.
    void LoadFolder(DWORD folderId);
    void AddChildTile(DWORD folderId, IAppItem* child);
    void RunItem(CXNBItem* tile);
    // The tile goes back to the app page's current page; the last one out
    // closes the window and the empty folder goes.
    void MoveOut(CXNBItem* tile);
    void MoveInFolder(DWORD id, int index, BOOL save);
    void OnItemReordered(const DragDropRecord* record);
    void DeleteChild(DWORD id);
    // Posts the deletion to the sink (a tile's badge, the run question).
    void RequestDelete(DWORD id);
    void CommitRename(CXNBItem* tile);
    void CommitRenameText(CXNBItem* tile, const std::wstring& newText);
    void CommitFolderRename(DWORD folderId);
    void CommitFolderRenameText(DWORD folderId, const std::wstring& newText);
    // Fires "OnChangeEdit" with the window's edit mode.
    void ToggleEdit();

    // The context menus (the skin's "XNBItemMenu" and "XNBBlankMenu", rows
    // by the folder window's rules) over the owner window at the cursor;
    // the chosen command runs once the menu has closed. The item menu needs
    // the child found through its holding folder.
    void ShowItemMenu(HWND owner, CXNBItem* tile);
    void ShowBlankMenu(HWND owner);
    // The facts the item menu's rules read for the tile; false when its
    // child cannot be had.
    bool GetItemMenuFacts(CXNBItem* tile, ItemMenuFacts* facts);
    // The commands by menu id (menus/MenuCommands.h); other ids do nothing.
    void RunItemCommand(int command, CXNBItem* tile);
    void RunBlankCommand(int command);
    void CmdRun(CXNBItem* tile);
    void OpenItemLocation(CXNBItem* tile);
    void MoveItemFirst(CXNBItem* tile);
    void MoveItemLast(CXNBItem* tile);
    void RenameItem(CXNBItem* tile);
    // The file written, or "".
    std::wstring CreateDesktopShortcut(CXNBItem* tile);
    void DoItemAction(CXNBItem* tile);
    // Posted to the sink as 1624: the tile is still in its right click.
    void DeleteItem(CXNBItem* tile);
    void CmdMoveOut(CXNBItem* tile);

    int OnDeleteRequest(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND GetSinkHwnd() const { return m_sink.GetHwnd(); }

    // The folder of the id with its IAppFolder (a reference each), or false.
    bool GetFolder(DWORD folderId, IAppItem** item, IAppFolder** folder);
    // The tile's item found through its holding folder (a reference), or
    // null.
    IAppItem* GetChildOfTile(CXNBItem* tile);

private:
    bool Ready() const { return m_window && m_manager; }
    HWND WindowHandle() const;

    CFolderWnd* m_window;
    CMessageCallbackSink<CLogicFolder> m_sink;
};
