// The app manager: the user's app list, kept in "Quenlow\DUZavuAppMgr.dat"
// under the application-data folder; one shared instance.
#pragma once

#include <memory>
#include <string>

#include "AppStore.h"
#include "ReportWindow.h"
#include "contracts/AppManager.h"
#include "ovc/OVCObject.h"

class CAppManager final
    : public ovc::OVCObjectMulti<CAppManager, ovc::PlainCount, IAppManager, IAppFolderManager>,
      private ReportWindow::Sink {
    OVC_DECLARE_RUNTIME_CLASS(CAppManager)
public:
    CAppManager();

    static bool AnswersId(const GUID& id);
    void* InterfaceFor(const GUID& id);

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
    BOOL AddPath(const wchar_t* path, DWORD_PTR reserved1, DWORD_PTR reserved2) override;
    BOOL AddFile(const wchar_t* path, DWORD_PTR reserved1, DWORD_PTR reserved2, DWORD* newId,
                 BOOL* exists, int* existingIndex) override;
    BOOL RemoveItem(DWORD id) override;
    BOOL MoveItem(DWORD id, int index) override;
    BOOL Save() override;
    BOOL GetAutoSort() override;
    BOOL SetAutoSort(BOOL autoSort) override;

    // IAppFolderManager
    DWORD CreateFolder(const wchar_t* name) override;
    BOOL AddToFolder(DWORD folderId, DWORD itemId) override;
    BOOL RemoveFromFolder(DWORD folderId, DWORD itemId) override;

private:
    enum Report : UINT { kDataLoaded = 1 };

    void Deliver(UINT code, WPARAM wParam, LPARAM lParam) override;
    // Loads the list once; a failure on the way leaves it empty with saving
    // off.
    void EnsureLoaded();
    void Load();
    BOOL Add(const wchar_t* path, DWORD* newId, BOOL* exists, int* existingIndex);

    std::shared_ptr<AppStore> m_store;
    IAppMgrEventHandler* m_handler = nullptr;
    ReportWindow m_reports;
    std::wstring m_filePath;
    bool m_loaded = false;
    // Set when a damaged file could not be kept aside: saving would lose it.
    bool m_saveBlocked = false;
};
