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
#include "notify/MessageCallbackSink.h"

class CFolderWnd;
class CXNBItem;
class IAppFolder;
class IAppItem;
struct DragDropRecord;

class CLogicFolder : public CLogicApp {
public:
    enum Message : UINT { kDeleteRequestMessage = 1624 };
    // Item menu commands.
    enum Command : int {
        kCmdRun = 10001,
        kCmdOpenLocation = 10002,
        kCmdMoveFirst = 10003,
        kCmdMoveLast = 10004,
        kCmdRename = 10005,
        kCmdDesktopShortcut = 10006,
        kCmdItemAction = 10007,
        kCmdDelete = 10008,
        kCmdMoveOut = 10009,
        kCmdEditMode = 10011,
    };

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

    // The menus over the owner window, and their commands.
    void ShowItemMenu(HWND owner, CXNBItem* tile);
    void ShowBlankMenu(HWND owner);
    void RunItemCommand(int command, CXNBItem* tile);
    void RunBlankCommand(int command);
    void CmdRun(CXNBItem* tile);
    void OpenItemLocation(CXNBItem* tile);
    void MoveItemFirst(CXNBItem* tile);
    void MoveItemLast(CXNBItem* tile);
    void RenameItem(CXNBItem* tile);
    void CreateDesktopShortcut(CXNBItem* tile);
    void DoItemAction(CXNBItem* tile);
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
