// CLogicApp: the non-visual base of the app page logic and the folder
// logic. It holds its own reference on the app manager, an icon cache of the
// tiles' converted program icons, and the view it works for (the app page or
// the folder window). Every operation does nothing (or returns 0) while the
// view or the manager is null.
#pragma once
#include <windows.h>

#include <map>

class CXElement;
class CXNBItem;
class CZenpaImage;
class IAppItem;
class IAppManager;

class CLogicApp {
public:
    explicit CLogicApp(CXElement* view);
    ~CLogicApp();
    CLogicApp(const CLogicApp&) = delete;
    CLogicApp& operator=(const CLogicApp&) = delete;

    // A new image of the item's icon (one reference for the caller), or
    // null for a null item. Size 16 or 48. With cache set an icon is
    // converted to an alpha bitmap and kept under the item's id.
    CZenpaImage* GetItemIcon(IAppItem* item, int size, BOOL cache);
    // The looks of the add tile and of a folder tile (icon, mini icons).
    void FillTile(CXNBItem* tile, DWORD id);
    // Fires "OnAddApp"; returns 1.
    int FireAddApp();
    // Opens the folder window beside the panel, the opening animation
    // starting at (x, y) on the screen.
    void ShowFolderWnd(DWORD folderId, BOOL editMode, int x, int y);
    // Deletes every cached bitmap and empties the cache.
    void ClearIconCache();
    // keepBitmap 0 deletes the cached image's bitmap with the entry; 1 drops
    // only the entry (a tile keeps showing it).
    void EraseIconCache(DWORD id, BOOL keepBitmap);

    IAppManager* GetManager() const { return m_manager; }
    CXElement* GetView() const { return m_view; }
    // The cached image of the id (no reference added), or null.
    CZenpaImage* FindCachedIcon(DWORD id) const;
    size_t GetIconCacheSize() const { return m_iconCache.size(); }

protected:
    // Takes the process-wide manager again: a new pointer gets a reference,
    // a different old one is released.
    void RetakeManager();

    IAppManager* m_manager = nullptr;
    std::map<DWORD, CZenpaImage*> m_iconCache;
    CXElement* m_view;
};
