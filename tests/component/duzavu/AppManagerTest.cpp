// The app manager through the library: its folders, shortcuts, icons, bad
// input and the thread its reports come on.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "AppManagerFixture.h"
#include "DuzavuClient.h"
#include "Shortcut.h"
#include "contracts/AppManager.h"

namespace {

// Drives the manager through its interfaces and checks ids, order, names, icons and the answers to
// refused calls. Each test begins with the fixture's manager started on an empty list and its
// loaded report already delivered, which this first test confirms. Tests of what is kept call Save
// and then Restart, and compare with ids remembered from before. Items and folders fetched on the
// way hold a reference that the test releases itself.
TEST_F(AppManagerTest, MissingFileStartsEmptyAndReportsOnceAfterTheCall) {
    EXPECT_EQ(0, m_apps->GetCount());
    EXPECT_EQ(1, m_handler.loaded);
    EXPECT_EQ(0, m_handler.other);
    EXPECT_FALSE(m_handler.calledInsideCall);
    EXPECT_EQ(GetCurrentThreadId(), m_handler.thread);
    EXPECT_EQ(0, m_handler.countSeen);
    EXPECT_FALSE(FileExists(DataFile(L"DUZavuAppMgr.dat")));
}

// The main thread only blocks while the worker runs and pumps no messages, so a report sent to it
// would not arrive and delivered would stay false.
TEST_F(AppManagerTest, ReportsComeOnTheThreadThatCalledStart) {
    struct Worker {
        IAppManager* apps;
        RecordingHandler handler;
        bool delivered = false;
        // Static, because CreateThread takes a plain function; the Worker comes in through the
        // parameter. It lives on the test's stack, so the test waits for the thread before it goes
        // on.
        static DWORD WINAPI Run(void* p) {
            auto* w = static_cast<Worker*>(p);
            w->apps->RegisterHandler(&w->handler);
            w->apps->Start();
            // The worker has to pump its own messages, as the report arrives after Start has
            // returned.
            w->delivered = PumpUntil([&] { return w->handler.loaded > 0; });
            return 0;
        }
    };
    // A fresh instance, started only by the worker.
    Close();
    Unload();
    ASSERT_TRUE(Load());
    // Kept outside m_apps, which Close left null, so TearDown has nothing to release and this test
    // releases the instance itself.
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
    // The folder held beta, gamma; moving gamma to 0 makes it gamma, beta, an order that differs
    // from the order of adding and so must come from the file after the restart.
    EXPECT_TRUE(f->MoveChild(gamma, 0));
    f->Release();
    // With beta and gamma inside the folder, this leaves delta, alpha, folder at the top level.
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
    // The kind has to survive as well: gamma sits in a folder but must not come back as one.
    EXPECT_NE(kAppItemKindFolder, item->GetKind());
    EXPECT_EQ(m_root + L"\\Gamma.exe", item->GetPath());
    item->Release();

    // Back out of the folder, beside it; removal reaches into folders too.
    folders = FolderManager();
    EXPECT_TRUE(folders->RemoveFromFolder(folder, gamma));
    folders->Release();
    // Gamma lands behind the folder it came out of, which is the last entry here.
    EXPECT_EQ((std::vector<DWORD>{delta, alpha, folder, gamma}), Ids());
    // Beta was the folder's last child. The emptied folder stays in the list, also across the save
    // and restart below.
    EXPECT_TRUE(m_apps->RemoveItem(beta));
    EXPECT_TRUE(Children(folder).empty());
    EXPECT_FALSE(m_apps->GetItem(beta, &item));
    ASSERT_TRUE(m_apps->Save());
    Restart();
    EXPECT_EQ((std::vector<DWORD>{delta, alpha, folder, gamma}), Ids());

    // New ids never reuse old ones.
    DWORD epsilon = Add(Program(L"Epsilon.exe"));
    // Beta is among these although it was removed before the save: its id must not be handed out
    // again even after a restart.
    for (DWORD id : {alpha, beta, gamma, delta, folder}) EXPECT_NE(id, epsilon);
}

// The names are chosen so that letter case matters: by character code Baker and Charlie would come
// before able, but the expected order is able, Baker, Charlie.
TEST_F(AppManagerTest, AutoSortOrdersByNameAndIsKept) {
    Add(Program(L"Charlie.exe"));
    DWORD a = Add(Program(L"able.exe"));
    DWORD b = Add(Program(L"Baker.exe"));
    EXPECT_FALSE(m_apps->GetAutoSort());
    // Open has already waited for one loaded report, so the new one is recognised by the count
    // rising above this value.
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
    // No sorting is asked for after the restart; the order and the setting both come from the
    // file.
    EXPECT_EQ(a, Ids()[0]);
}

TEST_F(AppManagerTest, ShortcutIsResolvedWhenAddedAndKeepsWorkingWithoutIt) {
    std::wstring target = Program(L"Linked.exe");
    std::wstring link = m_root + L"\\My Program.lnk";
    ASSERT_TRUE(CreateShortcut(link.c_str(), target.c_str(), L"--flag \"two words\""));
    // AddPath hands back no id, so the test takes it from the list further down.
    EXPECT_TRUE(m_apps->AddPath(link.c_str(), 0, 0));
    // With the shortcut gone, the name, path and arguments read below can only come from what was
    // stored when it was added.
    ASSERT_TRUE(DeleteFileW(link.c_str()));
    ASSERT_EQ(1, m_apps->GetCount());
    DWORD id = Ids()[0];
    IAppItem* item = nullptr;
    ASSERT_TRUE(m_apps->GetItem(id, &item));
    // The name is that of the shortcut, not of its target, which would give Linked.
    EXPECT_STREQ(L"My Program", item->GetName());
    // Compared without regard to case, since a path read back from a shortcut may differ in it.
    EXPECT_EQ(0, lstrcmpiW(target.c_str(), item->GetPath()));
    EXPECT_STREQ(L"--flag \"two words\"", item->GetArguments());
    item->Release();

    // The same target again is the existing item.
    ASSERT_TRUE(CreateShortcut(link.c_str(), target.c_str(), L"--flag \"two words\""));
    // None of these start values is an expected result: the call must turn 7 into 0, FALSE into
    // TRUE and -5 into 0.
    DWORD newId = 7;
    BOOL exists = FALSE;
    int index = -5;
    // A duplicate returns FALSE like a failure; exists is what tells the two apart, and index then
    // gives the position of the item already there.
    EXPECT_FALSE(m_apps->AddFile(link.c_str(), 0, 0, &newId, &exists, &index));
    EXPECT_TRUE(exists);
    EXPECT_EQ(0, index);
    EXPECT_EQ(0u, newId);
    EXPECT_EQ(1, m_apps->GetCount());
}

// First is at 0 and Inner at 1 until Inner moves into the folder, which then takes index 1 at the
// top level. Inside the folder Inner has index 0, so the expected 1 can only mean the folder.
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
    // Deleted after the shortcut was made, so the shortcut itself is well formed but leads
    // nowhere.
    ASSERT_TRUE(DeleteFileW(target.c_str()));
    std::wstring notALink = m_root + L"\\broken.lnk";
    WriteBytes(notALink, "not a shell link");
    // Four ways to fail: no such file, a shortcut without its target, a .lnk that holds no
    // shortcut, and an empty path. Each must reset all three results, to 0, FALSE and -1, so a
    // caller does not take them for a duplicate.
    for (const std::wstring& path : {missing, link, notALink, std::wstring()}) {
        DWORD newId = 3;
        BOOL exists = TRUE;
        int index = 3;
        EXPECT_FALSE(m_apps->AddFile(path.c_str(), 0, 0, &newId, &exists, &index));
        EXPECT_FALSE(exists);
        EXPECT_EQ(0u, newId);
        EXPECT_EQ(-1, index);
    }
    // The result pointers may be null too; a null path still just returns FALSE.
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

    // An invalid but non-null start value, so the null check below proves that a failed GetItem
    // clears the pointer. It must not be used or released.
    IAppItem* item = reinterpret_cast<IAppItem*>(1);
    EXPECT_FALSE(m_apps->GetItem(kAddTileItemId, &item));
    EXPECT_EQ(nullptr, item);
    EXPECT_FALSE(m_apps->GetItem(0, &item));
    EXPECT_FALSE(m_apps->GetItem(123456, &item));
    EXPECT_FALSE(m_apps->GetItem(a, nullptr));
    EXPECT_EQ(0, m_apps->GetIds(nullptr, 3));
    DWORD one = 0;
    EXPECT_EQ(0, m_apps->GetIds(&one, 0));
    // A buffer shorter than the list is filled from the front: the top level holds a and two
    // folders, and one slot receives a.
    EXPECT_EQ(1, m_apps->GetIds(&one, 1));
    EXPECT_EQ(a, one);
    EXPECT_FALSE(m_apps->MoveItem(a, -1));
    // Valid positions end at GetCount() - 1, so the count itself is already out of range.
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
    // The folder holds b alone, so 0 is its only valid index and 1 is the first one past the end.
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
    // Both refused names leave the old one, which was taken from A.exe without the extension.
    EXPECT_STREQ(L"A", item->GetName());
    BOOL isBitmap = TRUE;
    // Size 32 gives no icon, while the icon test below gets one for 48 and for 16.
    EXPECT_EQ(nullptr, item->GetIcon(&isBitmap, 32));
    // An item removed while held fails its actions but stays safe to call.
    EXPECT_TRUE(m_apps->RemoveItem(a));
    EXPECT_FALSE(item->Run());
    EXPECT_FALSE(item->SetName(L"again"));
    // The held reference keeps the object alive, so its name can still be read, unchanged by the
    // refused SetName.
    EXPECT_STREQ(L"A", item->GetName());
    item->Release();
    // The two folders remain; b is inside one of them and does not count at the top level.
    EXPECT_EQ(2, m_apps->GetCount());
}

TEST_F(AppManagerTest, IconsAreKeptByTheComponentOnePerItemAndSize) {
    DWORD id = Add(Program(L"Iconic.exe"));
    IAppItem* item = nullptr;
    ASSERT_TRUE(m_apps->GetItem(id, &item));
    // Starts as TRUE so that the call has to clear it: the handle is an icon, not a bitmap.
    BOOL isBitmap = TRUE;
    HANDLE big = item->GetIcon(&isBitmap, 48);
    EXPECT_FALSE(isBitmap);
    ASSERT_NE(nullptr, big);
    HANDLE small = item->GetIcon(nullptr, 16);
    ASSERT_NE(nullptr, small);
    EXPECT_NE(big, small);
    item->Release();

    ASSERT_TRUE(m_apps->GetItem(id, &item));
    // A newly fetched item returns the very same handle, so a caller must not destroy it: others
    // may still be using it.
    EXPECT_EQ(big, item->GetIcon(&isBitmap, 48));
    item->Release();
    // Still usable after the item objects are gone: the component owns it.
    ICONINFO info = {};
    // GetIconInfo makes new bitmaps that belong to the caller, hence the deletes. The colour
    // bitmap is null for a black-and-white icon.
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(big), &info));
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);

    IAppFolderManager* folders = FolderManager();
    DWORD folder = folders->CreateFolder(L"F");
    folders->Release();
    ASSERT_TRUE(m_apps->GetItem(folder, &item));
    // A folder has no icon of its own, so callers must be ready for null.
    EXPECT_EQ(nullptr, item->GetIcon(&isBitmap, 48));
    item->Release();
}

}  // namespace
