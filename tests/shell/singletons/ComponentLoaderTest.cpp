/*
 * Checks how component libraries are loaded on demand, shared and unloaded, and how the
 * process-wide objects built on them behave. The loader tests request instances by path and class
 * id, then compare the loader's own list with what Windows reports as loaded. The shared-manager
 * test does the same one level up, where the managers come from the core library and a single
 * release drops them with it. The tests need DUZavu.dll beside the test executable.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "contracts/AppManager.h"
#include "contracts/ProcessManager.h"
#include "singletons/ComponentLoader.h"
#include "singletons/Singletons.h"
#include "singletons/TestFiles.h"

namespace {

std::wstring Upper(std::wstring text) {
    CharUpperBuffW(&text[0], DWORD(text.size()));
    return text;
}

// A marker that is compared but never dereferenced. It tells an output left alone from one set to
// null.
void* const kUntouched = reinterpret_cast<void*>(0x1234);

TEST(ComponentLoaderTest, FailedLoadIsRetriedAndLetterCaseSharesOneModule) {
    shelltest::TempDir dir(L"loader");
    const std::wstring library = dir.File(L"CompCopy.dll");

    void* out = kUntouched;
    EXPECT_EQ(0, CreateComponentInstance(library.c_str(), CLSID_ProcessManager, &out));
    EXPECT_EQ(kUntouched, out);
    // A failed load must leave no entry behind, or the retry below would find the failure instead
    // of the file.
    EXPECT_EQ(nullptr, GetLoadedComponentLibrary(library.c_str()));

    // The library appears: the next request loads it.
    ASSERT_TRUE(CopyFileW((shelltest::ExeDir() + L"\\DUZavu.dll").c_str(), library.c_str(), FALSE));
    out = nullptr;
    EXPECT_NE(0, CreateComponentInstance(Upper(library).c_str(), CLSID_ProcessManager, &out));
    ASSERT_NE(nullptr, out);
    // The caller owns the returned instance and gives it up before the library is unloaded, while
    // its code is still mapped.
    static_cast<IOVCInterface*>(out)->Release();
    HMODULE module = GetLoadedComponentLibrary(library.c_str());
    ASSERT_NE(nullptr, module);

    void* second = nullptr;
    EXPECT_NE(0, CreateComponentInstance(library.c_str(), CLSID_AppManager, &second));
    ASSERT_NE(nullptr, second);
    static_cast<IOVCInterface*>(second)->Release();
    EXPECT_EQ(module, GetLoadedComponentLibrary(Upper(library).c_str()));

    // An id the library does not know: the export's own failure.
    const GUID unknown = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
    out = nullptr;
    EXPECT_EQ(0, CreateComponentInstance(library.c_str(), unknown, &out));
    EXPECT_EQ(nullptr, out);

    // One release unloads it: it was loaded once for all three requests.
    ReleaseComponentLibrary(Upper(library).c_str());
    EXPECT_EQ(nullptr, GetLoadedComponentLibrary(library.c_str()));
    // Windows counts loads per module, so a second load by any request would keep it mapped after
    // this single release.
    EXPECT_EQ(nullptr, GetModuleHandleW(library.c_str()));
    EXPECT_TRUE(DeleteFileW(library.c_str()));
}

// The library loads but cannot create instances, so the request returns 0 with the output
// untouched. Its entry survives even a release, unlike that of a library that has the exports.
TEST(ComponentLoaderTest, LibraryWithoutTheExportsStaysListed) {
    const wchar_t* library = L"Version.DLL";
    void* out = kUntouched;
    EXPECT_EQ(0, CreateComponentInstance(library, CLSID_AppManager, &out));
    EXPECT_EQ(kUntouched, out);
    HMODULE module = GetLoadedComponentLibrary(L"version.dll");
    ASSERT_NE(nullptr, module);
    ReleaseComponentLibrary(library);
    EXPECT_EQ(module, GetLoadedComponentLibrary(library));

    // Paths never loaded, empty or null: nothing happens.
    ReleaseComponentLibrary(L"C:\\never\\loaded.dll");
    ReleaseComponentLibrary(nullptr);
    EXPECT_EQ(0, CreateComponentInstance(nullptr, CLSID_AppManager, &out));
    EXPECT_EQ(0, CreateComponentInstance(L"", CLSID_AppManager, &out));
    EXPECT_EQ(kUntouched, out);
}

TEST(SharedComponentsTest, ManagersAreBuiltOnceAndReleasedWithTheLibrary) {
    shelltest::TempDir appData(L"appdata");
    SetEnvironmentVariableW(L"APPDATA", appData.Path().c_str());
    EXPECT_EQ(shelltest::ExeDir() + L"\\DUZavu.dll", GetCoreLibraryPath());

    IAppManager* apps = GetAppManager();
    ASSERT_NE(nullptr, apps);
    EXPECT_EQ(apps, GetAppManager());
    // The count is the same after another call, so the getter adds no reference for its caller,
    // and callers must not release what it returns.
    const long count = apps->GetRefCount();
    GetAppManager();
    EXPECT_EQ(count, apps->GetRefCount());
    IProcessManager* processes = GetProcessManager();
    ASSERT_NE(nullptr, processes);
    EXPECT_EQ(processes, GetProcessManager());
    EXPECT_NE(nullptr, GetLoadedComponentLibrary(GetCoreLibraryPath().c_str()));

    // Both manager pointers are dead from here on, since their code is unloaded too.
    ReleaseSharedComponents();
    EXPECT_EQ(nullptr, GetLoadedComponentLibrary(GetCoreLibraryPath().c_str()));
    EXPECT_EQ(nullptr, GetModuleHandleW(GetCoreLibraryPath().c_str()));

    // Asked again after the release, the library is loaded again.
    ASSERT_NE(nullptr, GetAppManager());
    ReleaseSharedComponents();
    EXPECT_EQ(nullptr, GetLoadedComponentLibrary(GetCoreLibraryPath().c_str()));
}

TEST(SingletonsTest, GdiplusStartsOnceAndTheDialogFlagIsShared) {
    GdiplusState& state = GetGdiplusState();
    EXPECT_TRUE(state.started);
    EXPECT_NE(0u, state.token);
    const ULONG_PTR token = state.token;
    StartGdiplus();
    EXPECT_EQ(token, GetGdiplusState().token);

    EXPECT_EQ(0, GetFileDialogOpenFlag());
    // The getter returns a reference, so the assignment changes the one shared flag; it is set
    // back to 0 for whatever runs next.
    GetFileDialogOpenFlag() = 1;
    EXPECT_EQ(1, GetFileDialogOpenFlag());
    GetFileDialogOpenFlag() = 0;

    EXPECT_EQ(L"", MakeEmptyText(L"anything"));
}

}  // namespace
