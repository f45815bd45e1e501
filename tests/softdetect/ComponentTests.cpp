// The component answers of ZQBase.dll through its two exports: the class
// list, the detector singleton and new program descriptions.
#include <gtest/gtest.h>

#include "ZQBaseClient.h"

namespace {

// {00000000-0000-0000-C000-000000000046}, which no class answers.
const GUID kUnknownId = {0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Walks the PE headers of the loaded module to its export directory and collects the names.
// Addresses in these tables are relative to the module's base, so each one is added to base before
// use. The module must stay loaded while this runs.
std::vector<std::string> ExportNames(HMODULE module) {
    auto base = reinterpret_cast<const uint8_t*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    auto names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::vector<std::string> out;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        out.push_back(reinterpret_cast<const char*>(base + names[i]));
    // Equal counts mean that no function is exported by ordinal alone, which the list of names
    // would not reveal.
    EXPECT_EQ(exports->NumberOfFunctions, exports->NumberOfNames);
    return out;
}

}  // namespace

TEST(Component, ExportsExactlyTheTwoFunctions) {
    ZQBaseClient client;
    ASSERT_TRUE(client.Load());
    // The export name table is kept in sorted order, so the vectors can be compared element by
    // element.
    EXPECT_EQ(ExportNames(client.Module()),
              (std::vector<std::string>{"OVCCreateInstanceImpl", "OVCReleaseDLLImpl"}));
}

TEST(Component, UnknownIdGivesNothing) {
    ZQBaseClient client;
    // Starts as a non-null value, so that finding null afterwards proves that the failed call
    // wrote it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(client.Create(kUnknownId, &out), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(client.Create(IID_ISoftDetector, nullptr), 0);
}

// Follows the reference count through the singleton's life: 2 after the first request, 3 after the
// second, 4 after QueryInterface, and 1 after three releases.
TEST(Component, DetectorIsOneSharedInstance) {
    ZQBaseClient client;
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_EQ(client.Create(IID_ISoftDetector, &a), 1);
    auto* first = static_cast<IOVCInterface*>(a);
    EXPECT_EQ(first->GetRefCount(), 2);  // the caller's and the singleton map's
    ASSERT_EQ(client.Create(IID_ISoftDetector2, &b), 1);
    EXPECT_EQ(b, a);
    EXPECT_EQ(first->GetRefCount(), 3);
    EXPECT_STREQ(first->GetRuntimeClass()->GetClassName(), L"CSoftDetector");
    EXPECT_EQ(first->GetRuntimeClass()->IsSingleton(), 1);
    // Both ids give the whole object.
    void* q = nullptr;
    ASSERT_EQ(first->QueryInterface(IID_ISoftDetector, &q), 1);
    EXPECT_EQ(q, a);
    EXPECT_EQ(first->QueryInterface(IID_ISoftInfo, &q), 0);
    // One release for each reference taken above: two from Create and one from QueryInterface. The
    // failed query for ISoftInfo added none.
    first->Release();
    first->Release();
    first->Release();
    EXPECT_EQ(first->GetRefCount(), 1);  // the map's

    // After the library's release a request makes a new detector.
    client.ReleaseDll();
    void* c = nullptr;
    ASSERT_EQ(client.Create(IID_ISoftDetector, &c), 1);
    // A count of 2 is again the caller plus the map, as for the very first request, so the new
    // detector was entered in the map as well.
    EXPECT_EQ(static_cast<IOVCInterface*>(c)->GetRefCount(), 2);
    static_cast<IOVCInterface*>(c)->Release();
}

TEST(Component, ProgramDescriptionsAreNewObjects) {
    ZQBaseClient client;
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_EQ(client.Create(IID_ISoftInfo, &a), 1);
    ASSERT_EQ(client.Create(IID_ISoftInfo2, &b), 1);
    EXPECT_NE(a, b);
    // The void pointer is first turned back into IOVCInterface, the type used for it throughout
    // these tests, and only then cast down. Ref takes over the reference from Create without
    // adding one, hence the count of 1 below.
    Ref<ISoftInfo2> info(static_cast<ISoftInfo2*>(static_cast<IOVCInterface*>(a)));
    Ref<ISoftInfo2> other(static_cast<ISoftInfo2*>(static_cast<IOVCInterface*>(b)));
    EXPECT_EQ(info->GetRefCount(), 1);
    EXPECT_EQ(info->GetID(), 0u);
    for (const wchar_t* text : {info->GetName(), info->GetPath(), info->GetArguments(),
                                info->GetIconPath(), info->GetVersion()})
        EXPECT_STREQ(text, L"");
    EXPECT_EQ(info->GetIconIndex(), 0);
    EXPECT_EQ(info->GetOSVer(), 0u);
    EXPECT_EQ(info->GetOSBit(), 0u);
    EXPECT_EQ(info->IsOSSupported(), 0);  // zero masks admit nothing here
    EXPECT_STREQ(info->GetRuntimeClass()->GetClassName(), L"CSoftInfo");

    // A marker value. A failed QueryInterface leaves the output untouched, unlike Create, which
    // sets it to null.
    void* q = reinterpret_cast<void*>(1);
    EXPECT_EQ(info->QueryInterface(IID_ISoftDetector, &q), 0);
    EXPECT_EQ(q, reinterpret_cast<void*>(1));
    for (const GUID* id : {&IID_ISoftInfo, &IID_ISoftInfo2}) {
        ASSERT_EQ(info->QueryInterface(*id, &q), 1);
        EXPECT_EQ(q, a);
        EXPECT_EQ(info->GetRefCount(), 2);
        // Gives back the reference the query added, so the next round again starts from 1 and
        // expects 2.
        info->Release();
    }
    EXPECT_EQ(info->QueryInterface(IID_ISoftInfo, nullptr), 0);
}
