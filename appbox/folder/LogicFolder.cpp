/*
 * Links a folder window's tiles to the app manager's items. A tile carries only ids, its item's
 * and its holding folder's, and GetChildOfTile turns them back into a referenced item when one is
 * needed. LoadFolder empties the window and rebuilds it through AddChildTile. Moves, renames and
 * deletions change the manager's data first and the tile, title or page after it, so a refused
 * change leaves the window as it was. Deletions asked for by RequestDelete take a detour through
 * the sink's message queue and come back in OnDeleteRequest, which calls DeleteChild.
 */
#include "folder/LogicFolder.h"

#include <algorithm>

#include "box/XNBBox.h"
#include "childwnd/XLayerEdit.h"
#include "contracts/AppManager.h"
#include "drag/DragContainer.h"
#include "draw/ZenpaImage.h"
#include "folder/FolderWnd.h"
#include "grid/XNBPage.h"
#include "logic/LogicServices.h"
#include "notify/GeneralNotify.h"
#include "tile/XNBItem.h"

namespace {

const wchar_t kCaption[] = L"Tavrin";
const wchar_t kOkText[] = L"确定";
const wchar_t kCancelText[] = L"取消";
const wchar_t kRunFailed[] =
    L"很抱歉，文件无法运行！原因可能是图标指向的文件不存在或无权限运行等，建议找到原文件直接运行。"
    L"是否删除该图标？";
const int kOkCancel = 1;

// Tile data is an int while item ids are DWORDs. AddChildTile stores the id with the opposite
// cast, so the bits survive: id 0xFFFFFFFF is kept as -1 and read back here as 0xFFFFFFFF.
DWORD DataOf(CXNBItem* tile) {
    return static_cast<DWORD>(tile->GetData());
}

int AsParam(void* pointer) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(pointer));
}

}  // namespace

CLogicFolder::CLogicFolder(CFolderWnd* window) : CLogicApp(window), m_window(window), m_sink(this) {
    // Entered before Create, so the sink has its handler by the time it can receive a message.
    m_sink.m_handlers[kDeleteRequestMessage] = &CLogicFolder::OnDeleteRequest;
    m_sink.Create();
}

CLogicFolder::~CLogicFolder() {
    ClearIconCache();
    // A deletion still queued finds no handler.
    m_sink.m_handlers.clear();
    m_sink.m_owner = nullptr;
}

HWND CLogicFolder::WindowHandle() const {
    return m_window ? m_window->m_hWnd : nullptr;
}

// Both outputs are null whenever this returns false. On true the caller owns two references, one
// on the item and one on its folder interface, and must release both.
bool CLogicFolder::GetFolder(DWORD folderId, IAppItem** item, IAppFolder** folder) {
    *item = nullptr;
    *folder = nullptr;
    if (!m_manager) return false;
    IAppItem* found = nullptr;
    if (!m_manager->GetItem(folderId, &found) || !found) return false;
    IAppFolder* children = nullptr;
    // An item of another kind, or one without the folder interface, ends here, and the reference
    // GetItem gave is returned before leaving.
    if (found->GetKind() != kAppItemKindFolder ||
        !found->QueryInterface(IID_IAppFolder, reinterpret_cast<void**>(&children)) || !children) {
        found->Release();
        return false;
    }
    *item = found;
    *folder = children;
    return true;
}

// Goes through the holding folder instead of asking the manager for the id directly, so an item
// that is no longer in that folder is not found. The caller releases the result.
IAppItem* CLogicFolder::GetChildOfTile(CXNBItem* tile) {
    if (!tile || !m_manager) return nullptr;
    IAppItem* folderItem = nullptr;
    IAppFolder* folder = nullptr;
    if (!GetFolder(static_cast<DWORD>(tile->GetHoldingFolderId()), &folderItem, &folder))
        return nullptr;
    IAppItem* child = nullptr;
    if (!folder->GetChildById(DataOf(tile), &child)) child = nullptr;
    folder->Release();
    folderItem->Release();
    return child;
}

// Clears first and looks the folder up second: an id that is no folder leaves an empty grid, while
// the window keeps its former height and title.
void CLogicFolder::LoadFolder(DWORD folderId) {
    if (!m_window) return;
    ClearIconCache();
    if (CXNBPage* page = m_window->GetPage()) page->RemoveAllFrames();
    IAppItem* item = nullptr;
    IAppFolder* folder = nullptr;
    if (!GetFolder(folderId, &item, &folder)) return;
    const int n = folder->GetCount();
    for (int i = 0; i < n; ++i) {
        IAppItem* child = nullptr;
        // A child that cannot be had is skipped and the rest still load. The reference is needed
        // only while the tile is built, since the tile keeps the id and not the item.
        if (!folder->GetChildAt(i, &child) || !child) continue;
        AddChildTile(folderId, child);
        child->Release();
    }
    // More than three rows scroll.
    const int rows = std::min((std::max(n, 0) + 2) / CFolderWnd::kColumns,
                              static_cast<int>(CFolderWnd::kMaxVisibleRows));
    m_window->SetPageHeight(rows * CFolderWnd::kRowHeight + CFolderWnd::kPageEdges);
    const wchar_t* name = item->GetName();
    m_window->SetTitle(name ? name : L"");
    folder->Release();
    item->Release();
}

// Builds a tile from the child's id, name and icon. The ids have to be set for GetChildOfTile to
// work on it later.
void CLogicFolder::AddChildTile(DWORD folderId, IAppItem* child) {
    if (!Ready() || !child) return;
    const DWORD id = child->GetId();
    // Dropped before GetItemIcon runs below, so an icon cached earlier under this id is not taken
    // for the new tile.
    EraseIconCache(id, FALSE);
    CXNBItem* tile = new CXNBItem;
    tile->AddRef();
    tile->CreateParts();
    tile->SetData(static_cast<int>(id));
    tile->SetInFolderWindow(true);
    tile->SetHoldingFolderId(static_cast<int>(folderId));
    const wchar_t* name = child->GetName();
    tile->SetTitle(name ? name : L"");
    CZenpaImage* icon = GetItemIcon(child, 48, TRUE);
    tile->SetIcon(icon);
    if (icon) icon->Release();
    FillTile(tile, id);
    tile->ShowBadge(m_window->IsEditMode());
    m_window->ApplyTileLook(tile);
    // Gives up the reference taken right after creation; from here the tile lives only by the
    // references others hold.
    tile->Release();
}

void CLogicFolder::RunItem(CXNBItem* tile) {
    if (!Ready() || !tile) return;
    // Read before anything runs: the message box below has its own message loop, and the tile may
    // be gone when it returns. Only the id is used after that.
    const DWORD id = DataOf(tile);
    // The add tile stands for no item in the folder, so it is handled before the child lookup,
    // which would find nothing to start.
    if (id == kAddTileItemId) {
        FireAddApp();
        return;
    }
    IAppItem* child = GetChildOfTile(tile);
    if (!child) return;
    const BOOL started = child->Run();
    child->Release();
    if (started) {
        FireGeneralNotify(L"OnAllHide", 0);
        return;
    }
    // The deletion leaves the box's loop and the tile's click first.
    if (GetAppLogicServices().messageBox(kRunFailed, kOkCancel, kCaption, kOkText, kCancelText,
                                         WindowHandle()) == 1)
        RequestDelete(id);
}

// Takes the item out of the folder's data, then the tile out of the window, then announces the
// tile with "OnRemoveOut". The order matters: if the manager refuses the removal, the tile still
// has its folder id and its place on the page.
void CLogicFolder::MoveOut(CXNBItem* tile) {
    if (!Ready() || !tile) return;
    IAppFolderManager* folders = nullptr;
    if (!m_manager->QueryInterface(IID_IAppFolderManager, reinterpret_cast<void**>(&folders)) ||
        !folders)
        return;
    // Held until the end, because RemoveFrame may give up the page's reference before the
    // notification passes the tile on.
    tile->AddRef();
    const DWORD folderId = static_cast<DWORD>(tile->GetHoldingFolderId());
    const DWORD id = DataOf(tile);
    const BOOL removed = folders->RemoveFromFolder(folderId, id);
    folders->Release();
    CXNBPage* page = m_window->GetPage();
    if (!removed) {
        // It stays in the folder; a tile the closing window let go of is not
        // left floating under the cursor.
        if (tile->IsDragging() && (!page || page->IndexOfFrame(tile) < 0)) tile->SetDragging(0);
        tile->Release();
        return;
    }

    FireGeneralNotify(L"OnUpdateIcon", static_cast<int>(folderId));
    // From here GetChildOfTile no longer looks in the old folder. That folder's id was copied
    // above and serves the notifications and the check for emptiness.
    tile->SetHoldingFolderId(-1);
    tile->SetInFolderWindow(false);
    // A dragged tile goes on being dragged on the app page.
    const bool dragging = tile->IsDragging() != 0;
    // Covers both the removal from this page and the "OnRemoveOut" call, and is taken back only
    // after both.
    if (dragging) tile->SetKeepDragOnMove(true);
    if (page && page->IndexOfFrame(tile) >= 0) {
        page->RemoveFrame(tile);
        page->RequestRelayout();
    }
    EraseIconCache(id, TRUE);
    FireGeneralNotify(L"OnRemoveOut", AsParam(tile));
    if (dragging) tile->SetKeepDragOnMove(false);

    IAppItem* item = nullptr;
    IAppFolder* folder = nullptr;
    // Looked up again after the notification, so a folder that went away meanwhile is passed over.
    if (GetFolder(folderId, &item, &folder)) {
        const bool empty = folder->GetCount() == 0;
        folder->Release();
        item->Release();
        // The window is hidden before "OnDeleteApp" goes out for its folder. With two children,
        // the first move leaves a count of 1 and nothing happens here; the second leaves 0.
        if (empty) {
            m_window->AnimateHide();
            FireGeneralNotify(L"OnDeleteApp", static_cast<int>(folderId));
        }
    }

    // The manager put the item beside its folder; the page shows it first
    // on the current page. A dragged tile takes its place through its drop;
    // any other takes it now, or it would jump back at the next start.
    if (!tile->IsDragging()) {
        // A tile whose owner is not such a box, or that the box does not list, gives -1 and the
        // manager's order stays untouched.
        CXNBBox* box = dynamic_cast<CXNBBox*>(tile->GetOwnerBox());
        const int index = box ? box->IndexOf(tile) : -1;
        if (index >= 0) m_manager->MoveItem(id, index);
    }
    tile->Release();
}

// Moves the child in the folder's data and, only if that succeeds, its tile on the page, so both
// keep the same order. The tile is found by id and supplies the folder's id.
void CLogicFolder::MoveInFolder(DWORD id, int index, BOOL save) {
    if (!Ready()) return;
    CXNBItem* tile = m_window->FindTileById(id);
    if (!tile) return;
    IAppItem* item = nullptr;
    IAppFolder* folder = nullptr;
    if (!GetFolder(static_cast<DWORD>(tile->GetHoldingFolderId()), &item, &folder)) return;
    if (folder->MoveChild(id, index)) {
        if (CXNBPage* page = m_window->GetPage()) {
            // The index is the same one MoveChild took: with children A, B, C, moving C to 0 gives
            // C, A, B in both places.
            page->MoveFrameTo(tile, index);
            page->Layout();
        }
    }
    folder->Release();
    item->Release();
    if (save) m_manager->Save();
}

// The page has already put the tile at newIndex by the time it reports a drop; this brings the
// folder's own order into line.
void CLogicFolder::OnItemReordered(const DragDropRecord* record) {
    if (!record || !record->item) return;
    // Saved when the window closes.
    MoveInFolder(static_cast<DWORD>(record->item->GetData()), record->newIndex, FALSE);
}

// Works from the id alone, so it also runs when the tile has left the window since the request:
// the item is still removed and saved, and only the page step is skipped.
void CLogicFolder::DeleteChild(DWORD id) {
    if (!Ready()) return;
    EraseIconCache(id, FALSE);
    m_manager->RemoveItem(id);
    if (CXNBItem* tile = m_window->FindTileById(id)) {
        CXNBPage* page = m_window->GetPage();
        page->RemoveFrame(tile);
        page->RequestRelayout();
    }
    m_manager->Save();
    // An emptied folder stays; its tile's badge on the page deletes it.
    FireGeneralNotify(L"OnLoadRecommend", 0);
}

// Returns before anything is deleted. The message carries the id and no tile pointer, so the tile
// need not outlive the wait.
void CLogicFolder::RequestDelete(DWORD id) {
    PostMessageW(m_sink.GetHwnd(), kDeleteRequestMessage, id, 0);
}

int CLogicFolder::OnDeleteRequest(HWND, UINT, WPARAM wParam, LPARAM) {
    DeleteChild(static_cast<DWORD>(wParam));
    return 0;
}

// The text comes from the editor attached to the tile, so this has to run before the editor is
// taken off it.
void CLogicFolder::CommitRename(CXNBItem* tile) {
    if (!tile) return;
    CommitRenameText(tile, tile->GetEditorText());
}

void CLogicFolder::CommitRenameText(CXNBItem* tile, const std::wstring& newText) {
    if (!tile || !m_manager) return;
    // An empty or unchanged text ends the rename without touching the item or saving.
    if (newText.empty() || newText == tile->GetTitle()) return;
    // A child that left the folder meanwhile keeps its title.
    IAppItem* child = GetChildOfTile(tile);
    if (!child) return;
    child->SetName(newText.c_str());
    child->Release();
    tile->SetTitle(newText);
    m_manager->Save();
}

// Without an edit control the text is empty, which CommitFolderRenameText treats as no change.
void CLogicFolder::CommitFolderRename(DWORD folderId) {
    if (!m_window) return;
    CXLayerEdit* editor = m_window->GetRenameEdit();
    CommitFolderRenameText(folderId, editor ? editor->GetText() : std::wstring());
}

// Compares with the title on display, then renames the item, and only after that the window, so
// the title never shows a name the item was not given.
void CLogicFolder::CommitFolderRenameText(DWORD folderId, const std::wstring& newText) {
    if (!Ready()) return;
    if (newText.empty() || newText == m_window->GetTitle()) return;
    // A folder that went meanwhile keeps the title as it was.
    IAppItem* item = nullptr;
    if (!m_manager->GetItem(folderId, &item) || !item) return;
    item->SetName(newText.c_str());
    item->Release();
    m_window->SetTitle(newText);
    m_manager->Save();
}

// Reports the mode as it stands and does not set it here; without a window it reports 0.
void CLogicFolder::ToggleEdit() {
    FireGeneralNotify(L"OnChangeEdit", m_window ? m_window->IsEditMode() : 0);
}
