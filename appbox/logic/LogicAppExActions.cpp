// What the user does on the page: add a program, start one or open a
// folder, merge, reorder, rename, edit mode and the badge.
#include "box/XAppBox.h"
#include "box/XNBBox.h"
#include "drag/DragContainer.h"
#include "grid/XNBPage.h"
#include "logic/AddProgramDialog.h"
#include "logic/LogicAppEx.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "tile/XNBItem.h"

namespace {

const wchar_t kNewFolderName[] = L"新建文件夹";
const wchar_t kAlreadyListed[] = L"您添加的文件已存在，查看当前Tavrin面板即可找到！";
const wchar_t kAddFailed[] = L"添加失败！图标指向的文件不存在。";
const wchar_t kRunFailed[] =
    L"很抱歉，文件无法运行！原因可能是图标指向的文件不存在或无权限运行等，建议找到原文件直接运行。"
    L"是否删除该图标？";
const wchar_t kCancelText[] = L"取消";

// Flag words of the message box.
const int kOkOnly = 0;
const int kOkCancel = 1;
const int kWithIcons = 0x10;

// Keeps the file-dialog flag set for a scope, whatever way it ends.
class FileDialogOpen {
public:
    FileDialogOpen() { GetFileDialogOpenFlag() = 1; }
    ~FileDialogOpen() { GetFileDialogOpenFlag() = 0; }
    FileDialogOpen(const FileDialogOpen&) = delete;
    FileDialogOpen& operator=(const FileDialogOpen&) = delete;
};

DWORD DataOf(CXNBItem* tile) {
    return static_cast<DWORD>(tile->GetData());
}

}  // namespace

void CLogicAppEx::AddCustomApp() {
    if (!Ready()) return;
    // While it is set the panels do not hide on focus loss.
    FileDialogOpen open;
    const std::wstring path = AskForProgramFile(GetActiveWindow());
    if (path.empty()) return;
    DWORD newId = 0;
    BOOL exists = FALSE;
    int existingIndex = -1;
    if (m_manager->AddFile(path.c_str(), 0, 0, &newId, &exists, &existingIndex)) {
        if (newId) PostMessageW(m_sink.GetHwnd(), kItemAddedMessage, newId, 0);
        return;
    }
    if (exists) {
        CXNBBox* box = Box();
        const int page = box ? box->PageOfIndex(existingIndex) : -1;
        if (box) box->SetPage(page);
        Ask(kAlreadyListed, kWithIcons, L"");
    } else {
        Ask(kAddFailed, kWithIcons, L"");
    }
}

void CLogicAppEx::RunItem(CXNBItem* tile) {
    if (!Ready() || !tile) return;
    const DWORD id = DataOf(tile);
    if (id == kAddTileItemId) {
        // The panel answers "OnAddApp" with "OnAddCustomApp", which comes
        // back here as AddCustomApp.
        FireAddApp();
        return;
    }
    IAppItem* item = nullptr;
    if (!m_manager->GetItem(id, &item) || !item) return;
    if (item->GetKind() == kAppItemKindFolder) {
        item->Release();
        const RECT r = tile->GetScreenRect();
        ShowFolderWnd(id, m_page->IsEditMode(), r.left + 40, r.top + 45);
        return;
    }
    const BOOL started = item->Run();
    item->Release();
    if (started) {
        FireGeneralNotify(L"OnAllHide", 0);
        return;
    }
    // The deletion leaves the box's loop and the tile's click first.
    if (Ask(kRunFailed, kOkCancel, kCancelText) == 1)
        PostMessageW(m_sink.GetHwnd(), kDeleteRequestMessage, id, 0);
}

void CLogicAppEx::OnDropOnTile(const TileMergeRecord* record) {
    if (!m_page || !record || !record->target || !record->dragged) return;
    DropOnTile(DataOf(record->target), DataOf(record->dragged));
}

void CLogicAppEx::DropOnTile(DWORD targetId, DWORD draggedId) {
    if (!Ready()) return;
    IAppItem* target = nullptr;
    IAppItem* dragged = nullptr;
    if (!m_manager->GetItem(targetId, &target) || !target) return;
    if (!m_manager->GetItem(draggedId, &dragged) || !dragged) {
        target->Release();
        return;
    }
    const bool targetIsFolder = target->GetKind() == kAppItemKindFolder;
    target->Release();
    dragged->Release();
    IAppFolderManager* folders = nullptr;
    if (!m_manager->QueryInterface(IID_IAppFolderManager, reinterpret_cast<void**>(&folders)) ||
        !folders)
        return;

    if (targetIsFolder) {
        folders->AddToFolder(targetId, draggedId);
        RefreshFolderTile(targetId);
        DeleteTile(draggedId, FALSE, TRUE);
        folders->Release();
        return;
    }

    // The new folder takes the target's place and receives the target, then
    // the dragged item.
    const DWORD folderId = folders->CreateFolder(kNewFolderName);
    folders->AddToFolder(folderId, targetId);
    folders->AddToFolder(folderId, draggedId);
    folders->Release();
    CXNBItem* tile = NewTile(folderId);
    tile->SetFolder(true);
    tile->SetTitle(kNewFolderName);
    FillTile(tile, folderId);
    ShowBadgePerEditMode(tile);
    CXNBBox* box = Box();
    const int position = box ? box->IndexOfData(static_cast<int>(targetId)) : -1;
    m_page->InsertItem(tile, position);
    tile->Release();
    DeleteTile(targetId, FALSE, TRUE);
    DeleteTile(draggedId, FALSE, TRUE);
    // Both items left the manager's top level before the folder is moved:
    // its index there is the one it has on the page now, one less than the
    // target's when the dragged tile came from before it.
    MoveItemTo(box ? box->IndexOfData(static_cast<int>(folderId)) : -1, folderId, TRUE);
}

void CLogicAppEx::OnItemReordered(const DragDropRecord* record) {
    if (!record || !record->item || !m_manager) return;
    // Saved when the panel hides.
    m_manager->MoveItem(static_cast<DWORD>(record->item->GetData()), record->newIndex);
}

void CLogicAppEx::CommitRename(CXNBItem* tile) {
    if (!tile) return;
    CommitRenameText(tile, tile->GetEditorText());
}

void CLogicAppEx::CommitRenameText(CXNBItem* tile, const std::wstring& newText) {
    if (!tile || !m_manager) return;
    if (newText.empty() || newText == tile->GetTitle()) return;
    IAppItem* item = nullptr;
    // An item that vanished meanwhile keeps its title.
    if (!m_manager->GetItem(DataOf(tile), &item) || !item) return;
    item->SetName(newText.c_str());
    item->Release();
    tile->SetTitle(newText);
    m_manager->Save();
}

void CLogicAppEx::FireChangeEdit() {
    FireGeneralNotify(L"OnChangeEdit", 0);
}

void CLogicAppEx::OnBadgeClicked(CXNBItem* tile) {
    if (!tile) return;
    // Deleting the tile inside its own badge's event chain would pull it
    // from under the chain: the deletion runs from the message loop.
    PostMessageW(m_sink.GetHwnd(), kDeleteRequestMessage, DataOf(tile), 0);
}
