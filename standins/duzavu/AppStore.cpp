/*
 * Holds the app list as a two-level tree: programs and folders at the top, programs alone inside
 * folders. Changes look a record up by id and then edit the vector that holds it, adding in the
 * new place before taking out of the old. Removed records move to a second list instead of being
 * dropped, so icon handles already given out stay valid until the store is destroyed. Loading
 * starts with Reset and then adds records in file order, keeping their ids where possible.
 */
#include "AppStore.h"

#include <algorithm>

#include "IconLoader.h"
#include "contracts/AppManager.h"

namespace {

void FreeIcons(AppRecord& record) {
    if (record.icon16) DestroyIcon(record.icon16);
    if (record.icon48) DestroyIcon(record.icon48);
    record.icon16 = record.icon48 = nullptr;
    // Children of a removed folder are not in the buried list themselves; they are reached through
    // the folder.
    for (const AppRecordPtr& child : record.children) FreeIcons(*child);
}

bool SameText(const std::wstring& a, const std::wstring& b) {
    return lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

}  // namespace

AppStore::~AppStore() {
    for (const AppRecordPtr& r : m_top) FreeIcons(*r);
    for (const AppRecordPtr& r : m_buried) FreeIcons(*r);
}

AppRecordPtr AppStore::Find(DWORD id) const {
    // These two ids never belong to a record, so they are turned away without a search.
    if (id == 0 || id == kAddTileItemId) return nullptr;
    for (const AppRecordPtr& r : m_top) {
        if (r->id == id) return r;
        for (const AppRecordPtr& c : r->children) {
            if (c->id == id) return c;
        }
    }
    return nullptr;
}

int AppStore::TopIndexOf(DWORD id) const {
    AppRecordPtr r = Find(id);
    if (!r) return -1;
    DWORD topId = r->parentId ? r->parentId : r->id;
    for (size_t i = 0; i < m_top.size(); ++i) {
        if (m_top[i]->id == topId) return static_cast<int>(i);
    }
    return -1;
}

int AppStore::FindTarget(const std::wstring& path, const std::wstring& arguments) const {
    for (size_t i = 0; i < m_top.size(); ++i) {
        const AppRecord& r = *m_top[i];
        if (!r.folder && SameText(r.path, path) && SameText(r.arguments, arguments))
            return static_cast<int>(i);
        for (const AppRecordPtr& c : r.children) {
            if (SameText(c->path, path) && SameText(c->arguments, arguments))
                return static_cast<int>(i);
        }
    }
    return -1;
}

DWORD AppStore::TakeId() {
    for (;;) {
        DWORD id = m_nextId++;
        // After the highest id the counter wraps to 0, which marks "no item", so it is moved on to
        // 1. Ids still in use are skipped by the check below.
        if (m_nextId == 0) m_nextId = 1;
        if (id != 0 && id != kAddTileItemId && !Find(id)) return id;
    }
}

DWORD AppStore::ClaimId(DWORD wanted) {
    if (wanted == 0 || wanted == kAddTileItemId || Find(wanted)) return TakeId();
    // Keeps the counter above each id taken from the file: with the counter at 5, a loaded 9 moves
    // it to 10. The highest value is left out because adding 1 would give 0.
    if (wanted >= m_nextId && wanted != 0xFFFFFFFFu) m_nextId = wanted + 1;
    return wanted;
}

AppRecordPtr AppStore::Append(AppRecord record) {
    auto r = std::make_shared<AppRecord>(std::move(record));
    r->id = TakeId();
    r->parentId = 0;
    m_top.push_back(r);
    return r;
}

void AppStore::Bury(const AppRecordPtr& record) {
    record->removed = true;
    // An item object may still hold a child of the removed folder, so the children are marked as
    // well.
    for (const AppRecordPtr& c : record->children) c->removed = true;
    m_buried.push_back(record);
}

bool AppStore::Remove(DWORD id) {
    AppRecordPtr r = Find(id);
    if (!r) return false;
    std::vector<AppRecordPtr>* list = &m_top;
    // The vector belongs to the folder, which the top list keeps alive, so the pointer outlives
    // the temporary that Find returned.
    if (r->parentId) list = &Find(r->parentId)->children;
    // Kept first: only then taken off the list, which cannot fail.
    Bury(r);
    list->erase(std::find(list->begin(), list->end(), r));
    return true;
}

namespace {

bool MoveWithin(std::vector<AppRecordPtr>& list, DWORD id, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return false;
    auto it =
        std::find_if(list.begin(), list.end(), [id](const AppRecordPtr& r) { return r->id == id; });
    if (it == list.end()) return false;
    // Rotated in place: nothing is allocated, so the item cannot get lost.
    auto to = list.begin() + index;
    // In A B C D, moving D to 1 rotates B C D into D B C; moving A to 2 rotates A B C into B C A.
    // The index is the final position, and moving an item to its own place changes nothing.
    if (to < it) {
        std::rotate(to, it, it + 1);
    } else {
        std::rotate(it, it + 1, to + 1);
    }
    return true;
}

}  // namespace

bool AppStore::MoveTop(DWORD id, int index) {
    return MoveWithin(m_top, id, index);
}

bool AppStore::MoveChild(DWORD folderId, DWORD id, int index) {
    AppRecordPtr folder = Find(folderId);
    if (!folder || !folder->folder) return false;
    return MoveWithin(folder->children, id, index);
}

bool AppStore::AddToFolder(DWORD folderId, DWORD id) {
    AppRecordPtr folder = Find(folderId);
    AppRecordPtr item = Find(id);
    // The folder must be at the top and the item a top-level program. This keeps the tree at two
    // levels, which Find relies on, and stops a folder from being put into itself.
    if (!folder || !folder->folder || folder->parentId || !item || item->folder || item->parentId)
        return false;
    // Added to the folder first: should that fail, the item stays where it was.
    folder->children.push_back(item);
    m_top.erase(std::find(m_top.begin(), m_top.end(), item));
    item->parentId = folderId;
    return true;
}

bool AppStore::RemoveFromFolder(DWORD folderId, DWORD id) {
    AppRecordPtr folder = Find(folderId);
    AppRecordPtr item = Find(id);
    if (!folder || !folder->folder || !item || item->parentId != folderId) return false;
    // Back beside the folder it came from, and only then out of it.
    auto at = std::find(m_top.begin(), m_top.end(), folder);
    // With F B at the top and C inside F, the result is F C B.
    m_top.insert(at + 1, item);
    folder->children.erase(std::find(folder->children.begin(), folder->children.end(), item));
    item->parentId = 0;
    return true;
}

void AppStore::SortByName() {
    std::stable_sort(m_top.begin(), m_top.end(), [](const AppRecordPtr& a, const AppRecordPtr& b) {
        return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a->name.c_str(), -1,
                              b->name.c_str(), -1) == CSTR_LESS_THAN;
    });
}

void AppStore::Reset(bool autoSort, DWORD nextId) {
    // Buried, not just cleared: item objects still out there then see their records as removed,
    // and the icons are freed with the store.
    for (const AppRecordPtr& r : m_top) Bury(r);
    m_top.clear();
    m_autoSort = autoSort;
    m_nextId = nextId ? nextId : 1;
}

AppRecordPtr AppStore::LoadTop(AppRecord record) {
    auto r = std::make_shared<AppRecord>(std::move(record));
    // The id is settled before the record joins the list; otherwise Find would meet the record
    // itself and take its id for a duplicate.
    r->id = ClaimId(r->id);
    r->parentId = 0;
    m_top.push_back(r);
    return r;
}

AppRecordPtr AppStore::LoadChild(const AppRecordPtr& folder, AppRecord record) {
    auto r = std::make_shared<AppRecord>(std::move(record));
    r->id = ClaimId(r->id);
    // Uses the folder's id as settled by LoadTop, which can differ from the one in the file.
    r->parentId = folder->id;
    r->folder = false;
    folder->children.push_back(r);
    return r;
}

HICON AppStore::Icon(AppRecord& record, int size) {
    if (record.folder || record.removed || (size != 16 && size != 48)) return nullptr;
    HICON& icon = size == 16 ? record.icon16 : record.icon48;
    bool& tried = size == 16 ? record.triedIcon16 : record.triedIcon48;
    if (!icon && !tried) {
        // Remembered before loading, so an icon that cannot be loaded is tried once per size and
        // not at every repaint.
        tried = true;
        icon = LoadFileIcon(record.iconPath, record.iconIndex, record.path, size);
    }
    return icon;
}
