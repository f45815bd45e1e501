/*
 * Offers the app list to its callers and ties the store to its file. The list is read on first
 * use, since the calls that need it go through EnsureLoaded, and changes stay in memory until Save
 * is called. Start and SetAutoSort post a report through the report window, and Deliver passes it
 * to the registered handler. A file that could neither be read nor kept aside turns saving off for
 * the life of the object, so an empty list cannot overwrite it.
 */
#include "AppManager.h"

#include <shlwapi.h>

#include "AppItem.h"
#include "AppListFile.h"
#include "DataFolder.h"
#include "Log.h"
#include "NoThrow.h"
#include "SafeFile.h"
#include "ShortcutTarget.h"

OVC_IMPLEMENT_RUNTIME_CLASS(CAppManager, L"CAppManager", 1)

namespace {

bool PathExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring DisplayName(const std::wstring& path) {
    wchar_t name[MAX_PATH];
    lstrcpynW(name, PathFindFileNameW(path.c_str()), MAX_PATH);
    PathRemoveExtensionW(name);
    // Cutting the extension can leave nothing, as with ".config"; the whole path then serves as
    // the name.
    return name[0] ? name : path;
}

std::wstring FullPath(const wchar_t* path) {
    wchar_t full[MAX_PATH * 2];
    DWORD n = GetFullPathNameW(path, MAX_PATH * 2, full, nullptr);
    // When the buffer is too small, the function returns the size needed, which is at least the
    // limit; the path is then used as given.
    return (n > 0 && n < MAX_PATH * 2) ? std::wstring(full) : std::wstring(path);
}

}  // namespace

CAppManager::CAppManager() : m_store(std::make_shared<AppStore>()), m_reports(this) {}

bool CAppManager::AnswersId(const GUID& id) {
    return ovc::IdIn(id, {&CLSID_AppManager, &IID_IAppFolderManager});
}

void* CAppManager::InterfaceFor(const GUID& id) {
    if (IsEqualGUID(id, IID_IAppFolderManager)) return static_cast<IAppFolderManager*>(this);
    return Identity();
}

void CAppManager::EnsureLoaded() {
    if (m_loaded) return;
    // Set before the attempt, so a failed load is not repeated by the next call, which could mix a
    // second reading into a list already in use.
    m_loaded = true;
    try {
        Load();
    } catch (...) {
        // Whatever was read is not the whole list: the file must stay.
        m_saveBlocked = true;
        LogLine(L"the app list could not be loaded (out of memory); starting empty, saving is off");
        try {
            // Reset moves the old records to another list and can itself run out of memory. The
            // exception must not leave this function, and saving is already off.
            m_store->Reset(false, 1);
        } catch (...) {
        }
    }
}

void CAppManager::Load() {
    m_filePath = DataFilePath(L"DUZavuAppMgr.dat");
    if (m_filePath.empty()) {
        LogLine(L"no application-data folder; the app list starts empty and cannot be saved");
        m_saveBlocked = true;
        return;
    }
    std::string bytes;
    switch (ReadWholeFile(m_filePath, bytes)) {
        case ReadResult::Missing:
            // No file yet is the normal first start: saving stays on, and the first Save creates
            // it.
            return;
        case ReadResult::Failed:
            LogLine(
                L"app list \"%ls\" cannot be read; starting empty and leaving the file untouched",
                m_filePath.c_str());
            m_saveBlocked = true;
            return;
        case ReadResult::Ok:
            break;
    }
    std::wstring reason;
    if (!DecodeAppList(bytes, *m_store, reason)) {
        // Once the damaged file has been kept under another name, saving may go on, because a new
        // file no longer replaces the only copy.
        std::wstring aside = KeepAside(m_filePath);
        if (aside.empty()) {
            m_saveBlocked = true;
            LogLine(
                L"app list \"%ls\" is damaged (%ls) and cannot be kept aside; starting empty, "
                L"saving is off",
                m_filePath.c_str(), reason.c_str());
        } else {
            LogLine(
                L"app list \"%ls\" is damaged (%ls); kept as \"%ls\", starting with an empty list",
                m_filePath.c_str(), reason.c_str(), aside.c_str());
        }
        return;
    }
    // Adding and renaming do not sort, so the saved order can be out of step with the names even
    // with automatic sorting on.
    if (m_store->AutoSort()) m_store->SortByName();
}

void CAppManager::Deliver(UINT code, WPARAM, LPARAM) {
    // The handler is a plain pointer that is not kept alive here; its owner has to register null
    // before it goes away. Without a handler the report is dropped.
    if (code == kDataLoaded && m_handler) m_handler->OnDataLoaded();
}

BOOL CAppManager::RegisterHandler(IAppMgrEventHandler* handler) {
    m_handler = handler;
    return TRUE;
}

BOOL CAppManager::Start() {
    return NoThrow(FALSE, [&]() -> BOOL {
        // Loaded before the report is posted, so the handler finds the list ready when it is told.
        EnsureLoaded();
        if (!m_reports.Ensure()) return FALSE;
        return m_reports.Post(kDataLoaded);
    });
}

int CAppManager::GetCount() {
    return NoThrow(0, [&]() -> int {
        EnsureLoaded();
        return static_cast<int>(m_store->Top().size());
    });
}

// Gives top-level ids only; the children of a folder are reached through the folder's item. With 5
// entries and room for 3, the first 3 are written and 3 is returned.
int CAppManager::GetIds(DWORD* buffer, int count) {
    return NoThrow(0, [&]() -> int {
        EnsureLoaded();
        if (!buffer || count <= 0) return 0;
        int n = 0;
        for (const AppRecordPtr& r : m_store->Top()) {
            if (n == count) break;
            buffer[n++] = r->id;
        }
        return n;
    });
}

BOOL CAppManager::GetItem(DWORD id, IAppItem** out) {
    return NoThrow(FALSE, [&]() -> BOOL {
        EnsureLoaded();
        if (out) *out = nullptr;
        return CAppItem::Give(m_store, m_store->Find(id), out);
    });
}

BOOL CAppManager::AddPath(const wchar_t* path, DWORD_PTR, DWORD_PTR) {
    return Add(path, nullptr, nullptr, nullptr);
}

BOOL CAppManager::AddFile(const wchar_t* path, DWORD_PTR, DWORD_PTR, DWORD* newId, BOOL* exists,
                          int* existingIndex) {
    return Add(path, newId, exists, existingIndex);
}

BOOL CAppManager::Add(const wchar_t* path, DWORD* newId, BOOL* exists, int* existingIndex) {
    return NoThrow(FALSE, [&]() -> BOOL {
        EnsureLoaded();
        // The outputs are set before any check, so they hold defined values on every refusal.
        if (newId) *newId = 0;
        if (exists) *exists = FALSE;
        if (existingIndex) *existingIndex = -1;
        if (!path || !*path) return FALSE;

        AppRecord r;
        // A relative path is made full first, so the item does not depend on the current folder
        // and compares equal to the same file added earlier.
        std::wstring full = FullPath(path);
        if (IsShortcutPath(full)) {
            // Resolved now, so the item keeps working once the .lnk is gone.
            ShortcutTarget link;
            if (!ReadShortcut(full, link)) {
                LogLine(L"\"%ls\" is no readable shortcut", full.c_str());
                return FALSE;
            }
            if (link.path.empty()) {
                r.path = full;  // a link to no file: the link itself is started
            } else if (!PathExists(link.path)) {
                LogLine(L"the target of \"%ls\" does not exist: \"%ls\"", full.c_str(),
                        link.path.c_str());
                return FALSE;
            } else {
                r.path = link.path;
                r.arguments = link.arguments;
                r.workingDir = link.workingDir;
                r.iconPath = link.iconPath;
                r.iconIndex = link.iconIndex;
            }
        } else {
            if (!PathExists(full)) return FALSE;
            r.path = full;
        }
        // Named after what was added, not after the target: "C:\Links\Mail.lnk" becomes "Mail"
        // whatever program it points to.
        r.name = DisplayName(full);

        // The arguments count too, so one program may be listed twice with different ones. A match
        // inside a folder gives the folder's index.
        int existing = m_store->FindTarget(r.path, r.arguments);
        if (existing >= 0) {
            if (exists) *exists = TRUE;
            if (existingIndex) *existingIndex = existing;
            // A duplicate also returns FALSE; only exists tells it apart from a failure.
            return FALSE;
        }
        AppRecordPtr added = m_store->Append(std::move(r));
        if (newId) *newId = added->id;
        return TRUE;
    });
}

BOOL CAppManager::RemoveItem(DWORD id) {
    return NoThrow(FALSE, [&]() -> BOOL {
        EnsureLoaded();
        return m_store->Remove(id);
    });
}

BOOL CAppManager::MoveItem(DWORD id, int index) {
    return NoThrow(FALSE, [&]() -> BOOL {
        EnsureLoaded();
        return m_store->MoveTop(id, index);
    });
}

BOOL CAppManager::Save() {
    return NoThrow(FALSE, [&]() -> BOOL {
        EnsureLoaded();
        if (m_saveBlocked) {
            LogLine(L"the app list is not saved: its file could not be read or kept aside");
            return FALSE;
        }
        // The folder may not exist before the first save, so it is ensured before the file is
        // written.
        if (!EnsureDataFolder() || !WriteFileReplacing(m_filePath, EncodeAppList(*m_store))) {
            LogLine(L"saving the app list to \"%ls\" failed (error %lu); the previous file is kept",
                    m_filePath.c_str(), GetLastError());
            return FALSE;
        }
        return TRUE;
    });
}

BOOL CAppManager::GetAutoSort() {
    return NoThrow(FALSE, [&]() -> BOOL {
        EnsureLoaded();
        return m_store->AutoSort() ? TRUE : FALSE;
    });
}

BOOL CAppManager::SetAutoSort(BOOL autoSort) {
    return NoThrow(FALSE, [&]() -> BOOL {
        EnsureLoaded();
        // Turning sorting off leaves the items in the order they have; the earlier manual order is
        // not restored.
        m_store->SetAutoSort(autoSort != FALSE);
        if (autoSort) {
            m_store->SortByName();
            // The page rebuilds itself in the new order.
            if (m_reports.Exists()) m_reports.Post(kDataLoaded);
        }
        return TRUE;
    });
}

DWORD CAppManager::CreateFolder(const wchar_t* name) {
    return NoThrow(DWORD(0), [&]() -> DWORD {
        EnsureLoaded();
        if (!name || !*name) return 0;
        AppRecord r;
        r.folder = true;
        r.name.assign(name, wcsnlen(name, MAX_PATH));
        // TakeId never yields 0, so 0 can stand for failure.
        return m_store->Append(std::move(r))->id;
    });
}

BOOL CAppManager::AddToFolder(DWORD folderId, DWORD itemId) {
    return NoThrow(FALSE, [&]() -> BOOL {
        EnsureLoaded();
        return m_store->AddToFolder(folderId, itemId);
    });
}

BOOL CAppManager::RemoveFromFolder(DWORD folderId, DWORD itemId) {
    return NoThrow(FALSE, [&]() -> BOOL {
        EnsureLoaded();
        return m_store->RemoveFromFolder(folderId, itemId);
    });
}
