// A scriptable in-process app manager in the contract's slot order: it holds
// items and folders, records the calls the logic makes, answers AddFile,
// MoveItem and Run as the test scripts them, and hands out icons of every
// kind (none, HICON, HBITMAP).
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "contracts/AppManager.h"

class FakeAppManager;

// One item or folder; kept by the manager for its whole life, so a test can
// look at it after the logic released it.
class FakeAppItem final : public IAppItem, public IAppFolder {
public:
    FakeAppItem(FakeAppManager* owner, DWORD id, const std::wstring& name, bool folder);

    // IOVCInterface (shared by both interfaces)
    int QueryInterface(GUID id, void** out) override;
    long AddRef() override { return ++m_refs; }
    long Release() override { return --m_refs; }
    long ForceRelease() override { return m_refs = 0; }
    long GetRefCount() override { return m_refs; }
    OVC_INTERFACE_RUNTIME_CLASS* GetRuntimeClass() override { return nullptr; }
    void* DeletingDestructor(unsigned int) override { return nullptr; }

    // IAppItem
    DWORD GetId() override { return m_id; }
    const wchar_t* GetName() override { return m_name.c_str(); }
    int Reserved9() override { return 0; }
    HANDLE GetIcon(BOOL* isBitmap, int size) override;
    int GetKind() override { return m_folder ? kAppItemKindFolder : 1; }
    int Reserved12() override { return 0; }
    BOOL SetName(const wchar_t* name) override;
    int Reserved14() override { return 0; }
    const wchar_t* GetPath() override { return m_path.c_str(); }
    const wchar_t* GetArguments() override { return m_arguments.c_str(); }
    int Reserved17() override { return 0; }
    BOOL Run() override;
    BOOL DoAction() override;

    // IAppFolder
    int GetCount() override { return static_cast<int>(children.size()); }
    BOOL GetChildAt(int index, IAppItem** out) override;
    BOOL GetChildById(DWORD id, IAppItem** out) override;
    // Moves within the folder unless the manager's moveResult says no.
    BOOL MoveChild(DWORD id, int index) override;

    // Scripted: the icon per size (16, 48) and whether it is a bitmap.
    struct Icon {
        HANDLE handle = nullptr;
        BOOL isBitmap = FALSE;
    };
    std::map<int, Icon> icons;
    BOOL runResult = TRUE;
    BOOL actionResult = TRUE;
    std::vector<DWORD> children;
    std::wstring m_name;
    std::wstring m_path;  // programs: C:\Programs\<name>.exe; folders: none
    std::wstring m_arguments;

private:
    FakeAppManager* m_owner;
    DWORD m_id;
    bool m_folder;
    long m_refs = 0;
};

class FakeAppManager final : public IAppManager, public IAppFolderManager {
public:
    FakeAppManager();
    ~FakeAppManager();

    // Test set-up. Items are appended at the top level unless a folder id
    // is given.
    FakeAppItem* AddProgram(DWORD id, const std::wstring& name, DWORD folderId = 0);
    FakeAppItem* AddFolderItem(DWORD id, const std::wstring& name);
    // An id listed at the top level that GetItem cannot resolve.
    void AddDanglingId(DWORD id) { m_top.push_back(id); }
    FakeAppItem* Item(DWORD id);
    std::vector<DWORD> TopIds() const { return m_top; }
    IAppMgrEventHandler* Handler() const { return m_handler; }
    bool HasFolderManager = true;

    // The calls made so far, one text each ("GetItem 3", "Save" ...),
    // GetCount and GetIds left out unless asked for.
    std::vector<std::wstring> calls;
    bool recordQueries = false;
    std::vector<std::wstring> Calls(const std::wstring& prefix) const;
    int CountCalls(const std::wstring& prefix) const;
    void Record(const std::wstring& call) {
        calls.push_back(call);
        if (onRecord) onRecord(call);
        if (onCall) onCall(call);
    }
    // Called with each call as it is recorded, to look at the world then.
    std::function<void(const std::wstring&)> onRecord;
    // Runs with every recorded call as it is made.
    std::function<void(const std::wstring&)> onCall;

    // AddFile's scripted answer.
    struct AddAnswer {
        BOOL result = FALSE;
        DWORD newId = 0;
        BOOL exists = FALSE;
        int existingIndex = -1;
    };
    AddAnswer addAnswer;
    // AddPath: every call is recorded ("AddPath <path>"); a path listed in
    // refusePaths is refused, any other is added as a new top-level item
    // (ids from nextAddPathId) named after the file, with the shortcut's
    // target as its path, or the path itself when it is in keepPathAsItem
    // or names no shortcut target. The ids added so far, in order.
    std::vector<std::wstring> refusePaths;
    std::vector<std::wstring> keepPathAsItem;
    DWORD nextAddPathId = 700;
    std::vector<DWORD> addedByPath;
    BOOL moveResult = TRUE;
    // RemoveFromFolder puts the child right after its folder unless this
    // says no.
    BOOL removeFromFolderResult = TRUE;
    DWORD nextFolderId = 900;

    // IOVCInterface
    int QueryInterface(GUID id, void** out) override;
    long AddRef() override { return ++m_refs; }
    long Release() override { return --m_refs; }
    long ForceRelease() override { return m_refs = 0; }
    long GetRefCount() override { return m_refs; }
    OVC_INTERFACE_RUNTIME_CLASS* GetRuntimeClass() override { return nullptr; }
    void* DeletingDestructor(unsigned int) override { return nullptr; }

    // IAppManager
    BOOL RegisterHandler(IAppMgrEventHandler* handler) override;
    int Reserved8() override { return 0; }
    int Reserved9() override { return 0; }
    BOOL Start() override;
    int Reserved11() override { return 0; }
    int GetCount() override;
    int GetIds(DWORD* buffer, int count) override;
    int Reserved14() override { return 0; }
    BOOL GetItem(DWORD id, IAppItem** out) override;
    BOOL AddPath(const wchar_t* path, DWORD_PTR, DWORD_PTR) override;
    BOOL AddFile(const wchar_t* path, DWORD_PTR, DWORD_PTR, DWORD* newId, BOOL* exists,
                 int* existingIndex) override;
    BOOL RemoveItem(DWORD id) override;
    BOOL MoveItem(DWORD id, int index) override;
    BOOL Save() override;
    BOOL GetAutoSort() override { return autoSort; }
    BOOL SetAutoSort(BOOL on) override {
        Record(on ? L"SetAutoSort 1" : L"SetAutoSort 0");
        autoSort = on;
        return TRUE;
    }
    BOOL autoSort = FALSE;

    // IAppFolderManager
    DWORD CreateFolder(const wchar_t* name) override;
    BOOL AddToFolder(DWORD folderId, DWORD itemId) override;
    BOOL RemoveFromFolder(DWORD folderId, DWORD itemId) override;

private:
    FakeAppItem* Find(DWORD id);
    void Unlink(DWORD id);

    std::map<DWORD, FakeAppItem*> m_items;
    std::vector<DWORD> m_top;
    std::vector<DWORD> m_removed;
    IAppMgrEventHandler* m_handler = nullptr;
    long m_refs = 1;
};

// The fake as the logic's process-wide manager for the life of the object.
class UseFakeAppManager {
public:
    explicit UseFakeAppManager(FakeAppManager* fake);
    ~UseFakeAppManager();
    UseFakeAppManager(const UseFakeAppManager&) = delete;
    UseFakeAppManager& operator=(const UseFakeAppManager&) = delete;
};
