// The app list itself: top-level items and folders in display order, each
// folder's children in order, ids, and the icons the component keeps.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

struct AppRecord {
    DWORD id = 0;
    bool folder = false;
    std::wstring name;
    std::wstring path;
    std::wstring arguments;
    std::wstring workingDir;
    std::wstring iconPath;
    int iconIndex = 0;
    DWORD parentId = 0;  // the holding folder, 0 at the top level
    bool removed = false;
    std::vector<std::shared_ptr<AppRecord>> children;
    HICON icon16 = nullptr;
    HICON icon48 = nullptr;
    bool triedIcon16 = false;
    bool triedIcon48 = false;
};

using AppRecordPtr = std::shared_ptr<AppRecord>;

class AppStore {
public:
    AppStore() = default;
    AppStore(const AppStore&) = delete;
    AppStore& operator=(const AppStore&) = delete;
    // Frees every icon handed out, those of removed items too.
    ~AppStore();

    const std::vector<AppRecordPtr>& Top() const { return m_top; }
    bool AutoSort() const { return m_autoSort; }
    void SetAutoSort(bool on) { m_autoSort = on; }
    DWORD NextId() const { return m_nextId; }

    AppRecordPtr Find(DWORD id) const;
    // Top-level index of the item, or of the folder that holds it; -1.
    int TopIndexOf(DWORD id) const;
    // Top-level index of the item (or its folder) that starts path with these
    // arguments, compared without regard to case; -1.
    int FindTarget(const std::wstring& path, const std::wstring& arguments) const;

    // Appends a new record at the top level with a fresh id.
    AppRecordPtr Append(AppRecord record);
    bool Remove(DWORD id);
    bool MoveTop(DWORD id, int index);
    bool MoveChild(DWORD folderId, DWORD id, int index);
    bool AddToFolder(DWORD folderId, DWORD id);
    bool RemoveFromFolder(DWORD folderId, DWORD id);
    // Stable by name, without regard to case; folders' children keep their order.
    void SortByName();

    // Loading: records in file order; ids that are 0, reserved or already used
    // get fresh ones.
    void Reset(bool autoSort, DWORD nextId);
    AppRecordPtr LoadTop(AppRecord record);
    AppRecordPtr LoadChild(const AppRecordPtr& folder, AppRecord record);

    HICON Icon(AppRecord& record, int size);

private:
    DWORD TakeId();
    DWORD ClaimId(DWORD wanted);
    void Bury(const AppRecordPtr& record);

    std::vector<AppRecordPtr> m_top;
    std::vector<AppRecordPtr> m_buried;
    bool m_autoSort = false;
    DWORD m_nextId = 1;
};
