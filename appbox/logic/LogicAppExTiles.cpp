// The page's tiles: rebuild, add, refresh, delete, move, the add tile and
// folder tiles.
#include <vector>

#include "box/XAppBox.h"
#include "box/XNBBox.h"
#include "controls/XProgressCtrl.h"
#include "draw/ZenpaImage.h"
#include "logic/LogicAppEx.h"
#include "notify/GeneralNotify.h"
#include "options/Options.h"
#include "tile/XNBItem.h"

namespace {

const wchar_t kAddIcon[] = L"\\AppBox\\iconAdd.png";
const wchar_t kAddTitle[] = L"添加";

// The item of the id with a reference, or null.
IAppItem* GetItemOf(IAppManager* manager, DWORD id) {
    // The caller owns the reference and must release it. A null manager and a failed lookup both
    // give null, so callers test just the result.
    IAppItem* item = nullptr;
    if (!manager || !manager->GetItem(id, &item)) return nullptr;
    return item;
}

// Uses up the caller's reference to the image, so the caller must not touch the image afterwards.
// A null image still reaches the tile; just the release is skipped.
void SetIconOf(CXNBItem* tile, CZenpaImage* image) {
    tile->SetIcon(image);
    if (image) image->Release();
}

}  // namespace

// The caller gets the tile with one reference and releases it once the page has taken the tile.
// The id is stored as an int and cast back to DWORD when read, which keeps its bits.
CXNBItem* CLogicAppEx::NewTile(DWORD id) {
    CXNBItem* tile = new CXNBItem;
    tile->AddRef();
    tile->CreateParts();
    tile->SetData(static_cast<int>(id));
    return tile;
}

// Without a page the badge is hidden.
void CLogicAppEx::ShowBadgePerEditMode(CXNBItem* tile) {
    tile->ShowBadge(m_page ? m_page->IsEditMode() : FALSE);
}

void CLogicAppEx::ShowPageOf(DWORD id) {
    if (CXNBBox* box = Box()) box->SetPage(box->PageOfData(static_cast<int>(id)));
}

// Drops all tiles and builds them again in the manager's order, without saving.
void CLogicAppEx::RebuildPage() {
    if (!Ready()) return;
    ClearIconCache();
    CXNBBox* box = Box();
    if (box) box->RemoveAllItems();
    const int count = m_manager->GetCount();
    if (count > 0) {
        // The ids are copied first because AddTile removes an id it cannot resolve from the
        // manager, which would shift the positions under a walk by index.
        std::vector<DWORD> ids(static_cast<size_t>(count));
        const int n = m_manager->GetIds(ids.data(), count);
        // The second bound keeps the reads inside the buffer should GetIds report more ids than
        // were asked for.
        for (int i = 0; i < n && i < count; ++i) AddTile(ids[static_cast<size_t>(i)], -1, FALSE);
    }
    // Comes after the items so that the add tile ends up last.
    if (GetAddButtonSwitch()) AddSpecTile(kAddTileItemId);
}

// Expects the item to be in the manager already: its count, which sets the last position, includes
// the new one. An index of -1 means the last place.
void CLogicAppEx::AddTile(DWORD id, int index, BOOL save) {
    if (!Ready()) return;
    IAppItem* item = GetItemOf(m_manager, id);
    if (!item) {
        // An id the manager cannot resolve is dropped from it.
        m_manager->RemoveItem(id);
        return;
    }
    // The cached icon has to go before GetItemIcon is asked below, or an older picture could come
    // back.
    EraseIconCache(id, FALSE);
    CXNBItem* tile = NewTile(id);
    const wchar_t* name = item->GetName();
    tile->SetTitle(name ? name : L"");
    SetIconOf(tile, GetItemIcon(item, 48, TRUE));
    // The name pointer came from the item, so the title is set before this release.
    item->Release();
    // Must follow SetIconOf: for a folder FillTile replaces the icon just set with the folder
    // picture and adds the mini icons.
    FillTile(tile, id);
    ShowBadgePerEditMode(tile);

    // The add tile is always last, so a new tile goes just before it.
    const unsigned last = static_cast<unsigned>(m_manager->GetCount() - 1);
    int position = static_cast<int>(last);
    // As unsigned, a negative index becomes huge and fails the test like one past the end. With 5
    // items last is 4: index 2 is kept, while 7 gives 4.
    if (index != -1 && static_cast<unsigned>(index) <= last) position = index;
    m_page->InsertItem(tile, position);
    tile->Release();
    if (save) m_manager->Save();
}

// Updates the existing tile in place and does nothing if the page has none for the id. It does not
// call FillTile; a folder's mini icons are renewed by RefreshFolderTile.
void CLogicAppEx::RefreshTile(DWORD id) {
    if (!Ready()) return;
    CXNBBox* box = Box();
    CXNBItem* tile = box ? box->FindItemByData(static_cast<int>(id)) : nullptr;
    if (!tile) return;
    IAppItem* item = GetItemOf(m_manager, id);
    if (!item) return;
    EraseIconCache(id, FALSE);
    tile->SetEnabled(TRUE);
    if (CXProgressCtrl* bar = tile->GetProgressBar())
        if (!tile->IsAddTile()) bar->SetVisible(FALSE);
    const wchar_t* name = item->GetName();
    tile->SetTitle(name ? name : L"");
    ShowBadgePerEditMode(tile);
    SetIconOf(tile, GetItemIcon(item, 48, TRUE));
    item->Release();
}

// With keep set just the tile goes and the item stays in the manager; DropOnTile uses this for
// items that moved into a folder. The notification is sent either way.
void CLogicAppEx::DeleteTile(DWORD id, BOOL save, BOOL keep) {
    if (!Ready()) return;
    if (!keep) {
        EraseIconCache(id, FALSE);
        m_manager->RemoveItem(id);
    }
    if (CXNBBox* box = Box()) box->RemoveItemByData(static_cast<int>(id));
    if (save) m_manager->Save();
    FireGeneralNotify(L"OnLoadRecommend", 0);
}

void CLogicAppEx::MoveItemTo(int index, DWORD id, BOOL save) {
    if (!Ready()) return;
    CXNBBox* box = Box();
    CXNBItem* tile = box ? box->FindItemByData(static_cast<int>(id)) : nullptr;
    // The manager moves first and the box follows only if it agreed, so the two orders stay the
    // same.
    if (tile && m_manager->MoveItem(id, index)) {
        const int page = box->PageOfIndex(index);
        box->MoveItem(tile, index);
        m_page->SetPage(page);
    }
    // Saves even when nothing moved. DropOnTile relies on this to write its new folder.
    if (save) m_manager->Save();
}

// Accepts the add tile's id alone and does nothing when the box already holds that tile, so
// repeated calls add no second one.
void CLogicAppEx::AddSpecTile(DWORD id) {
    if (!m_page || id != kAddTileItemId) return;
    CXNBBox* box = Box();
    if (!box || box->FindItemByData(static_cast<int>(kAddTileItemId))) return;
    CXNBItem* tile = NewTile(kAddTileItemId);
    CZenpaImage* icon = new CZenpaImage;
    // This is the reference that SetIconOf releases.
    icon->AddRef();
    icon->LoadFile(kAddIcon);
    icon->SetCutRect(0, 0, 48, 48);
    SetIconOf(tile, icon);
    tile->SetTitle(kAddTitle);
    tile->SetAddTile(true);
    // Dragging could take the tile from the last place, which AddTile counts on.
    tile->SetEnableDrag(FALSE);
    m_page->AddItem(tile);
    tile->Release();
}

// For a folder whose contents changed: reads the title again and lets FillTile rebuild the mini
// icons. FillTile looks the item up itself, so the reference here can go before that call.
void CLogicAppEx::RefreshFolderTile(DWORD folderId) {
    if (!Ready()) return;
    CXNBBox* box = Box();
    CXNBItem* tile = box ? box->FindItemByData(static_cast<int>(folderId)) : nullptr;
    if (!tile) return;
    IAppItem* item = GetItemOf(m_manager, folderId);
    if (!item) return;
    const wchar_t* name = item->GetName();
    tile->SetTitle(name ? name : L"");
    item->Release();
    FillTile(tile, folderId);
    ShowBadgePerEditMode(tile);
    tile->RequestRelayout();
}

// Gives the tile its own 48-pixel icon again and inserts it on the box's current page. If there is
// no such page, the looks are renewed but the tile is not inserted.
void CLogicAppEx::OnRemoveOut(CXNBItem* tile) {
    if (!m_page || !tile) return;
    IAppItem* item = GetItemOf(m_manager, static_cast<DWORD>(tile->GetData()));
    if (!item) return;
    SetIconOf(tile, GetItemIcon(item, 48, TRUE));
    item->Release();
    FillTile(tile, static_cast<DWORD>(tile->GetData()));
    CXNBBox* box = Box();
    CXNBPage* page = box ? box->GetPage(box->GetCurrentPage()) : nullptr;
    if (!page) return;
    m_page->InsertItem(tile, box->CountBefore(page, 0));
    tile->OnDragMove();
    tile->ResetState();
}
