/*
 * Stands in for the application manager in tests: it keeps items and folders in memory, writes
 * down the calls it gets as text, and answers as the test has set it up. m_items owns the objects
 * by id, while m_top and each folder's children hold only ids in display order. Lookups go through
 * Find, which hides removed ids. UseFakeAppManager connects a fake to the logic services for as
 * long as it lives.
 */
#include "FakeAppManager.h"

#include <algorithm>

#include <shlwapi.h>

#include "Shortcut.h"
#include "logic/LogicServices.h"

namespace {

// A static inside a function, reached by reference, so that the same slot can be read by
// FakeSource and set by UseFakeAppManager.
FakeAppManager*& CurrentFake() {
    static FakeAppManager* fake = nullptr;
    return fake;
}

IAppManager* FakeSource() {
    return CurrentFake();
}

std::wstring Num(DWORD v) {
    return std::to_wstring(v);
}

}  // namespace

FakeAppItem::FakeAppItem(FakeAppManager* owner, DWORD id, const std::wstring& name, bool folder)
    : m_name(name), m_owner(owner), m_id(id), m_folder(folder) {
    // Programs get an invented path from their name, so "Editor" becomes C:\Programs\Editor.exe.
    // Folders keep an empty one.
    if (!folder) m_path = L"C:\\Programs\\" + name + L".exe";
}

int FakeAppItem::QueryInterface(GUID id, void** out) {
    if (!out) return 0;
    if (IsEqualGUID(id, IID_IAppFolder)) {
        if (!m_folder) return 0;
        *out = static_cast<IAppFolder*>(this);
        // The caller receives a reference of its own along with the pointer. Success is 1 and
        // failure 0 here, not an HRESULT.
        AddRef();
        return 1;
    }
    return 0;
}

HANDLE FakeAppItem::GetIcon(BOOL* isBitmap, int size) {
    m_owner->Record(L"GetIcon " + Num(m_id) + L" " + std::to_wstring(size));
    // Only sizes the test has put into icons are answered; any other gives null, and the request
    // is recorded either way.
    auto found = icons.find(size);
    if (found == icons.end()) {
        if (isBitmap) *isBitmap = FALSE;
        return nullptr;
    }
    if (isBitmap) *isBitmap = found->second.isBitmap;
    return found->second.handle;
}

BOOL FakeAppItem::SetName(const wchar_t* name) {
    // Recorded before the null check, so a refused call can be seen in the list as well.
    m_owner->Record(L"SetName " + Num(m_id) + L" " + (name ? name : L"<null>"));
    if (!name) return FALSE;
    m_name = name;
    return TRUE;
}

BOOL FakeAppItem::Run() {
    m_owner->Record(L"Run " + Num(m_id));
    return runResult;
}

BOOL FakeAppItem::DoAction() {
    m_owner->Record(L"DoAction " + Num(m_id));
    return actionResult;
}

BOOL FakeAppItem::MoveChild(DWORD id, int index) {
    m_owner->Record(L"MoveChild " + Num(m_id) + L" " + Num(id) + L" " + std::to_wstring(index));
    // The index is the place after the move. With children 1, 2, 3, moving 1 to index 2 first
    // leaves 2, 3 and then gives 2, 3, 1. All checks come before the erase, so a refused move
    // changes nothing.
    auto at = std::find(children.begin(), children.end(), id);
    if (!m_owner->moveResult || at == children.end() || index < 0 ||
        static_cast<size_t>(index) >= children.size())
        return FALSE;
    children.erase(at);
    children.insert(children.begin() + index, id);
    return TRUE;
}

BOOL FakeAppItem::GetChildAt(int index, IAppItem** out) {
    if (!out || index < 0 || static_cast<size_t>(index) >= children.size()) return FALSE;
    // Going through the manager adds a "GetItem" record, hides removed ids and hands out a counted
    // reference.
    return m_owner->GetItem(children[static_cast<size_t>(index)], out);
}

BOOL FakeAppItem::GetChildById(DWORD id, IAppItem** out) {
    if (std::find(children.begin(), children.end(), id) == children.end()) return FALSE;
    return m_owner->GetItem(id, out);
}

FakeAppManager::FakeAppManager() = default;

FakeAppManager::~FakeAppManager() {
    // Removed items are still in the map and are deleted here too, whatever their reference count.
    // Pointers to items must not be used after the fake is gone.
    for (auto& entry : m_items) delete entry.second;
}

FakeAppItem* FakeAppManager::AddProgram(DWORD id, const std::wstring& name, DWORD folderId) {
    auto* item = new FakeAppItem(this, id, name, false);
    m_items[id] = item;
    // Folder id 0 means the top level. Any other id has to belong to a folder that was added
    // before, since the result of Find is used directly.
    if (folderId)
        Find(folderId)->children.push_back(id);
    else
        m_top.push_back(id);
    return item;
}

FakeAppItem* FakeAppManager::AddFolderItem(DWORD id, const std::wstring& name) {
    auto* item = new FakeAppItem(this, id, name, true);
    m_items[id] = item;
    m_top.push_back(id);
    return item;
}

// Looks the id up without regard to removal, so a test can still inspect an item after RemoveItem.
// Find is the one that hides it.
FakeAppItem* FakeAppManager::Item(DWORD id) {
    auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second;
}

FakeAppItem* FakeAppManager::Find(DWORD id) {
    if (std::find(m_removed.begin(), m_removed.end(), id) != m_removed.end()) return nullptr;
    auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second;
}

std::vector<std::wstring> FakeAppManager::Calls(const std::wstring& prefix) const {
    std::vector<std::wstring> out;
    // A plain comparison of beginnings: "MoveItem 1" also matches "MoveItem 12 0", so a full id
    // needs the blank after it.
    for (const std::wstring& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    return out;
}

int FakeAppManager::CountCalls(const std::wstring& prefix) const {
    return static_cast<int>(Calls(prefix).size());
}

int FakeAppManager::QueryInterface(GUID id, void** out) {
    if (!out) return 0;
    // A test can switch HasFolderManager off to play a manager without folders.
    if (IsEqualGUID(id, IID_IAppFolderManager) && HasFolderManager) {
        *out = static_cast<IAppFolderManager*>(this);
        AddRef();
        return 1;
    }
    if (IsEqualGUID(id, CLSID_AppManager)) {
        *out = static_cast<IAppManager*>(this);
        AddRef();
        return 1;
    }
    return 0;
}

BOOL FakeAppManager::RegisterHandler(IAppMgrEventHandler* handler) {
    Record(L"RegisterHandler");
    m_handler = handler;
    return TRUE;
}

BOOL FakeAppManager::Start() {
    Record(L"Start");
    return TRUE;
}

int FakeAppManager::GetCount() {
    // Count and id queries are recorded only on request, so they do not crowd the list of calls.
    if (recordQueries) Record(L"GetCount");
    return static_cast<int>(m_top.size());
}

int FakeAppManager::GetIds(DWORD* buffer, int count) {
    if (recordQueries) Record(L"GetIds");
    int n = 0;
    for (DWORD id : m_top) {
        // Stops when the buffer is full; the return value says how many ids were written.
        if (n == count) break;
        buffer[n++] = id;
    }
    return n;
}

BOOL FakeAppManager::GetItem(DWORD id, IAppItem** out) {
    Record(L"GetItem " + Num(id));
    // Cleared before the lookup, so a caller never keeps an old pointer after a failure.
    if (out) *out = nullptr;
    FakeAppItem* item = Find(id);
    if (!item || !out) return FALSE;
    item->AddRef();
    *out = item;
    return TRUE;
}

namespace {
bool Listed(const std::vector<std::wstring>& paths, const std::wstring& path) {
    for (const std::wstring& p : paths)
        if (lstrcmpiW(p.c_str(), path.c_str()) == 0) return true;
    return false;
}
}  // namespace

BOOL FakeAppManager::AddPath(const wchar_t* path, DWORD_PTR, DWORD_PTR) {
    const std::wstring text = path ? path : L"";
    Record(L"AddPath " + text);
    if (text.empty() || Listed(refusePaths, text)) return FALSE;
    std::wstring target, arguments;
    // A shortcut is followed to its target unless its path is listed in keepPathAsItem. If no
    // target comes out, the given path itself becomes the item's path below.
    if (!Listed(keepPathAsItem, text)) ResolveShortcut(text.c_str(), target, arguments);
    wchar_t name[MAX_PATH];
    // The name comes from the given file, not from the target: C:\Desk\Editor.lnk gives "Editor".
    // lstrcpynW cuts at MAX_PATH and always terminates the text.
    lstrcpynW(name, PathFindFileNameW(text.c_str()), MAX_PATH);
    PathRemoveExtensionW(name);
    const DWORD id = nextAddPathId++;
    AddProgram(id, name)->m_path = target.empty() ? text : target;
    addedByPath.push_back(id);
    return TRUE;
}

BOOL FakeAppManager::AddFile(const wchar_t* path, DWORD_PTR, DWORD_PTR, DWORD* newId, BOOL* exists,
                             int* existingIndex) {
    Record(std::wstring(L"AddFile ") + (path ? path : L""));
    // The answer is whatever the test put into addAnswer; each output may be null.
    if (newId) *newId = addAnswer.newId;
    if (exists) *exists = addAnswer.exists;
    if (existingIndex) *existingIndex = addAnswer.existingIndex;
    // An item is created only for a successful answer with an id that is not there yet, so a later
    // GetItem finds what was reported as added.
    if (addAnswer.result && addAnswer.newId && !Find(addAnswer.newId))
        AddProgram(addAnswer.newId, L"Added");
    return addAnswer.result;
}

// Takes the id out of the top list and out of every folder, so callers need not know where it was.
void FakeAppManager::Unlink(DWORD id) {
    m_top.erase(std::remove(m_top.begin(), m_top.end(), id), m_top.end());
    for (auto& entry : m_items) {
        auto& c = entry.second->children;
        c.erase(std::remove(c.begin(), c.end(), id), c.end());
    }
}

BOOL FakeAppManager::RemoveItem(DWORD id) {
    Record(L"RemoveItem " + Num(id));
    if (!Find(id)) return FALSE;
    Unlink(id);
    // The object stays in m_items and the id is only marked, so from now on Find treats it as gone
    // while Item still returns it.
    m_removed.push_back(id);
    return TRUE;
}

BOOL FakeAppManager::MoveItem(DWORD id, int index) {
    Record(L"MoveItem " + Num(id) + L" " + std::to_wstring(index));
    auto at = std::find(m_top.begin(), m_top.end(), id);
    // The index is checked against the size before the erase, so the highest one allowed, size -
    // 1, puts the item at the end. Items inside a folder are not in m_top and are refused.
    if (!moveResult || at == m_top.end() || index < 0 || static_cast<size_t>(index) >= m_top.size())
        return FALSE;
    m_top.erase(at);
    m_top.insert(m_top.begin() + index, id);
    return TRUE;
}

BOOL FakeAppManager::Save() {
    Record(L"Save");
    return TRUE;
}

DWORD FakeAppManager::CreateFolder(const wchar_t* name) {
    Record(std::wstring(L"CreateFolder ") + (name ? name : L""));
    DWORD id = nextFolderId++;
    AddFolderItem(id, name ? name : L"");
    return id;
}

BOOL FakeAppManager::AddToFolder(DWORD folderId, DWORD itemId) {
    Record(L"AddToFolder " + Num(folderId) + L" " + Num(itemId));
    FakeAppItem* folder = Find(folderId);
    if (!folder || !Find(itemId)) return FALSE;
    // Unlinked first, so that the item is listed in one place only.
    Unlink(itemId);
    folder->children.push_back(itemId);
    return TRUE;
}

BOOL FakeAppManager::RemoveFromFolder(DWORD folderId, DWORD itemId) {
    Record(L"RemoveFromFolder " + Num(folderId) + L" " + Num(itemId));
    FakeAppItem* folder = Find(folderId);
    if (!removeFromFolderResult || !folder || !Find(itemId)) return FALSE;
    auto& c = folder->children;
    auto at = std::find(c.begin(), c.end(), itemId);
    if (at == c.end()) return FALSE;
    c.erase(at);
    // The item lands right behind its folder: with 5, 9 at the top and 7 in folder 5, the top
    // becomes 5, 7, 9.
    m_top.insert(std::find(m_top.begin(), m_top.end(), folderId) + 1, itemId);
    return TRUE;
}

// The pointer is set before the services are directed to it. The fake is not owned and has to
// outlive this object.
UseFakeAppManager::UseFakeAppManager(FakeAppManager* fake) {
    CurrentFake() = fake;
    GetAppLogicServices().appManager = &FakeSource;
}

UseFakeAppManager::~UseFakeAppManager() {
    CurrentFake() = nullptr;
    // Puts back the default source, not whatever was set before, so these objects are not meant to
    // be nested.
    GetAppLogicServices().appManager = DefaultAppLogicServices().appManager;
}
