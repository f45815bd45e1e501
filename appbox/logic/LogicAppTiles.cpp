// The looks the base gives a tile: the add tile and folder tiles.
#include <algorithm>

#include "contracts/AppManager.h"
#include "draw/ZenpaImage.h"
#include "logic/LogicApp.h"
#include "tile/XNBItem.h"

namespace {

const wchar_t kAddIcon[] = L"\\AppBox\\iconAdd.png";
const wchar_t kFolderIcon[] = L"\\AppBox\\iconFolder.png";

}  // namespace

// Sets only the special looks. An ordinary item passes through unchanged, so its title and icon
// must come from the caller, and a folder's title does too.
void CLogicApp::FillTile(CXNBItem* tile, DWORD id) {
    if (!tile || !m_manager) return;
    if (id == kAddTileItemId) {
        CZenpaImage* icon = new CZenpaImage;
        icon->AddRef();
        icon->LoadFile(kAddIcon);
        icon->SetCutRect(0, 0, 48, 48);
        tile->SetIcon(icon);
        icon->Release();
        tile->SetAddTile(true);
        tile->SetEnableDrag(FALSE);
    }
    // Fails quietly for the add tile.
    IAppItem* item = nullptr;
    if (!m_manager->GetItem(id, &item) || !item) return;
    if (item->GetKind() == kAppItemKindFolder) {
        CZenpaImage* icon = new CZenpaImage;
        icon->AddRef();
        icon->LoadFile(kFolderIcon);
        tile->SetIcon(icon);
        icon->Release();
        tile->SetFolder(true);
        // The same tile can be filled again, as RefreshFolderTile does; without this the mini
        // icons would pile up.
        tile->ClearMiniIcons();
        IAppFolder* folder = nullptr;
        if (item->QueryInterface(IID_IAppFolder, reinterpret_cast<void**>(&folder)) && folder) {
            // Only the first children are pictured, up to the tile's limit; a smaller folder shows
            // what it has.
            const int n = std::min(folder->GetCount(), CXNBItem::kMaxMiniIcons);
            for (int i = 0; i < n; ++i) {
                IAppItem* child = nullptr;
                // A child that cannot be read is skipped and no later child takes its place, so
                // fewer mini icons may appear.
                if (!folder->GetChildAt(i, &child) || !child) continue;
                CZenpaImage* mini = GetItemIcon(child, 16, FALSE);
                tile->AddMiniIcon(mini);
                // A null icon is still handed to the tile; there is just no reference to drop.
                if (mini) mini->Release();
                child->Release();
            }
            folder->Release();
        }
    }
    item->Release();
}
