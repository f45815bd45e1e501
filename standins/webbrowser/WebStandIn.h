// The web browser stand-in: an in-process ActiveX control of this project
// that takes the web browser control's place where no HTML engine runs.
// It serves CLSID_WebBrowser (when registered for it, or when a host's
// creator hands it over) and its own class id below.
//
// It hosts no engine: a navigation runs an outcome of its script (the file
// named by QL_WEBSTANDIN_SCRIPT, else "ok" for every navigation) and fires
// DWebBrowserEvents2 with the real control's argument lists. It asks its
// site for the host information and window.external as the engine does,
// paints the address it shows, and records every call it gets (in memory,
// and as lines appended to the file named by QL_WEBSTANDIN_LOG).
//
// Script lines, one navigation each in order (the last one repeats); "#"
// starts a comment:
//   ok                 the page loads
//   fail               the navigation fails (NavigateError); when the host
//                      leaves Cancel false, the error page loads
//   hold:NAME          the page loads once the named event is set
// followed, on the same line, by actions after the load:
//   notify:N:TEXT      a script calls window.external.ORV_Notify(N, TEXT)
//   newwindow:ADDRESS  a link asks for a new window (NewWindow3)
// and lines of their own:
//   refresh:complete   a Refresh reports a completed document (as some
//                      controls do); by default it reports only the download
#pragma once
#include <windows.h>
#include <oaidl.h>

// {8488CF64-CA1B-4EC9-ACA2-E2B517D874EB}
static const CLSID CLSID_WebStandIn = {
    0x8488CF64, 0xCA1B, 0x4EC9, {0xAC, 0xA2, 0xE2, 0xB5, 0x17, 0xD8, 0x74, 0xEB}};

// {B1D02BEA-2A56-403D-AD13-E4BAEA308C89}
static const IID IID_IWebStandIn = {
    0xB1D02BEA, 0x2A56, 0x403D, {0xAD, 0x13, 0xE4, 0xBA, 0xEA, 0x30, 0x8C, 0x89}};

// What unit tests ask of the stand-in besides the browser interfaces.
class IWebStandIn : public IUnknown {
public:
    // Every recorded call since the last clear, one line each.
    virtual HRESULT STDMETHODCALLTYPE GetRecord(BSTR* lines) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearRecord() = 0;
    // The ready state get_ReadyState reports from now on.
    virtual HRESULT STDMETHODCALLTYPE SetReadyState(LONG state) = 0;
    // Fires one navigation event with the real control's arguments for the
    // address (DISPIDs 104, 250, 252, 259, 271, 273); the Cancel argument
    // starts as *cancel (when given) and *cancel gets it as the sinks left
    // it.
    virtual HRESULT STDMETHODCALLTYPE FireNavigationEvent(DISPID id, BSTR address,
                                                          VARIANT_BOOL* cancel) = 0;
    // Fires an event with any argument list, for malformed ones.
    virtual HRESULT STDMETHODCALLTYPE FireRawEvent(DISPID id, DISPPARAMS* params) = 0;
    // Number of sinks connected to the DWebBrowserEvents2 point.
    virtual HRESULT STDMETHODCALLTYPE GetConnectionCount(LONG* count) = 0;
    // The site's answers, asked as the engine asks them.
    virtual HRESULT STDMETHODCALLTYPE AskHostInfo(DWORD* flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE AskContextMenu(HRESULT* answer) = 0;
    virtual HRESULT STDMETHODCALLTYPE AskExternal(IDispatch** external) = 0;
    // The window the control paints into, null while not active.
    virtual HRESULT STDMETHODCALLTYPE GetViewWindow(HWND* view) = 0;
};

__CRT_UUID_DECL(IWebStandIn, 0xB1D02BEA, 0x2A56, 0x403D, 0xAD, 0x13, 0xE4, 0xBA, 0xEA, 0x30, 0x8C,
                0x89)
