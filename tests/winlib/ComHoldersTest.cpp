/*
 * Checks ownership in the wl holders for interface pointers, BSTRs and VARIANTs, and typed reads
 * and writes through the registry key holder. Counted is a COM object on the stack whose reference
 * count can be read directly, so a test can follow it through copying, moving, detaching and
 * attaching. The string and variant tests compare pointers to tell a deep copy from a shared one.
 * The registry test writes real values under HKEY_CURRENT_USER and removes them at the end.
 */
#include <gtest/gtest.h>

#include "WlComBstr.h"
#include "WlComPtr.h"
#include "WlComVariant.h"
#include "WlRegKey.h"

namespace {

struct Counted : IUnknown {
    // Starts at 1 for the test itself, which gives that reference back with its own Release at the
    // end.
    LONG refs = 1;
    bool* freed;
    explicit Counted(bool* f) : freed(f) {}
    virtual ~Counted() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override {
        LONG n = --refs;
        if (n == 0) *freed = true;  // lives on the test's stack
        return n;
    }
};

}  // namespace

TEST(ComPtr, HoldsOneReferenceAcrossCopiesMovesAndAttach) {
    bool freed = false;
    Counted counted(&freed);
    Counted* obj = &counted;
    {
        wl::CComPtr<IUnknown> a(obj);
        EXPECT_EQ(obj->refs, 2);
        wl::CComPtr<IUnknown> b = a;
        EXPECT_EQ(obj->refs, 3);
        wl::CComPtr<IUnknown> c = std::move(b);
        EXPECT_EQ(obj->refs, 3);
        EXPECT_FALSE(b);
        // The count of 3 is made up of a, c and the test itself; b gave its share to c.
        c = c.p;  // self-assignment keeps the object alive
        EXPECT_EQ(obj->refs, 3);
        wl::CComPtr<IUnknown> q;
        // The address of the raw member is passed, so q takes over the reference that the query
        // has added.
        EXPECT_EQ(a.QueryInterface(&q.p), S_OK);
        EXPECT_EQ(obj->refs, 4);
        // Detach hands over c's reference without a Release, and Attach takes it without an
        // AddRef, so the count stays at 4: the test, a, q and then d.
        IUnknown* raw = c.Detach();
        EXPECT_EQ(obj->refs, 4);
        wl::CComPtr<IUnknown> d;
        d.Attach(raw);
        EXPECT_EQ(obj->refs, 4);
    }
    EXPECT_EQ(obj->refs, 1);
    obj->Release();
    EXPECT_TRUE(freed);
}

TEST(ComBstr, CopiesAppendsAndFrees) {
    wl::CComBSTR a(L"ab");
    wl::CComBSTR b = a;
    EXPECT_NE(a.m_str, b.m_str);
    EXPECT_EQ(b.Append(L"cd"), S_OK);
    EXPECT_STREQ(b, L"abcd");
    EXPECT_EQ(b.Length(), 4u);
    // The explicit length carries the text past the zero at index 1; a search for the terminator
    // would stop after x.
    wl::CComBSTR embedded(L"x\0y", 3);  // keeps an embedded zero
    EXPECT_EQ(embedded.Length(), 3u);
    wl::CComBSTR copy = embedded;
    EXPECT_EQ(copy.Length(), 3u);
    a = nullptr;
    EXPECT_TRUE(!a);
    EXPECT_EQ(a.Length(), 0u);
    EXPECT_EQ(a.Append(L"z"), S_OK);
    EXPECT_STREQ(a, L"z");
}

TEST(ComVariant, CopiesAttachesAndConverts) {
    wl::CComVariant s(L"123");
    EXPECT_EQ(s.vt, VT_BSTR);
    wl::CComVariant copy = s;
    EXPECT_NE(copy.bstrVal, s.bstrVal);
    EXPECT_EQ(copy.ChangeType(VT_I4), S_OK);
    EXPECT_EQ(copy.vt, VT_I4);
    EXPECT_EQ(copy.lVal, 123);

    VARIANT raw;
    VariantInit(&raw);
    raw.vt = VT_BSTR;
    raw.bstrVal = SysAllocString(L"moved");
    wl::CComVariant taken;
    EXPECT_EQ(taken.Attach(&raw), S_OK);
    // Attach moves the contents and leaves raw empty, so the BSTR has one owner and is freed once.
    EXPECT_EQ(raw.vt, VT_EMPTY);
    EXPECT_STREQ(taken.bstrVal, L"moved");

    bool freed = false;
    Counted counted(&freed);
    Counted* obj = &counted;
    {
        wl::CComVariant v(static_cast<IDispatch*>(static_cast<IUnknown*>(obj)));
        EXPECT_EQ(obj->refs, 2);
    }
    EXPECT_EQ(obj->refs, 1);
    obj->Release();
}

TEST(RegKey, WritesReadsAndRejectsWrongTypes) {
    const wchar_t* path = L"Software\\QuenlowWinlibTest";
    wl::CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, path), ERROR_SUCCESS);
    EXPECT_EQ(key.SetDWORDValue(L"n", 7), ERROR_SUCCESS);
    EXPECT_EQ(key.SetStringValue(L"s", L"\"C:\\a b\\x.exe\" /from=autorun"), ERROR_SUCCESS);
    DWORD n = 0;
    EXPECT_EQ(key.QueryDWORDValue(L"n", n), ERROR_SUCCESS);
    EXPECT_EQ(n, 7u);
    std::wstring s;
    EXPECT_EQ(key.QueryStringValue(L"s", s), ERROR_SUCCESS);
    EXPECT_EQ(s, L"\"C:\\a b\\x.exe\" /from=autorun");
    EXPECT_EQ(key.QueryDWORDValue(L"s", n), ERROR_INVALID_DATA);
    EXPECT_EQ(key.QueryStringValue(L"n", s), ERROR_INVALID_DATA);
    EXPECT_EQ(key.QueryStringValue(L"missing", s), ERROR_FILE_NOT_FOUND);
    // A string stored without its terminator is still read whole.
    const wchar_t raw[] = {L'a', L'b', L'c'};
    // sizeof gives 6 bytes for the three characters, with no terminator among them, so the reader
    // has to go by the stored size.
    RegSetValueExW(key, L"raw", 0, REG_SZ, reinterpret_cast<const BYTE*>(raw), sizeof(raw));
    EXPECT_EQ(key.QueryStringValue(L"raw", s), ERROR_SUCCESS);
    EXPECT_EQ(s, L"abc");
    EXPECT_EQ(key.DeleteValue(L"s"), ERROR_SUCCESS);
    // Closed before the tree is deleted; the failed Open below then shows that the key is gone.
    key.Close();
    RegDeleteTreeW(HKEY_CURRENT_USER, path);
    wl::CRegKey gone;
    EXPECT_EQ(gone.Open(HKEY_CURRENT_USER, path, KEY_READ), ERROR_FILE_NOT_FOUND);
}
