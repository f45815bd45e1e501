// A managed window without a Win32 window: it counts the Hide and Show calls
// the window manager passes it, so that tests can see which windows a tool
// hid. It holds its own reference until it is unregistered.
#pragma once
#include <string>

#include "singletons/Singletons.h"
#include "wndmgr/IWndMgr.h"

class FakeInnerWnd : public IInnerWnd {
public:
    explicit FakeInnerWnd(const wchar_t* name) : m_name(name) {
        GetWndMgr()->RegisterWnd(this, name);
    }
    ~FakeInnerWnd() { GetWndMgr()->UnregisterWnd(m_name.c_str()); }
    FakeInnerWnd(const FakeInnerWnd&) = delete;
    FakeInnerWnd& operator=(const FakeInnerWnd&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        if (out) *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }  // never deletes

    HWND GetHWnd() override { return nullptr; }
    IInnerWnd* FindWnd(const wchar_t*) override { return nullptr; }
    int HandleCommandLine() override { return 1; }
    BOOL Show() override {
        ++shows;
        visible = true;
        return TRUE;
    }
    int Hide() override {
        ++hides;
        visible = false;
        return 1;
    }
    BOOL IsVisible() override { return visible; }

    int shows = 0, hides = 0;
    bool visible = true;

private:
    std::wstring m_name;
    ULONG m_refs = 0;
};
