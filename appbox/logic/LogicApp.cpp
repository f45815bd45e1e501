/*
 * Supplies icon images for tiles and keeps the converted ones in a map by item id, counting
 * references by hand. GetItemIcon asks the item for a handle, then uses a default picture, the
 * bitmap or the icon, and puts only converted icons in the map. EraseIconCache and ClearIconCache
 * take entries out and drop the map's reference. The manager pointer is counted in the same way by
 * RetakeManager, which the constructor runs first.
 */
#include "logic/LogicApp.h"

#include "contracts/AppManager.h"
#include "draw/ZenpaImage.h"
#include "logic/AlphaIcon.h"
#include "logic/LogicServices.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "wndmgr/IWndMgr.h"

namespace {

const wchar_t kDefaultIcon16[] = L"\\UnitedBkg\\icon_default16.png";
const wchar_t kDefaultIcon48[] = L"\\UnitedBkg\\icon_default48.png";

CZenpaImage* NewImage() {
    CZenpaImage* image = new CZenpaImage;
    image->AddRef();
    return image;
}

}  // namespace

CLogicApp::CLogicApp(CXElement* view) : m_view(view) {
    RetakeManager();
}

CLogicApp::~CLogicApp() {
    ClearIconCache();
    if (m_manager) m_manager->Release();
}

void CLogicApp::RetakeManager() {
    IAppManager* manager = GetAppLogicServices().appManager();
    // Returning here keeps the count at one reference however often this runs with the same
    // manager.
    if (manager == m_manager) return;
    if (manager) manager->AddRef();
    if (m_manager) m_manager->Release();
    m_manager = manager;
}

CZenpaImage* CLogicApp::GetItemIcon(IAppItem* item, int size, BOOL cache) {
    if (!item) return nullptr;
    BOOL isBitmap = FALSE;
    HANDLE handle = item->GetIcon(&isBitmap, size);
    CZenpaImage* image = NewImage();
    if (!handle) {
        // Any size other than 16 gets the 48 picture.
        image->LoadFile(size == 16 ? kDefaultIcon16 : kDefaultIcon48);
        return image;
    }
    if (isBitmap) {
        image->SetBitmap(static_cast<HBITMAP>(handle));
        image->SetDrawType(CZenpaImage::kStretch);
        return image;
    }
    HICON icon = static_cast<HICON>(handle);
    HBITMAP converted = nullptr;
    if (cache) {
        StartGdiplus();
        converted = CreateAlphaBitmapFromIcon(icon);
    }
    if (!converted) {
        // Not cached, or the conversion failed: the image draws the icon,
        // which stays the manager's.
        image->SetIcon(icon);
        image->SetDrawType(CZenpaImage::kUnscaled);
        return image;
    }
    image->SetBitmap(converted);
    image->SetDrawType(CZenpaImage::kStretch);
    // The map is keyed by id alone, so a 48 icon cached after a 16 one for the same item replaces
    // it. The extra AddRef is the map's share beside the caller's. A replaced image loses only the
    // map's share and its bitmap is not cleared, so a tile still holding it can go on drawing.
    CZenpaImage*& slot = m_iconCache[item->GetId()];
    image->AddRef();
    if (slot) slot->Release();
    slot = image;
    return image;
}

int CLogicApp::FireAddApp() {
    FireGeneralNotify(L"OnAddApp", 0);
    return 1;
}

void CLogicApp::ShowFolderWnd(DWORD folderId, BOOL editMode, int x, int y) {
    IInnerWndFactory* factory = GetWndMgr()->GetInnerWndFactory();
    if (!factory) return;
    // The panel comes first because its window handle is needed to create the folder window.
    IInnerWnd* panel = factory->CreateInnerWnd(L"ZQOrvaneWnd", nullptr);
    if (!panel) return;
    // Null until the folder window's class exists: nothing opens then.
    IInnerWnd* folder = factory->CreateInnerWnd(L"ZQFloderWnd", panel->GetHWnd());
    if (!folder) return;
    POINT origin = {x, y};
    int edit = editMode ? 1 : 0;
    FireGeneralNotify(L"OnSetPoint", static_cast<int>(reinterpret_cast<INT_PTR>(&origin)));
    FireGeneralNotify(L"OnShowFolder", static_cast<int>(folderId));
    FireGeneralNotify(L"OnSetEdit", static_cast<int>(reinterpret_cast<INT_PTR>(&edit)));
}

void CLogicApp::ClearIconCache() {
    std::map<DWORD, CZenpaImage*> cache;
    // Swapping first leaves the member empty before any image is touched, so code reached from a
    // release sees no half-cleared cache.
    cache.swap(m_iconCache);
    for (auto& entry : cache) {
        // SetBitmap(null) deletes the image's own bitmap and forgets it, so
        // a tile that still holds the image draws nothing stale.
        entry.second->SetBitmap(nullptr);
        entry.second->Release();
    }
}

void CLogicApp::EraseIconCache(DWORD id, BOOL keepBitmap) {
    auto found = m_iconCache.find(id);
    if (found == m_iconCache.end()) return;
    CZenpaImage* image = found->second;
    // Only the map entry goes here; its reference is held until the Release below, so SetBitmap
    // still works on a live image.
    m_iconCache.erase(found);
    if (!keepBitmap) image->SetBitmap(nullptr);
    image->Release();
}

CZenpaImage* CLogicApp::FindCachedIcon(DWORD id) const {
    auto found = m_iconCache.find(id);
    return found == m_iconCache.end() ? nullptr : found->second;
}
