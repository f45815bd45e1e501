// The outside app manager as the program calls it: the manager, its items,
// folders and the event handler the program implements. ReservedN (N: the
// slot index) exist in the layout and are never called.
#pragma once

#include <windows.h>

#include "ovc/OVCInterface.h"

// {410F9078-2807-4D59-ADF0-989D8853CA45}
inline const GUID CLSID_AppManager = {
    0x410f9078, 0x2807, 0x4d59, {0xad, 0xf0, 0x98, 0x9d, 0x88, 0x53, 0xca, 0x45}};
// {D47AE072-4B85-4A69-8BB7-1500F836FF02}: a folder item's IAppFolder.
inline const GUID IID_IAppFolder = {
    0xd47ae072, 0x4b85, 0x4a69, {0x8b, 0xb7, 0x15, 0x00, 0xf8, 0x36, 0xff, 0x02}};
// {FD683A0B-D71E-43E2-A447-F005F4FEF748}: the manager's IAppFolderManager.
inline const GUID IID_IAppFolderManager = {
    0xfd683a0b, 0xd71e, 0x43e2, {0xa4, 0x47, 0xf0, 0x05, 0xf4, 0xfe, 0xf7, 0x48}};

// The add tile of the app page; never an item id.
constexpr DWORD kAddTileItemId = 99999950;
// IAppItem::GetKind of a folder.
constexpr int kAppItemKindFolder = 3;

// Called by the manager on the thread that called Start; each returns 1.
class IAppMgrEventHandler {
public:
    virtual int OnDataInited() = 0;
    virtual int OnDataLoaded() = 0;
    virtual int OnItemChanged(DWORD id, int index) = 0;
    virtual int OnItemRemoved(DWORD id) = 0;
    virtual int OnUpdateApp() = 0;
    virtual int OnItemProgress(DWORD id, unsigned int percent) = 0;
    virtual int OnItemFailed(DWORD id, int value) = 0;

protected:
    ~IAppMgrEventHandler() = default;
};

// Texts returned are owned by the item and valid until it changes; callers
// copy them.
class IAppItem : public IOVCInterface {
public:
    virtual DWORD GetId() = 0;
    virtual const wchar_t* GetName() = 0;
    virtual int Reserved9() = 0;
    // An HICON (*isBitmap 0) or HBITMAP (*isBitmap 1) that stays the
    // component's, or 0; size is 16 or 48.
    virtual HANDLE GetIcon(BOOL* isBitmap, int size) = 0;
    virtual int GetKind() = 0;
    virtual int Reserved12() = 0;
    virtual BOOL SetName(const wchar_t* name) = 0;
    virtual int Reserved14() = 0;
    virtual const wchar_t* GetPath() = 0;
    virtual const wchar_t* GetArguments() = 0;
    virtual int Reserved17() = 0;
    virtual BOOL Run() = 0;
    virtual BOOL DoAction() = 0;
};

class IAppFolder : public IOVCInterface {
public:
    virtual int GetCount() = 0;
    virtual BOOL GetChildAt(int index, IAppItem** out) = 0;
    virtual BOOL GetChildById(DWORD id, IAppItem** out) = 0;
    virtual BOOL MoveChild(DWORD id, int index) = 0;
};

class IAppFolderManager : public IOVCInterface {
public:
    // The id of a new top-level folder, 0 on failure.
    virtual DWORD CreateFolder(const wchar_t* name) = 0;
    // Moves a top-level item into the folder.
    virtual BOOL AddToFolder(DWORD folderId, DWORD itemId) = 0;
    // Moves a folder's child back to the top level.
    virtual BOOL RemoveFromFolder(DWORD folderId, DWORD itemId) = 0;
};

class IAppManager : public IOVCInterface {
public:
    virtual BOOL RegisterHandler(IAppMgrEventHandler* handler) = 0;
    virtual int Reserved8() = 0;
    virtual int Reserved9() = 0;
    virtual BOOL Start() = 0;
    virtual int Reserved11() = 0;
    // Top-level items and folders.
    virtual int GetCount() = 0;
    // Top-level ids in display order; returns how many were written.
    virtual int GetIds(DWORD* buffer, int count) = 0;
    virtual int Reserved14() = 0;
    // Any item, top-level or inside a folder.
    virtual BOOL GetItem(DWORD id, IAppItem** out) = 0;
    virtual BOOL AddPath(const wchar_t* path, DWORD_PTR reserved1, DWORD_PTR reserved2) = 0;
    // On failure *exists says whether the file is already listed, and
    // *existingIndex is the top-level index of the item that holds it.
    virtual BOOL AddFile(const wchar_t* path, DWORD_PTR reserved1, DWORD_PTR reserved2,
                         DWORD* newId, BOOL* exists, int* existingIndex) = 0;
    virtual BOOL RemoveItem(DWORD id) = 0;
    virtual BOOL MoveItem(DWORD id, int index) = 0;
    virtual BOOL Save() = 0;
    virtual BOOL GetAutoSort() = 0;
    virtual BOOL SetAutoSort(BOOL autoSort) = 0;
};
