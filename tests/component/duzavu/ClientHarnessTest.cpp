// The library as the program's loader sees it: two exports, class ids,
// counts, singletons and QueryInterface.
#include <gtest/gtest.h>

#include "DuzavuClient.h"
#include "contracts/AppManager.h"
#include "contracts/ProcessManager.h"

namespace {

// {11111111-2222-3333-4444-555555555555}: answered by nobody.
const GUID kUnknownId = {
    0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

using Harness = DuzavuTest;

// Reads the export directory from the loaded image itself, since two successful GetProcAddress
// calls would not show a third export.
TEST_F(Harness, ExportsOnlyTheTwoModelFunctions) {
    EXPECT_NE(nullptr, GetProcAddress(m_module, "OVCCreateInstanceImpl"));
    EXPECT_NE(nullptr, GetProcAddress(m_module, "OVCReleaseDLLImpl"));
    // A module handle is the address at which the image is mapped, so its headers can be read in
    // place; e_lfanew and VirtualAddress are offsets from that base.
    auto* base = reinterpret_cast<const BYTE*>(m_module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE(0u, dir.VirtualAddress);
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    // The function count also takes in exports that have an ordinal but no name, which the name
    // count would miss.
    EXPECT_EQ(2u, exports->NumberOfFunctions);
    EXPECT_EQ(2u, exports->NumberOfNames);
}

TEST_F(Harness, UnknownIdAndNullOutFail) {
    // Starts as a non-null value, so the null seen after the failed call must have been written by
    // it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(0, m_create(kUnknownId, &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(0, m_create(CLSID_AppManager, nullptr));
}

TEST_F(Harness, ManagersAreSingletonsCountedWithTheLibrary) {
    struct Case {
        const GUID* id;
        const wchar_t* className;
    } cases[] = {{&CLSID_AppManager, L"CAppManager"}, {&CLSID_ProcessManager, L"CProcessManager"}};
    for (const Case& c : cases) {
        IOVCInterface* first = Create<IOVCInterface>(*c.id);
        ASSERT_NE(nullptr, first);
        // Worked through: 2 after the first Create, 3 after the second returns the same object,
        // and 1 once both callers have released.
        EXPECT_EQ(2, first->GetRefCount());  // the caller's and the library's
        IOVCInterface* second = Create<IOVCInterface>(*c.id);
        EXPECT_EQ(first, second);
        EXPECT_EQ(3, first->GetRefCount());
        EXPECT_STREQ(c.className, first->GetRuntimeClass()->GetClassName());
        EXPECT_EQ(1, first->GetRuntimeClass()->IsSingleton());
        first->Release();
        second->Release();
        // Reading through first after the caller's last Release is valid because the library's own
        // reference keeps the object alive.
        EXPECT_EQ(1, first->GetRefCount());
    }
}

TEST_F(Harness, ReleaseDllEndsTheInstancesAndANewRequestMakesNewOnes) {
    IAppManager* apps = Create<IAppManager>(CLSID_AppManager);
    ASSERT_NE(nullptr, apps);
    apps->Release();
    // Drops the library's own reference, the last one left, while the module stays loaded; the
    // next Create must therefore build a new instance with the usual count of 2.
    m_release();
    IAppManager* again = Create<IAppManager>(CLSID_AppManager);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(2, again->GetRefCount());
    again->Release();
}

TEST_F(Harness, QueryInterfaceAnswersTheManagersOwnIdsOnly) {
    IAppManager* apps = Create<IAppManager>(CLSID_AppManager);
    ASSERT_NE(nullptr, apps);
    // Marks the pointer so that the check below can tell it was left untouched. A refused
    // QueryInterface does not clear it, whereas a refused m_create does.
    void* out = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(0, apps->QueryInterface(CLSID_ProcessManager, &out));
    EXPECT_EQ(0, apps->QueryInterface(IID_IAppFolder, &out));
    EXPECT_EQ(reinterpret_cast<void*>(0x1234), out);
    EXPECT_EQ(0, apps->QueryInterface(CLSID_AppManager, nullptr));

    ASSERT_EQ(1, apps->QueryInterface(IID_IAppFolderManager, &out));
    auto* folders = static_cast<IAppFolderManager*>(out);
    // Both interfaces share one count: the library's, the one from Create and the one just added
    // by QueryInterface.
    EXPECT_EQ(3, folders->GetRefCount());
    void* back = nullptr;
    ASSERT_EQ(1, folders->QueryInterface(CLSID_AppManager, &back));
    EXPECT_EQ(static_cast<void*>(apps), back);
    folders->Release();
    static_cast<IAppManager*>(back)->Release();
    // The way back through folders had raised the count to 4; releasing folders and back returns
    // it to 2.
    EXPECT_EQ(2, apps->GetRefCount());

    IProcessManager* procs = Create<IProcessManager>(CLSID_ProcessManager);
    ASSERT_NE(nullptr, procs);
    EXPECT_EQ(0, procs->QueryInterface(CLSID_AppManager, &out));
    ASSERT_EQ(1, procs->QueryInterface(CLSID_ProcessManager, &out));
    EXPECT_EQ(static_cast<void*>(procs), out);
    // Two releases through the same pointer, one for Create and one for the successful
    // QueryInterface, which returned the same object.
    procs->Release();
    procs->Release();
    apps->Release();
}

TEST_F(Harness, ItemObjectsStartAtOneAndDieWithTheirLastRelease) {
    IAppManager* apps = Create<IAppManager>(CLSID_AppManager);
    ASSERT_NE(nullptr, apps);
    std::wstring file = ExeFolder() + L"\\duzavu_sleeper.exe";
    DWORD id = 0;
    ASSERT_TRUE(apps->AddFile(file.c_str(), 0, 0, &id, nullptr, nullptr));
    IAppItem* item = nullptr;
    ASSERT_TRUE(apps->GetItem(id, &item));
    // Unlike the managers, which start at 2, an item carries the caller's reference alone, so the
    // one Release below is its last.
    EXPECT_EQ(1, item->GetRefCount());
    void* out = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(0, item->QueryInterface(IID_IAppFolder, &out));  // not a folder
    EXPECT_EQ(reinterpret_cast<void*>(0x1234), out);
    item->Release();
    apps->Release();
}

}  // namespace
