// The stand-in web browser control (see WebStandIn.h): an OLE control that
// activates in place in its site's window, paints the address it shows,
// navigates by its script and fires DWebBrowserEvents2.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <ocidl.h>
#include <mshtmhst.h>

#include <string>

#include "InterfaceStubs.h"
#include "StandInDocument.h"
#include "StandInEvents.h"
#include "StandInRecord.h"
#include "StandInScript.h"
#include "WebStandIn.h"

namespace webstandin {

// Objects alive in the module, for DllCanUnloadNow.
extern LONG g_liveObjects;

class Control final : public NoAutomation<WebBrowser2Stubs>,
                      public IOleObject,
                      public IOleInPlaceObject,
                      public IOleInPlaceActiveObject,
                      public IConnectionPointContainer,
                      public IWebStandIn,
                      public IDocumentOwner {
public:
    // Record needs a serial number and EventPoint needs its container, and neither has a default
    // constructor, so both must be set in the initializer list. Passing `this` to the event point
    // there is fine because its constructor only stores the pointer.
    Control();
    // A copy would duplicate the raw interface pointers and window handles below without taking
    // references or owning the windows.
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    // This count also serves m_point, whose AddRef and Release forward to its container. A host
    // that holds only the connection point therefore still keeps the whole control alive.
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IWebBrowser2: what the stand-in implements; the rest is E_NOTIMPL.
    HRESULT STDMETHODCALLTYPE Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT* postData,
                                       VARIANT* headers) override;
    HRESULT STDMETHODCALLTYPE Refresh() override;
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE put_Silent(VARIANT_BOOL silent) override;
    HRESULT STDMETHODCALLTYPE get_Silent(VARIANT_BOOL* silent) override;
    HRESULT STDMETHODCALLTYPE get_Document(IDispatch** out) override;
    HRESULT STDMETHODCALLTYPE get_ReadyState(READYSTATE* state) override;
    HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* out) override;

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** out) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override;
    HRESULT STDMETHODCALLTYPE Close(DWORD option) override;
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override;
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** out) override;
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, WINBOOL, DWORD) override;
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject** out) override;
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                                     LPCRECT rect) override;
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** out) override;
    HRESULT STDMETHODCALLTYPE Update() override;
    HRESULT STDMETHODCALLTYPE IsUpToDate() override;
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override;
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR* out) override;
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override;
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL* size) override;
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override;
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** out) override;
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD* status) override;
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override;

    // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(WINBOOL) override;
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    HRESULT STDMETHODCALLTYPE UIDeactivate() override;
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT pos, LPCRECT clip) override;
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override;
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG msg) override;
    HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(WINBOOL) override;
    HRESULT STDMETHODCALLTYPE OnDocWindowActivate(WINBOOL) override;
    HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, WINBOOL) override;
    HRESULT STDMETHODCALLTYPE EnableModeless(WINBOOL) override;

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;

    // IWebStandIn
    HRESULT STDMETHODCALLTYPE GetRecord(BSTR* lines) override;
    HRESULT STDMETHODCALLTYPE ClearRecord() override;
    HRESULT STDMETHODCALLTYPE SetReadyState(LONG state) override;
    // Inside the class this name hides the free function webstandin::FireNavigationEvent, which
    // builds the argument list, so a call to that one has to be qualified.
    HRESULT STDMETHODCALLTYPE FireNavigationEvent(DISPID id, BSTR address,
                                                  VARIANT_BOOL* cancel) override;
    HRESULT STDMETHODCALLTYPE FireRawEvent(DISPID id, DISPPARAMS* params) override;
    HRESULT STDMETHODCALLTYPE GetConnectionCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE AskHostInfo(DWORD* flags) override;
    HRESULT STDMETHODCALLTYPE AskContextMenu(HRESULT* answer) override;
    HRESULT STDMETHODCALLTYPE AskExternal(IDispatch** external) override;
    HRESULT STDMETHODCALLTYPE GetViewWindow(HWND* view) override;

    // IDocumentOwner
    void OnWindowFocus() override;
    // The pointer reaches into m_address and is good only until that string changes or is
    // destroyed. A caller must copy the text at once, as Document::get_URL does with
    // SysAllocString.
    const wchar_t* CurrentAddress() override { return m_address.c_str(); }

    // Messages of the view window and the engine window.
    LRESULT OnViewMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp);
    void OnEngineMessage(UINT msg, WPARAM wp);

private:
    // Private, so the object can be neither deleted by a holder nor put on the stack; its end has
    // to come from inside the class.
    ~Control();

    HRESULT ActivateInPlace(IOleClientSite* site, HWND parent, LPCRECT rect);
    HRESULT ActivateUI();
    void RunNavigation();
    void CompleteLoad(const std::wstring& address);
    // Takes an action such as "notify:3:done". Script::Parse splits a line at white space, so one
    // action is one word and its text or address cannot contain a blank.
    void RunAfterLoad(const std::wstring& action);
    void CallExternal(int number, const std::wstring& text);
    void ShowAddress(const std::wstring& address);
    // The result is a VARIANT_BOOL, whose true value is -1: compare it with VARIANT_FALSE, not
    // with 1 or true.
    VARIANT_BOOL Fire(DISPID id, const std::wstring& address,
                      VARIANT_BOOL cancelAtStart = VARIANT_FALSE);
    IDocHostUIHandler* HostHandler();  // with a reference, or null
    // Adds no reference, so the pointer is valid only while the control lives. Event arguments can
    // use it because the event code treats the browser pointer as borrowed too.
    IDispatch* Self() { return static_cast<IWebBrowser2*>(this); }

    // Starts at one: whoever creates the control already owns a reference and must not add another
    // for itself.
    LONG m_refs = 1;
    Record m_record;
    Script m_script;
    // A sink's reference is given back by Unadvise, by DropAll or when this member is destroyed. A
    // sink that itself holds the control forms a cycle, and then the destructor cannot run until
    // one side lets go.
    EventPoint m_point;
    IOleClientSite* m_site = nullptr;
    IOleInPlaceSite* m_inPlaceSite = nullptr;
    IOleInPlaceFrame* m_frame = nullptr;
    // The host may hold references to the document beyond the control's life. Document::Cut has to
    // come before the control disappears, or a later focus() or get_URL would call into a dead
    // object.
    Document* m_document = nullptr;
    HWND m_view = nullptr;
    HWND m_engine = nullptr;  // message-only window that runs navigations
    std::wstring m_address;   // what the view shows
    // CurrentAddress reads m_address alone, so a document asked for its URL does not report an
    // address that is still waiting here.
    std::wstring m_pending;   // the navigation waiting for its turn
    // A default Outcome reads as kLoad with an empty event name, so its content cannot tell that
    // nothing is waiting; that takes the separate flag m_holding.
    Outcome m_held;           // a load waiting for its event
    bool m_holding = false;
    READYSTATE m_readyState = READYSTATE_UNINITIALIZED;
    bool m_silent = false;
    bool m_uiActive = false;
};

}  // namespace webstandin
