// The app manager's test fixture: the library loaded with an application-
// data folder of the test's own, the manager started, and helpers that add
// programs (copies of the sleeper), read the list back and write files.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "DuzavuClient.h"
#include "contracts/AppManager.h"

// Runs the app manager for a test and records what it reports. SetUp goes through Open, which
// creates the manager, registers the handler, calls Start and pumps messages until the list is
// reported as loaded; TearDown releases the manager before the base class takes down the rest.
// Restart does the same with the library unloaded in between, so the list a test reads afterwards
// is not left over in memory. The other helpers add programs, read items and folders back through
// the interfaces, and build shortcuts and list files by hand.
struct RecordingHandler : IAppMgrEventHandler {
    int loaded = 0;
    int other = 0;
    DWORD thread = 0;
    // Open raises this flag around Start. OnDataLoaded folds it into calledInsideCall, which stays
    // true once set, so a single report made from within Start is remembered.
    bool insideCall = false;
    bool calledInsideCall = false;
    IAppManager* manager = nullptr;
    // -1 means that no report has read the count yet; an empty list gives 0.
    int countSeen = -1;

    int OnDataInited() override { return ++other, 1; }
    int OnDataLoaded() override {
        ++loaded;
        thread = GetCurrentThreadId();
        calledInsideCall = calledInsideCall || insideCall;
        // The program's handler reads the list back from inside the report.
        if (manager) countSeen = manager->GetCount();
        return 1;
    }
    int OnItemChanged(DWORD, int) override { return ++other, 1; }
    int OnItemRemoved(DWORD) override { return ++other, 1; }
    int OnUpdateApp() override { return ++other, 1; }
    int OnItemProgress(DWORD, unsigned int) override { return ++other, 1; }
    int OnItemFailed(DWORD, int) override { return ++other, 1; }
};

class AppManagerTest : public DuzavuTest {
protected:
    void SetUp() override {
        DuzavuTest::SetUp();
        Open();
    }
    void TearDown() override {
        Close();
        DuzavuTest::TearDown();
    }

    void Open() {
        m_apps = Create<IAppManager>(CLSID_AppManager);
        ASSERT_NE(nullptr, m_apps);
        // A fresh handler sets loaded back to 0. Without this, the wait below would end at once
        // after a restart, on the count left from the run before.
        m_handler = RecordingHandler();
        m_handler.manager = m_apps;
        m_apps->RegisterHandler(&m_handler);
        m_handler.insideCall = true;
        ASSERT_TRUE(m_apps->Start());
        m_handler.insideCall = false;
        ASSERT_TRUE(PumpUntil([&] { return m_handler.loaded > 0; }));
    }
    void Close() {
        // The null check lets a test close the manager itself and TearDown call this again.
        if (m_apps) m_apps->Release();
        m_apps = nullptr;
    }
    // What a restart of the program sees.
    void Restart() {
        // The manager goes first: its code lives in the library, so a release after the unload
        // would jump into unmapped memory.
        Close();
        Unload();
        ASSERT_TRUE(Load());
        Open();
    }

    // A copy of the sleeper under a name of the test's own.
    std::wstring Program(const wchar_t* name) {
        std::wstring path = m_root + L"\\" + name;
        EXPECT_TRUE(
            CopyFileW((ExeFolder() + L"\\duzavu_sleeper.exe").c_str(), path.c_str(), FALSE));
        return path;
    }
    DWORD Add(const std::wstring& path) {
        DWORD id = 0;
        // The start values differ from what a successful add must leave, so the checks below show
        // that the call really wrote exists.
        BOOL exists = TRUE;
        int index = 5;
        EXPECT_TRUE(m_apps->AddFile(path.c_str(), 0, 0, &id, &exists, &index))
            << "adding " << path.size();
        EXPECT_FALSE(exists);
        return id;
    }
    std::vector<DWORD> Ids() {
        std::vector<DWORD> ids(static_cast<size_t>(m_apps->GetCount()));
        // An empty vector may have a null data pointer, so GetIds is asked only when there is
        // something to fetch.
        if (!ids.empty()) {
            EXPECT_EQ(static_cast<int>(ids.size()),
                      m_apps->GetIds(ids.data(), static_cast<int>(ids.size())));
        }
        return ids;
    }
    std::wstring Name(DWORD id) { return Text(id, &IAppItem::GetName); }
    std::wstring PathOf(DWORD id) { return Text(id, &IAppItem::GetPath); }
    std::wstring ArgumentsOf(DWORD id) { return Text(id, &IAppItem::GetArguments); }
    std::wstring Text(DWORD id, const wchar_t* (IAppItem::*get)()) {
        IAppItem* item = nullptr;
        if (!m_apps->GetItem(id, &item)) return L"<none>";
        std::wstring text = (item->*get)();
        item->Release();
        return text;
    }
    // The folder interface carries its own reference, so the item can be released here; the caller
    // releases the result.
    IAppFolder* Folder(DWORD id) {
        IAppItem* item = nullptr;
        if (!m_apps->GetItem(id, &item)) return nullptr;
        void* folder = nullptr;
        item->QueryInterface(IID_IAppFolder, &folder);
        item->Release();
        return static_cast<IAppFolder*>(folder);
    }
    // An unknown id, an item that is no folder and an empty folder all give an empty vector.
    std::vector<DWORD> Children(DWORD folderId) {
        std::vector<DWORD> ids;
        IAppFolder* folder = Folder(folderId);
        if (!folder) return ids;
        for (int i = 0; i < folder->GetCount(); ++i) {
            IAppItem* child = nullptr;
            if (folder->GetChildAt(i, &child)) {
                ids.push_back(child->GetId());
                child->Release();
            }
        }
        folder->Release();
        return ids;
    }
    // The caller releases the result. Success is the value 1 here, not S_OK.
    IAppFolderManager* FolderManager() {
        void* out = nullptr;
        EXPECT_EQ(1, m_apps->QueryInterface(IID_IAppFolderManager, &out));
        return static_cast<IAppFolderManager*>(out);
    }

    IAppManager* m_apps = nullptr;
    RecordingHandler m_handler;
};

// A shortcut with every field set as given (the shell's own helper picks
// its working folder and icon itself).
inline bool WriteLink(const std::wstring& linkPath, const std::wstring& target,
                      const std::wstring& arguments, const std::wstring& workingDir,
                      const std::wstring& iconPath, int iconIndex) {
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    // The chain stops at the first failing step, and the pointers not yet filled stay null for the
    // releases below.
    bool ok = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IShellLinkW, reinterpret_cast<void**>(&link))) &&
              SUCCEEDED(link->SetPath(target.c_str())) &&
              SUCCEEDED(link->SetArguments(arguments.c_str())) &&
              SUCCEEDED(link->SetWorkingDirectory(workingDir.c_str())) &&
              SUCCEEDED(link->SetIconLocation(iconPath.c_str(), iconIndex)) &&
              SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
              SUCCEEDED(file->Save(linkPath.c_str(), TRUE));
    if (file) file->Release();
    if (link) link->Release();
    // Only a successful CoInitializeEx is balanced, S_FALSE included, and only after both
    // interfaces are released.
    if (SUCCEEDED(com)) CoUninitialize();
    return ok;
}

// Ends the processes started from this path.
inline void EndProcessesOf(const std::wstring& exeName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        // szExeFile holds the file name without its folder, so exeName must be a bare name; letter
        // case is ignored.
        if (lstrcmpiW(entry.szExeFile, exeName.c_str()) != 0) continue;
        HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
        if (p) {
            TerminateProcess(p, 0);
            CloseHandle(p);
        }
    }
    CloseHandle(snapshot);
}

// Escapes backslashes only, so the text must hold no tabs or line breaks. The length -1 makes the
// count include the closing zero, which the resize drops: C:\a gives n = 5, four bytes of text,
// and five once the backslash is doubled.
inline std::string FieldForTest(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    // Fields escape their backslashes.
    std::string escaped;
    for (char c : out) {
        escaped += c;
        if (c == '\\') escaped += c;
    }
    return escaped;
}

// The file as another writer (an older or newer version) may leave it.
inline std::string FramedFile(const std::string& body) {
    uint32_t table[256];
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        // One table entry of the reflected CRC-32: eight shifts, with the polynomial mixed in
        // whenever a one bit falls out.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : body) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    crc ^= 0xFFFFFFFFu;
    // Records are counted by line feeds, less the header line, so the body must hold the header
    // and end every line. A header, a settings line and a folder line make three line feeds and
    // two records.
    size_t records = static_cast<size_t>(std::count(body.begin(), body.end(), '\n')) - 1;
    char end[64];
    // The checksum covers the whole body but not this line, and is padded to eight digits.
    snprintf(end, sizeof end, "end\t%u\t%08x\n", static_cast<unsigned>(records), crc);
    return body + end;
}
