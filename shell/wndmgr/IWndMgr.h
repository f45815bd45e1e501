// The window manager's interfaces: managed windows are registered under a
// lower-cased name and found, shown and hidden by it.
#pragma once
#include <windows.h>
#include <unknwn.h>

class IInnerWnd : public IUnknown {
public:
    virtual HWND GetHWnd() = 0;
    // The manager's window of that name (no reference added), or null.
    virtual IInnerWnd* FindWnd(const wchar_t* name) = 0;
    virtual int HandleCommandLine() = 0;
    virtual BOOL Show() = 0;
    virtual int Hide() = 0;
    virtual BOOL IsVisible() = 0;

protected:
    ~IInnerWnd() = default;
};

class IInnerWndFactory {
public:
    // The window of the factory's table with that name, built from its skin
    // description on the first request and the registered one afterwards;
    // null for other names or when it cannot be built.
    virtual IInnerWnd* CreateInnerWnd(const wchar_t* name, HWND parent) = 0;

protected:
    ~IInnerWndFactory() = default;
};

class IWndMgr {
public:
    virtual IInnerWndFactory* GetInnerWndFactory() = 0;
    // 0 when either is null. The name (lower-cased) is listed again on each
    // call; the first window registered under it is kept, with a reference.
    virtual int RegisterWnd(IInnerWnd* wnd, const wchar_t* name) = 0;
    // Drops every listing of the name and releases its window.
    virtual int UnregisterWnd(const wchar_t* name) = 0;
    virtual int HideAll() = 0;
    virtual int HideAllExcept(const wchar_t* name) = 0;
    virtual int GetCount() = 0;
    // The window of the index-th listed name (no reference added), or null.
    virtual IInnerWnd* GetAt(int index) = 0;
    // The window registered under the name (no reference added), or null.
    virtual IInnerWnd* FindWnd(const wchar_t* name) = 0;
    // Drops every name and releases every window the manager holds.
    virtual int RemoveAll() = 0;

protected:
    ~IWndMgr() = default;
};

// Every managed window's HandleCommandLine, in list order.
int BroadcastCommandLine();
