// CLogicAppEx: the app page's logic. It is the app manager's event handler,
// builds and refreshes the page's tiles from the manager's data, and carries
// out what the user does on the page: start a program, open a folder, add a
// program through the open-file dialog, merge two tiles into a folder,
// reorder, rename and delete. Work that must not run inside a callback or a
// message box's loop goes through its message sink: 1624 delete, 1625
// added, 1627 failed (wParam the item id).
#pragma once
#include <windows.h>

#include <string>

#include "contracts/AppManager.h"
#include "logic/LogicApp.h"
#include "notify/MessageCallbackSink.h"

class CXAppBox;
class CXNBBox;
class CXNBItem;
struct DragDropRecord;
struct TileMergeRecord;

class CLogicAppEx : public IAppMgrEventHandler, public CLogicApp {
public:
    enum Message : UINT {
        kDeleteRequestMessage = 1624,
        kItemAddedMessage = 1625,
        kItemFailedMessage = 1627,
    };

    // The page is the view; the manager is taken and the sink window made.
    explicit CLogicAppEx(CXAppBox* page);
    ~CLogicAppEx();

    // Takes the manager again, registers with it and starts it; the page is
    // filled when the manager calls back.
    void Attach();

    // IAppMgrEventHandler
    int OnDataInited() override;
    int OnDataLoaded() override;
    int OnItemChanged(DWORD id, int index) override;
    int OnItemRemoved(DWORD id) override;
    int OnUpdateApp() override;
    int OnItemProgress(DWORD id, unsigned int percent) override;
    int OnItemFailed(DWORD id, int value) override;

    // Tiles.
    void RebuildPage();
    void AddTile(DWORD id, int index, BOOL save);
    void RefreshTile(DWORD id);
    // keep 1 leaves the item in the manager (it went into a folder).
    void DeleteTile(DWORD id, BOOL save, BOOL keep);
    void MoveItemTo(int index, DWORD id, BOOL save);
    void RefreshFolderTile(DWORD folderId);
    void AddSpecTile(DWORD id);
    void OnRemoveOut(CXNBItem* tile);

    // What the user does.
    void AddCustomApp();
    void RunItem(CXNBItem* tile);
    void OnDropOnTile(const TileMergeRecord* record);
    void DropOnTile(DWORD targetId, DWORD draggedId);
    void OnItemReordered(const DragDropRecord* record);
    void CommitRename(CXNBItem* tile);
    // The rename with the editor's text given.
    void CommitRenameText(CXNBItem* tile, const std::wstring& newText);
    void FireChangeEdit();
    void OnBadgeClicked(CXNBItem* tile);

    // The context menus (the skin's "XNBItemMenu" and "XNBBlankMenu") over
    // the owner window at the cursor; the chosen command runs once the menu
    // has closed. The item menu needs the tile's item.
    void ShowItemMenu(HWND owner, CXNBItem* tile);
    void ShowBlankMenu(HWND owner);
    // The facts the item menu's rules read for the tile; false when the
    // tile's item cannot be had.
    bool GetItemMenuFacts(CXNBItem* tile, ItemMenuFacts* facts);
    BlankMenuFacts GetBlankMenuFacts() const;
    void RunItemMenuCommand(int id, CXNBItem* tile);
    void RunBlankMenuCommand(int id);

    // The item menu's commands.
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
    // The blank menu's commands.
    void ToggleEdit();
    void RequestAddApp();

    // Sink handlers.
    int OnItemAdded(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    int OnDeleteRequest(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    int OnItemFailedMsg(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND GetSinkHwnd() const { return m_sink.GetHwnd(); }
    CXAppBox* GetPage() const { return m_page; }

protected:
    CXNBBox* Box() const;
    HWND HostWindow() const;
    bool Ready() const { return m_page && m_manager; }
    // A tile with its parts, holding one reference for the caller.
    CXNBItem* NewTile(DWORD id);
    void ShowBadgePerEditMode(CXNBItem* tile);
    // Shows the page that holds the id's tile.
    void ShowPageOf(DWORD id);
    int Ask(const wchar_t* text, int flags, const wchar_t* cancelText);

    CMessageCallbackSink<CLogicAppEx> m_sink;
    CXAppBox* m_page;
    // The manager this logic registered with as its handler.
    IAppManager* m_registeredWith = nullptr;
};
