// CLogicApp: the non-visual base of the app page logic and the folder
// logic. It holds its own reference on the app manager, an icon cache of the
// tiles' converted program icons, and the view it works for (the app page or
// the folder window). Every operation does nothing (or returns 0) while the
// view or the manager is null.
#pragma once
#include <windows.h>

#include <map>
#include <string>

#include "menus/MenuRowRules.h"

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

    // The item menu's path rules. CanOpenLocation: 0 for a shortcut (.lnk,
    // any letter case) inside the user's application-data folder (the
    // shell's, compared case-sensitively) and for an empty path, else 1.
    // IsOrdinaryProgramPath: 1 when the path, lower-cased, holds ".exe" but
    // not "zenpawapp.exe" and lies neither in the system nor in the Windows
    // folder; else 0.
    static BOOL CanOpenLocation(const wchar_t* path);
    static BOOL IsOrdinaryProgramPath(const wchar_t* path);
    // What the item menu's rules read of an item: folder, child count, path
    // and the path rules. The host adds the index, the last index and its
    // edit mode.
    static ItemMenuFacts ReadItemMenuFacts(IAppItem* item);
    // Explorer at the item's file, selected; nothing for an item without a
    // path or one Explorer's command line would not keep as one argument.
    static BOOL OpenLocationOf(IAppItem* item);
    // A shortcut to the item's path and arguments on the user's desktop
    // (GetDesktopFolders().user) under a safe, free name; the file written,
    // or "" (also for an item without a path).
    static std::wstring CreateDesktopShortcutOf(IAppItem* item);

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
