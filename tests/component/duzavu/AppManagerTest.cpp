// The app manager through the library: its file, folders, shortcuts, bad
// input and the thread its reports come on.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "DuzavuClient.h"
#include "Shortcut.h"
#include "contracts/AppManager.h"

namespace {

struct RecordingHandler : IAppMgrEventHandler {
    int loaded = 0;
    int other = 0;
    DWORD thread = 0;
    bool insideCall = false;
    bool calledInsideCall = false;
    IAppManager* manager = nullptr;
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
        m_handler = RecordingHandler();
        m_handler.manager = m_apps;
        m_apps->RegisterHandler(&m_handler);
        m_handler.insideCall = true;
        ASSERT_TRUE(m_apps->Start());
        m_handler.insideCall = false;
        ASSERT_TRUE(PumpUntil([&] { return m_handler.loaded > 0; }));
    }
    void Close() {
        if (m_apps) m_apps->Release();
        m_apps = nullptr;
    }
    // What a restart of the program sees.
    void Restart() {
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
        BOOL exists = TRUE;
        int index = 5;
        EXPECT_TRUE(m_apps->AddFile(path.c_str(), 0, 0, &id, &exists, &index))
            << "adding " << path.size();
        EXPECT_FALSE(exists);
        return id;
    }
    std::vector<DWORD> Ids() {
        std::vector<DWORD> ids(static_cast<size_t>(m_apps->GetCount()));
        if (!ids.empty()) {
            EXPECT_EQ(static_cast<int>(ids.size()),
                      m_apps->GetIds(ids.data(), static_cast<int>(ids.size())));
        }
        return ids;
    }
    std::wstring Name(DWORD id) {
        IAppItem* item = nullptr;
        if (!m_apps->GetItem(id, &item)) return L"<none>";
        std::wstring name = item->GetName();
        item->Release();
        return name;
    }
    IAppFolder* Folder(DWORD id) {
        IAppItem* item = nullptr;
        if (!m_apps->GetItem(id, &item)) return nullptr;
        void* folder = nullptr;
        item->QueryInterface(IID_IAppFolder, &folder);
        item->Release();
        return static_cast<IAppFolder*>(folder);
    }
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
    IAppFolderManager* FolderManager() {
        void* out = nullptr;
        EXPECT_EQ(1, m_apps->QueryInterface(IID_IAppFolderManager, &out));
        return static_cast<IAppFolderManager*>(out);
    }

    IAppManager* m_apps = nullptr;
    RecordingHandler m_handler;
};

TEST_F(AppManagerTest, MissingFileStartsEmptyAndReportsOnceAfterTheCall) {
    EXPECT_EQ(0, m_apps->GetCount());
    EXPECT_EQ(1, m_handler.loaded);
    EXPECT_EQ(0, m_handler.other);
    EXPECT_FALSE(m_handler.calledInsideCall);
    EXPECT_EQ(GetCurrentThreadId(), m_handler.thread);
    EXPECT_EQ(0, m_handler.countSeen);
    EXPECT_FALSE(FileExists(DataFile(L"DUZavuAppMgr.dat")));
}

TEST_F(AppManagerTest, ReportsComeOnTheThreadThatCalledStart) {
    struct Worker {
        IAppManager* apps;
        RecordingHandler handler;
        bool delivered = false;
        static DWORD WINAPI Run(void* p) {
            auto* w = static_cast<Worker*>(p);
            w->apps->RegisterHandler(&w->handler);
            w->apps->Start();
            w->delivered = PumpUntil([&] { return w->handler.loaded > 0; });
            return 0;
        }
    };
    // A fresh instance, started only by the worker.
    Close();
    Unload();
    ASSERT_TRUE(Load());
    Worker worker{Create<IAppManager>(CLSID_AppManager), {}};
    ASSERT_NE(nullptr, worker.apps);
    DWORD threadId = 0;
    HANDLE thread = CreateThread(nullptr, 0, &Worker::Run, &worker, 0, &threadId);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 10000));
    CloseHandle(thread);
    EXPECT_TRUE(worker.delivered);
    EXPECT_EQ(threadId, worker.handler.thread);
    worker.apps->Release();
}

TEST_F(AppManagerTest, RoundTripThroughTheFileKeepsOrderNamesAndFolders) {
    DWORD alpha = Add(Program(L"Alpha.exe"));
    DWORD beta = Add(Program(L"Beta.exe"));
    DWORD gamma = Add(Program(L"Gamma.exe"));
    DWORD delta = Add(Program(L"Delta.exe"));
    EXPECT_EQ((std::vector<DWORD>{alpha, beta, gamma, delta}), Ids());

    IAppFolderManager* folders = FolderManager();
    DWORD folder = folders->CreateFolder(L"新建文件夹");
    ASSERT_NE(0u, folder);
    EXPECT_TRUE(folders->AddToFolder(folder, beta));
    EXPECT_TRUE(folders->AddToFolder(folder, gamma));
    folders->Release();
    IAppFolder* f = Folder(folder);
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(f->MoveChild(gamma, 0));
    f->Release();
    EXPECT_TRUE(m_apps->MoveItem(delta, 0));

    IAppItem* item = nullptr;
    ASSERT_TRUE(m_apps->GetItem(alpha, &item));
    // Tabs, line breaks, backslashes and other scripts survive the file.
    EXPECT_TRUE(item->SetName(L"Al\tpha\\n 名\r\n"));
    item->Release();
    ASSERT_TRUE(m_apps->GetItem(beta, &item));  // inside the folder
    EXPECT_TRUE(item->SetName(L"Bêta"));
    item->Release();
    ASSERT_TRUE(m_apps->Save());

    Restart();
    EXPECT_EQ((std::vector<DWORD>{delta, alpha, folder}), Ids());
    EXPECT_EQ((std::vector<DWORD>{gamma, beta}), Children(folder));
    EXPECT_EQ(L"Al\tpha\\n 名\r\n", Name(alpha));
    EXPECT_EQ(L"Bêta", Name(beta));
    EXPECT_EQ(L"Delta", Name(delta));
    EXPECT_EQ(L"新建文件夹", Name(folder));
    ASSERT_TRUE(m_apps->GetItem(folder, &item));
    EXPECT_EQ(kAppItemKindFolder, item->GetKind());
    item->Release();
    ASSERT_TRUE(m_apps->GetItem(gamma, &item));
    EXPECT_NE(kAppItemKindFolder, item->GetKind());
    EXPECT_EQ(m_root + L"\\Gamma.exe", item->GetPath());
    item->Release();

    // Back out of the folder, beside it; removal reaches into folders too.
    folders = FolderManager();
    EXPECT_TRUE(folders->RemoveFromFolder(folder, gamma));
    folders->Release();
    EXPECT_EQ((std::vector<DWORD>{delta, alpha, folder, gamma}), Ids());
    EXPECT_TRUE(m_apps->RemoveItem(beta));
    EXPECT_TRUE(Children(folder).empty());
    EXPECT_FALSE(m_apps->GetItem(beta, &item));
    ASSERT_TRUE(m_apps->Save());
    Restart();
    EXPECT_EQ((std::vector<DWORD>{delta, alpha, folder, gamma}), Ids());

    // New ids never reuse old ones.
    DWORD epsilon = Add(Program(L"Epsilon.exe"));
    for (DWORD id : {alpha, beta, gamma, delta, folder}) EXPECT_NE(id, epsilon);
}

TEST_F(AppManagerTest, AutoSortOrdersByNameAndIsKept) {
    Add(Program(L"Charlie.exe"));
    DWORD a = Add(Program(L"able.exe"));
    DWORD b = Add(Program(L"Baker.exe"));
    EXPECT_FALSE(m_apps->GetAutoSort());
    int reportsBefore = m_handler.loaded;
    EXPECT_TRUE(m_apps->SetAutoSort(TRUE));
    EXPECT_TRUE(m_apps->GetAutoSort());
    EXPECT_EQ(a, Ids()[0]);
    EXPECT_EQ(b, Ids()[1]);
    // The page is told to rebuild in the new order.
    EXPECT_TRUE(PumpUntil([&] { return m_handler.loaded > reportsBefore; }));
    ASSERT_TRUE(m_apps->Save());
    Restart();
    EXPECT_TRUE(m_apps->GetAutoSort());
    EXPECT_EQ(a, Ids()[0]);
}

TEST_F(AppManagerTest, ShortcutIsResolvedWhenAddedAndKeepsWorkingWithoutIt) {
    std::wstring target = Program(L"Linked.exe");
    std::wstring link = m_root + L"\\My Program.lnk";
    ASSERT_TRUE(CreateShortcut(link.c_str(), target.c_str(), L"--flag \"two words\""));
    EXPECT_TRUE(m_apps->AddPath(link.c_str(), 0, 0));
    ASSERT_TRUE(DeleteFileW(link.c_str()));
    ASSERT_EQ(1, m_apps->GetCount());
    DWORD id = Ids()[0];
    IAppItem* item = nullptr;
    ASSERT_TRUE(m_apps->GetItem(id, &item));
    EXPECT_STREQ(L"My Program", item->GetName());
    EXPECT_EQ(0, lstrcmpiW(target.c_str(), item->GetPath()));
    EXPECT_STREQ(L"--flag \"two words\"", item->GetArguments());
    item->Release();

    // The same target again is the existing item.
    ASSERT_TRUE(CreateShortcut(link.c_str(), target.c_str(), L"--flag \"two words\""));
    DWORD newId = 7;
    BOOL exists = FALSE;
    int index = -5;
    EXPECT_FALSE(m_apps->AddFile(link.c_str(), 0, 0, &newId, &exists, &index));
    EXPECT_TRUE(exists);
    EXPECT_EQ(0, index);
    EXPECT_EQ(0u, newId);
    EXPECT_EQ(1, m_apps->GetCount());
}

TEST_F(AppManagerTest, DuplicateInsideAFolderNamesTheFoldersIndex) {
    Add(Program(L"First.exe"));
    std::wstring path = Program(L"Inner.exe");
    DWORD inner = Add(path);
    IAppFolderManager* folders = FolderManager();
    DWORD folder = folders->CreateFolder(L"F");
    folders->AddToFolder(folder, inner);
    folders->Release();
    DWORD newId = 0;
    BOOL exists = FALSE;
    int index = -1;
    // Another letter case is the same file.
    CharUpperW(&path[0]);
    EXPECT_FALSE(m_apps->AddFile(path.c_str(), 0, 0, &newId, &exists, &index));
    EXPECT_TRUE(exists);
    EXPECT_EQ(1, index);
}

TEST_F(AppManagerTest, FilesThatDoNotExistAreNotAdded) {
    std::wstring missing = m_root + L"\\missing.exe";
    std::wstring target = Program(L"Gone.exe");
    std::wstring link = m_root + L"\\Gone.lnk";
    ASSERT_TRUE(CreateShortcut(link.c_str(), target.c_str()));
    ASSERT_TRUE(DeleteFileW(target.c_str()));
    std::wstring notALink = m_root + L"\\broken.lnk";
    WriteBytes(notALink, "not a shell link");
    for (const std::wstring& path : {missing, link, notALink, std::wstring()}) {
        DWORD newId = 3;
        BOOL exists = TRUE;
        int index = 3;
        EXPECT_FALSE(m_apps->AddFile(path.c_str(), 0, 0, &newId, &exists, &index));
        EXPECT_FALSE(exists);
        EXPECT_EQ(0u, newId);
        EXPECT_EQ(-1, index);
    }
    EXPECT_FALSE(m_apps->AddFile(nullptr, 0, 0, nullptr, nullptr, nullptr));
    EXPECT_FALSE(m_apps->AddPath(missing.c_str(), 0, 0));
    EXPECT_EQ(0, m_apps->GetCount());
}

TEST_F(AppManagerTest, BadIdsIndexesAndNullPointersFailQuietly) {
    DWORD a = Add(Program(L"A.exe"));
    DWORD b = Add(Program(L"B.exe"));
    IAppFolderManager* folders = FolderManager();
    DWORD folder = folders->CreateFolder(L"F");
    DWORD other = folders->CreateFolder(L"G");
    ASSERT_TRUE(folders->AddToFolder(folder, b));

    IAppItem* item = reinterpret_cast<IAppItem*>(1);
    EXPECT_FALSE(m_apps->GetItem(kAddTileItemId, &item));
    EXPECT_EQ(nullptr, item);
    EXPECT_FALSE(m_apps->GetItem(0, &item));
    EXPECT_FALSE(m_apps->GetItem(123456, &item));
    EXPECT_FALSE(m_apps->GetItem(a, nullptr));
    EXPECT_EQ(0, m_apps->GetIds(nullptr, 3));
    DWORD one = 0;
    EXPECT_EQ(0, m_apps->GetIds(&one, 0));
    EXPECT_EQ(1, m_apps->GetIds(&one, 1));
    EXPECT_EQ(a, one);
    EXPECT_FALSE(m_apps->MoveItem(a, -1));
    EXPECT_FALSE(m_apps->MoveItem(a, m_apps->GetCount()));
    EXPECT_FALSE(m_apps->MoveItem(kAddTileItemId, 0));
    EXPECT_FALSE(m_apps->MoveItem(b, 0));  // not at the top level
    EXPECT_FALSE(m_apps->RemoveItem(kAddTileItemId));
    EXPECT_FALSE(m_apps->RemoveItem(123456));

    EXPECT_EQ(0u, folders->CreateFolder(nullptr));
    EXPECT_EQ(0u, folders->CreateFolder(L""));
    EXPECT_FALSE(folders->AddToFolder(folder, other));  // folders do not nest
    EXPECT_FALSE(folders->AddToFolder(a, folder));      // a is no folder
    EXPECT_FALSE(folders->AddToFolder(folder, 123456));
    EXPECT_FALSE(folders->AddToFolder(other, b));       // b is not at the top level
    EXPECT_FALSE(folders->RemoveFromFolder(other, b));  // b is in another folder
    EXPECT_FALSE(folders->RemoveFromFolder(folder, a));
    folders->Release();

    IAppFolder* f = Folder(folder);
    ASSERT_NE(nullptr, f);
    for (int index : {-1, 1, 1000}) EXPECT_FALSE(f->GetChildAt(index, &item)) << index;
    EXPECT_FALSE(f->GetChildAt(0, nullptr));
    EXPECT_FALSE(f->GetChildById(a, &item));
    EXPECT_FALSE(f->GetChildById(b, nullptr));
    EXPECT_FALSE(f->MoveChild(b, 1));
    EXPECT_FALSE(f->MoveChild(b, -1));
    EXPECT_FALSE(f->MoveChild(a, 0));
    f->Release();

    ASSERT_TRUE(m_apps->GetItem(a, &item));
    EXPECT_FALSE(item->SetName(nullptr));
    EXPECT_FALSE(item->SetName(L""));
    EXPECT_STREQ(L"A", item->GetName());
    BOOL isBitmap = TRUE;
    EXPECT_EQ(nullptr, item->GetIcon(&isBitmap, 32));
    // An item removed while held fails its actions but stays safe to call.
    EXPECT_TRUE(m_apps->RemoveItem(a));
    EXPECT_FALSE(item->Run());
    EXPECT_FALSE(item->SetName(L"again"));
    EXPECT_STREQ(L"A", item->GetName());
    item->Release();
    EXPECT_EQ(2, m_apps->GetCount());
}

TEST_F(AppManagerTest, IconsAreKeptByTheComponentOnePerItemAndSize) {
    DWORD id = Add(Program(L"Iconic.exe"));
    IAppItem* item = nullptr;
    ASSERT_TRUE(m_apps->GetItem(id, &item));
    BOOL isBitmap = TRUE;
    HANDLE big = item->GetIcon(&isBitmap, 48);
    EXPECT_FALSE(isBitmap);
    ASSERT_NE(nullptr, big);
    HANDLE small = item->GetIcon(nullptr, 16);
    ASSERT_NE(nullptr, small);
    EXPECT_NE(big, small);
    item->Release();

    ASSERT_TRUE(m_apps->GetItem(id, &item));
    EXPECT_EQ(big, item->GetIcon(&isBitmap, 48));
    item->Release();
    // Still usable after the item objects are gone: the component owns it.
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(big), &info));
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);

    IAppFolderManager* folders = FolderManager();
    DWORD folder = folders->CreateFolder(L"F");
    folders->Release();
    ASSERT_TRUE(m_apps->GetItem(folder, &item));
    EXPECT_EQ(nullptr, item->GetIcon(&isBitmap, 48));
    item->Release();
}

// Ends the processes started from this path.
void EndProcessesOf(const std::wstring& exeName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (lstrcmpiW(entry.szExeFile, exeName.c_str()) != 0) continue;
        HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
        if (p) {
            TerminateProcess(p, 0);
            CloseHandle(p);
        }
    }
    CloseHandle(snapshot);
}

TEST_F(AppManagerTest, RunStartsThePathWithItsArgumentsAndReportsFailure) {
    std::wstring target = Program(L"RunProbe.exe");
    std::wstring marker = m_root + L"\\started.txt";
    std::wstring link = m_root + L"\\Probe.lnk";
    ASSERT_TRUE(CreateShortcut(link.c_str(), target.c_str(), (L"\"" + marker + L"\"").c_str()));
    ASSERT_TRUE(m_apps->AddPath(link.c_str(), 0, 0));
    IAppItem* item = nullptr;
    ASSERT_TRUE(m_apps->GetItem(Ids()[0], &item));
    EXPECT_TRUE(item->Run());
    EXPECT_TRUE(PumpUntil([&] { return FileExists(marker); }, 15000));
    EndProcessesOf(L"RunProbe.exe");
    item->Release();

    std::wstring doomed = Program(L"Doomed.exe");
    DWORD id = Add(doomed);
    ASSERT_TRUE(DeleteFileW(doomed.c_str()));
    ASSERT_TRUE(m_apps->GetItem(id, &item));
    EXPECT_FALSE(item->Run());
    item->Release();
}

class AppFileFaults : public AppManagerTest {
protected:
    std::string SavedList() {
        Add(Program(L"One.exe"));
        Add(Program(L"Two.exe"));
        EXPECT_TRUE(m_apps->Save());
        return ReadBytes(DataFile(L"DUZavuAppMgr.dat"));
    }
};

TEST_F(AppFileFaults, DamagedFileIsKeptAsideAndTheListStartsEmpty) {
    std::string good = SavedList();
    ASSERT_FALSE(good.empty());
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x01;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string("\x01\x02garbage\xff\xfe", 12)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated at a line end", good.substr(0, good.rfind('\n', good.size() - 2) + 1)},
        {"one bit flipped", flipped},
        {"empty", std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Close();
        Unload();
        std::wstring file = DataFile(L"DUZavuAppMgr.dat");
        WriteBytes(file, c.bytes);
        DeleteFileW(DataFile(L"DUZavuAppMgr.dat.damaged").c_str());
        DeleteFileW(DataFile(L"DUZavu.log").c_str());
        ASSERT_TRUE(Load());
        Open();
        EXPECT_EQ(0, m_apps->GetCount());
        EXPECT_EQ(c.bytes, ReadBytes(DataFile(L"DUZavuAppMgr.dat.damaged")));
        EXPECT_FALSE(FileExists(file));
        std::string log = ReadBytes(DataFile(L"DUZavu.log"));
        EXPECT_NE(std::string::npos, log.find("is damaged")) << log;
        EXPECT_NE(std::string::npos, log.find("DUZavuAppMgr.dat.damaged")) << log;
    }
    // A later damage never overwrites what was kept aside before.
    Close();
    Unload();
    WriteBytes(DataFile(L"DUZavuAppMgr.dat"), "second damage");
    ASSERT_TRUE(Load());
    Open();
    EXPECT_EQ("second damage", ReadBytes(DataFile(L"DUZavuAppMgr.dat.damaged-2")));
    // Starting over works.
    Add(Program(L"Three.exe"));
    ASSERT_TRUE(m_apps->Save());
    Restart();
    EXPECT_EQ(1, m_apps->GetCount());
}

TEST_F(AppFileFaults, FailedSaveKeepsThePreviousFile) {
    std::string before = SavedList();
    Add(Program(L"Three.exe"));
    std::wstring blocker = DataFile(L"DUZavuAppMgr.dat.new");
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));  // the new file cannot be written
    EXPECT_FALSE(m_apps->Save());
    EXPECT_EQ(before, ReadBytes(DataFile(L"DUZavuAppMgr.dat")));
    ASSERT_TRUE(RemoveDirectoryW(blocker.c_str()));

    // A file that cannot be replaced (held open without sharing) stays too.
    HANDLE held = CreateFileW(DataFile(L"DUZavuAppMgr.dat").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_FALSE(m_apps->Save());
    CloseHandle(held);
    EXPECT_EQ(before, ReadBytes(DataFile(L"DUZavuAppMgr.dat")));
    EXPECT_FALSE(FileExists(blocker));

    EXPECT_TRUE(m_apps->Save());
    Restart();
    EXPECT_EQ(3, m_apps->GetCount());
}

std::string FieldForTest(const std::wstring& text) {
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
std::string FramedFile(const std::string& body) {
    uint32_t table[256];
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : body) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    crc ^= 0xFFFFFFFFu;
    size_t records = static_cast<size_t>(std::count(body.begin(), body.end(), '\n')) - 1;
    char end[64];
    snprintf(end, sizeof end, "end\t%u\t%08x\n", static_cast<unsigned>(records), crc);
    return body + end;
}

TEST_F(AppFileFaults, ReservedZeroAndRepeatedIdsGetFreshOnesAndUnknownRecordsAreSkipped) {
    std::wstring one = Program(L"One.exe");
    std::wstring two = Program(L"Two.exe");
    std::wstring three = Program(L"Three.exe");
    std::string p1 = FieldForTest(one), p2 = FieldForTest(two), p3 = FieldForTest(three);
    Close();
    Unload();
    CreateDirectoryW((m_appData + L"\\Quenlow").c_str(), nullptr);
    WriteBytes(DataFile(L"DUZavuAppMgr.dat"), FramedFile("DUZavuAppMgr 1\n"
                                                         "settings\t0\t99999950\n"
                                                         "item\t99999950\tOne\t" +
                                                         p1 +
                                                         "\t\t\t\t0\n"
                                                         "later-kind\tsomething new\n"
                                                         "item\t0\tTwo\t" +
                                                         p2 +
                                                         "\t\t\t\t0\n"
                                                         "item\t99999951\tThree\t" +
                                                         p3 + "\t\t\t\t0\n"));
    ASSERT_TRUE(Load());
    Open();
    std::vector<DWORD> ids = Ids();
    ASSERT_EQ(3u, ids.size());
    EXPECT_EQ(L"One", Name(ids[0]));
    EXPECT_EQ(L"Two", Name(ids[1]));
    EXPECT_EQ(L"Three", Name(ids[2]));
    for (DWORD id : ids) {
        EXPECT_NE(kAddTileItemId, id);
        EXPECT_NE(0u, id);
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_FALSE(FileExists(DataFile(L"DUZavuAppMgr.dat.damaged")));
    DWORD added = Add(Program(L"Four.exe"));
    EXPECT_NE(kAddTileItemId, added);
    for (DWORD id : ids) EXPECT_NE(id, added);
}

}  // namespace
