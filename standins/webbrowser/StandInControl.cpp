/*
 * Behaves towards its host as an embeddable web browser control but loads no page: navigations end
 * as a script of outcomes says, and calls and steps are logged in m_record. A message-only engine
 * window drives the work, while a separate view window exists only during in-place activation.
 * Navigate stores the address in m_pending and posts a message; OnEngineMessage then calls
 * RunNavigation, which takes the next Outcome and loads, fails or holds. A host sets a client
 * site, activates through DoVerb and ends with Close, which destroys the engine window. Event
 * sinks can call back into the control, so code that goes on after an event checks m_engine again.
 */
#include "StandInControl.h"

#include <exdisp.h>
#include <exdispid.h>

#include <cwchar>

// Symbol supplied by the linker at the module's load address. Its address serves as the HINSTANCE,
// so the classes and windows belong to this DLL and not to the host's executable.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace webstandin {

// Raised in the constructor and lowered at the end of the destructor; DllCanUnloadNow reads it.
LONG g_liveObjects = 0;

namespace {

const wchar_t kViewClass[] = L"QlWebStandInView";
const wchar_t kEngineClass[] = L"QlWebStandInEngine";
// Private messages for the engine window. They are posted, not sent, so the work starts only when
// the host's message loop dispatches them.
const UINT kRunNavigation = WM_APP + 1;
const UINT kRunRefresh = WM_APP + 2;
const UINT_PTR kHoldTimer = 1;
const wchar_t kErrorPagePrefix[] = L"res://webstandin/neterror.htm#";

LONG g_serial = 0;

HINSTANCE ModuleInstance() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// The user data is zero until the control stores its pointer after CreateWindowExW, and again once
// it lets go of the window. Messages in those spans get default handling.
LRESULT CALLBACK ViewProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* control = reinterpret_cast<Control*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (control) return control->OnViewMessage(hWnd, msg, wp, lp);
    return DefWindowProcW(hWnd, msg, wp, lp);
}

LRESULT CALLBACK EngineProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* control = reinterpret_cast<Control*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    // The pointer test matters here as well: once Close or the destructor has zeroed the user
    // data, no message can reach the control.
    if (control && (msg == kRunNavigation || msg == kRunRefresh || msg == WM_TIMER)) {
        control->OnEngineMessage(msg, wp);
        return 0;
    }
    return DefWindowProcW(hWnd, msg, wp, lp);
}

// Runs its body once per module load, however many controls are made. The second registration
// reuses wc, so each field that differs has to be set again before it.
void RegisterClasses() {
    static bool done = false;
    if (done) return;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &ViewProc;
    wc.hInstance = ModuleInstance();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kViewClass;
    RegisterClassExW(&wc);
    wc.style = 0;
    wc.lpfnWndProc = &EngineProc;
    wc.hCursor = nullptr;
    wc.lpszClassName = kEngineClass;
    RegisterClassExW(&wc);
    done = true;
}

std::wstring Text(BSTR text) {
    // Taking the length from SysStringLen keeps embedded null characters; a null BSTR becomes an
    // empty string.
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

}  // namespace

// The serial number goes up before use, so the first control records as 1. RegisterClasses must
// come before the engine window is created, or its class would not be known.
Control::Control() : m_record(static_cast<int>(InterlockedIncrement(&g_serial))), m_point(this) {
    InterlockedIncrement(&g_liveObjects);
    m_script.LoadFromEnvironment();
    m_document = new Document(this);
    RegisterClasses();
    // HWND_MESSAGE makes a window that is never shown and serves only to receive messages. It
    // belongs to the creating thread, so navigation events fire on that thread and need its
    // message loop.
    m_engine = CreateWindowExW(0, kEngineClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               ModuleInstance(), nullptr);
    if (m_engine) SetWindowLongPtrW(m_engine, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_record.Add(L"Created");
}

Control::~Control() {
    m_point.DropAll();
    if (m_engine) {
        // Zeroing the pointer before DestroyWindow keeps the messages sent during destruction from
        // calling into a control that is being taken apart.
        SetWindowLongPtrW(m_engine, GWLP_USERDATA, 0);
        DestroyWindow(m_engine);
    }
    if (m_view) {
        SetWindowLongPtrW(m_view, GWLP_USERDATA, 0);
        DestroyWindow(m_view);
    }
    if (m_frame) m_frame->Release();
    if (m_inPlaceSite) m_inPlaceSite->Release();
    if (m_site) m_site->Release();
    // get_Document hands out references, so the document can outlive the control. Cut therefore
    // comes before the control drops its own reference.
    m_document->Cut();
    m_document->Release();
    InterlockedDecrement(&g_liveObjects);
}

HRESULT STDMETHODCALLTYPE Control::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // IUnknown is answered with the same IWebBrowser2 pointer each time, since COM clients compare
    // IUnknown pointers to tell whether two interfaces belong to one object.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, IID_IWebBrowser) || IsEqualIID(iid, IID_IWebBrowserApp) ||
        IsEqualIID(iid, IID_IWebBrowser2))
        *out = static_cast<IWebBrowser2*>(this);
    else if (IsEqualIID(iid, IID_IOleObject))
        *out = static_cast<IOleObject*>(this);
    else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceObject))
        *out = static_cast<IOleInPlaceObject*>(this);
    else if (IsEqualIID(iid, IID_IOleInPlaceActiveObject))
        *out = static_cast<IOleInPlaceActiveObject*>(this);
    else if (IsEqualIID(iid, IID_IConnectionPointContainer))
        *out = static_cast<IConnectionPointContainer*>(this);
    else if (IsEqualIID(iid, IID_IWebStandIn))
        *out = static_cast<IWebStandIn*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE Control::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

ULONG STDMETHODCALLTYPE Control::Release() {
    const LONG left = InterlockedDecrement(&m_refs);
    // The remaining count was copied to a local because m_refs no longer exists after the delete.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

// ---- IWebBrowser2 ----

HRESULT STDMETHODCALLTYPE Control::Navigate(BSTR url, VARIANT*, VARIANT*, VARIANT*, VARIANT*) {
    m_record.Add(L"Navigate " + Text(url));
    if (!url) return E_INVALIDARG;
    if (!m_engine) return E_FAIL;
    // Navigation is asynchronous, as with the real control: the events come
    // from the message loop, never from inside this call.
    m_pending = Text(url);
    // Drops a hold left by an earlier navigation. Clearing the flag is needed besides KillTimer,
    // since a WM_TIMER already in the queue is still delivered and is ignored only by the
    // m_holding test.
    m_holding = false;
    KillTimer(m_engine, kHoldTimer);
    // Each call posts a message but m_pending keeps only the last address. After Navigate A and
    // Navigate B in a row, the first message runs B; if B loads at once, the second finds
    // m_pending empty and returns.
    PostMessageW(m_engine, kRunNavigation, 0, 0);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::Refresh() {
    m_record.Add(L"Refresh");
    if (m_engine) PostMessageW(m_engine, kRunRefresh, 0, 0);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::Stop() {
    m_record.Add(L"Stop");
    // A navigation message already posted finds m_pending empty and returns. When Stop is called
    // from a BeforeNavigate2 sink, the address comparison in RunNavigation ends that navigation
    // too.
    m_pending.clear();
    if (m_holding && m_engine) KillTimer(m_engine, kHoldTimer);
    m_holding = false;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::put_Silent(VARIANT_BOOL silent) {
    m_record.AddFormat(L"put_Silent %d", static_cast<int>(silent));
    // Any nonzero value counts as true, and get_Silent gives it back as VARIANT_TRUE (-1), so
    // passing 1 reads back as -1.
    m_silent = silent != VARIANT_FALSE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::get_Silent(VARIANT_BOOL* silent) {
    if (!silent) return E_POINTER;
    *silent = m_silent ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::get_Document(IDispatch** out) {
    m_record.Add(L"get_Document");
    if (!out) return E_POINTER;
    *out = nullptr;
    if (m_readyState == READYSTATE_UNINITIALIZED) return S_OK;  // nothing loaded yet
    *out = m_document;
    m_document->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::get_ReadyState(READYSTATE* state) {
    if (!state) return E_POINTER;
    *state = m_readyState;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::get_LocationURL(BSTR* out) {
    if (!out) return E_POINTER;
    *out = SysAllocString(m_address.c_str());
    return S_OK;
}

// ---- IOleObject ----

HRESULT STDMETHODCALLTYPE Control::SetClientSite(IOleClientSite* site) {
    m_record.Add(site ? L"SetClientSite" : L"SetClientSite null");
    // The new site gets its reference before the old one loses its own, so setting the same site
    // again cannot release it to zero in between.
    if (site) site->AddRef();
    if (m_site) m_site->Release();
    m_site = site;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::GetClientSite(IOleClientSite** out) {
    if (!out) return E_POINTER;
    *out = m_site;
    if (m_site) m_site->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::SetHostNames(LPCOLESTR, LPCOLESTR) {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::Close(DWORD) {
    m_record.Add(L"Close");
    // Deactivation comes first, while the view and the in-place site are still there to be told.
    // The client site stays until SetClientSite replaces it or the control is destroyed.
    InPlaceDeactivate();
    // Nothing more runs: pending navigations end with the control.
    if (m_engine) {
        SetWindowLongPtrW(m_engine, GWLP_USERDATA, 0);
        DestroyWindow(m_engine);
        // A null m_engine is also the mark of a closed control: Navigate then returns E_FAIL, and
        // a load under way stops at its next check.
        m_engine = nullptr;
    }
    m_pending.clear();
    m_holding = false;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::SetMoniker(DWORD, IMoniker*) {
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE Control::GetMoniker(DWORD, DWORD, IMoniker** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE Control::InitFromData(IDataObject*, WINBOOL, DWORD) {
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE Control::GetClipboardData(DWORD, IDataObject** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Control::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent,
                                          LPCRECT rect) {
    m_record.AddFormat(L"DoVerb %ld", verb);
    // Show and in-place activate only create the view; primary and UI activate go on to take focus
    // and tell the host's frame. Activation works when repeated, because both steps return S_OK if
    // already done.
    switch (verb) {
        case OLEIVERB_SHOW:
        case OLEIVERB_INPLACEACTIVATE:
            return ActivateInPlace(site, parent, rect);
        case OLEIVERB_PRIMARY:
        case OLEIVERB_UIACTIVATE: {
            const HRESULT hr = ActivateInPlace(site, parent, rect);
            return FAILED(hr) ? hr : ActivateUI();
        }
        case OLEIVERB_HIDE:
            if (m_view) ShowWindow(m_view, SW_HIDE);
            return S_OK;
        default:
            return OLEOBJ_S_INVALIDVERB;
    }
}

HRESULT STDMETHODCALLTYPE Control::EnumVerbs(IEnumOLEVERB** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE Control::Update() {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE Control::IsUpToDate() {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE Control::GetUserClassID(CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = CLSID_WebBrowser;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE Control::GetUserType(DWORD, LPOLESTR* out) {
    if (out) *out = nullptr;
    // Tells the caller to look the user type name up in the registry, so no string is returned.
    return OLE_S_USEREG;
}
HRESULT STDMETHODCALLTYPE Control::SetExtent(DWORD, SIZEL*) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE Control::GetExtent(DWORD, SIZEL* size) {
    if (!size) return E_POINTER;
    size->cx = size->cy = 0;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE Control::Advise(IAdviseSink*, DWORD* cookie) {
    if (cookie) *cookie = 0;
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE Control::Unadvise(DWORD) {
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE Control::EnumAdvise(IEnumSTATDATA** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE Control::GetMiscStatus(DWORD, DWORD* status) {
    if (!status) return E_POINTER;
    *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
              OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;
    return S_OK;
}
HRESULT STDMETHODCALLTYPE Control::SetColorScheme(LOGPALETTE*) {
    return E_NOTIMPL;
}

// ---- in-place activation ----

HRESULT Control::ActivateInPlace(IOleClientSite* site, HWND, LPCRECT) {
    // m_inPlaceSite doubles as the flag for being in-place active: InPlaceDeactivate clears it,
    // and ActivateUI refuses to run without it.
    if (m_inPlaceSite) return S_OK;
    // A site passed with the verb takes precedence over the one stored by SetClientSite; with
    // neither there is nowhere to activate.
    IOleClientSite* client = site ? site : m_site;
    if (!client) return E_UNEXPECTED;
    IOleInPlaceSite* inPlace = nullptr;
    if (FAILED(client->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace))) ||
        !inPlace)
        return E_NOINTERFACE;
    // Compared with S_OK because a host refuses with S_FALSE, which the FAILED macro would let
    // through.
    if (inPlace->CanInPlaceActivate() != S_OK) {
        inPlace->Release();
        return E_FAIL;
    }
    inPlace->OnInPlaceActivate();
    HWND parent = nullptr;
    inPlace->GetWindow(&parent);
    IOleInPlaceFrame* frame = nullptr;
    IOleInPlaceUIWindow* doc = nullptr;
    RECT pos = {0, 0, 0, 0}, clip = {0, 0, 0, 0};
    OLEINPLACEFRAMEINFO info = {};
    info.cb = sizeof(info);
    inPlace->GetWindowContext(&frame, &doc, &pos, &clip, &info);
    // GetWindowContext returns both interfaces with a reference for the caller. The document
    // window is not needed and is released at once; the frame's reference passes to m_frame.
    if (doc) doc->Release();
    m_inPlaceSite = inPlace;
    m_frame = frame;
    // The position is a rectangle in the parent's client coordinates, so left 10, right 210 gives
    // a width of 200. The current address becomes the window text, which ShowAddress keeps up to
    // date.
    m_view = CreateWindowExW(0, kViewClass, m_address.c_str(),
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, pos.left,
                             pos.top, pos.right - pos.left, pos.bottom - pos.top, parent, nullptr,
                             ModuleInstance(), nullptr);
    if (m_view) SetWindowLongPtrW(m_view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_record.AddFormat(L"InPlaceActivate %ldx%ld", pos.right - pos.left, pos.bottom - pos.top);
    return m_view ? S_OK : E_FAIL;
}

HRESULT Control::ActivateUI() {
    if (!m_inPlaceSite) return E_UNEXPECTED;
    if (m_uiActive) return S_OK;
    // Set before the host is called, so that if OnUIActivate or SetActiveObject leads back here,
    // the nested call returns at the check above.
    m_uiActive = true;
    m_inPlaceSite->OnUIActivate();
    if (m_frame) m_frame->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), L"page");
    if (m_view) SetFocus(m_view);
    m_record.Add(L"UIActivate");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::GetWindow(HWND* out) {
    if (!out) return E_POINTER;
    *out = m_view;
    return m_view ? S_OK : E_FAIL;
}
HRESULT STDMETHODCALLTYPE Control::ContextSensitiveHelp(WINBOOL) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Control::InPlaceDeactivate() {
    if (!m_inPlaceSite) return S_OK;
    // UI deactivation must come first, since it still needs m_frame and m_inPlaceSite to notify
    // the host.
    UIDeactivate();
    if (m_view) {
        SetWindowLongPtrW(m_view, GWLP_USERDATA, 0);
        DestroyWindow(m_view);
        m_view = nullptr;
    }
    // The member is cleared before the host is told, so a nested InPlaceDeactivate returns at
    // once. The local pointer carries the reference until the Release below.
    IOleInPlaceSite* site = m_inPlaceSite;
    m_inPlaceSite = nullptr;
    site->OnInPlaceDeactivate();
    site->Release();
    if (m_frame) {
        m_frame->Release();
        m_frame = nullptr;
    }
    m_record.Add(L"InPlaceDeactivate");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::UIDeactivate() {
    if (!m_uiActive) return S_OK;
    // Cleared before the calls to the host for the same reason as in ActivateUI: a nested call
    // then has nothing left to do.
    m_uiActive = false;
    if (m_frame) m_frame->SetActiveObject(nullptr, nullptr);
    if (m_inPlaceSite) m_inPlaceSite->OnUIDeactivate(FALSE);
    m_record.Add(L"UIDeactivate");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::SetObjectRects(LPCRECT pos, LPCRECT) {
    if (!pos) return E_POINTER;
    // Only the position rectangle is used, not the clipping one. Without a view the call is still
    // recorded and succeeds.
    if (m_view)
        MoveWindow(m_view, pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top,
                   TRUE);
    m_record.AddFormat(L"SetObjectRects %ldx%ld", pos->right - pos->left, pos->bottom - pos->top);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::ReactivateAndUndo() {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Control::TranslateAccelerator(LPMSG msg) {
    if (!msg) return E_POINTER;
    // A Tab press is recorded as 0x0100 9 and answered with S_OK, meaning it was consumed. Other
    // messages, the Tab key-up included, return S_FALSE so the host can handle them.
    m_record.AddFormat(L"TranslateAccelerator 0x%04X %u", msg->message,
                       static_cast<unsigned>(msg->wParam));
    // Tab moves between the page's links: the page takes it.
    return (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE Control::OnFrameWindowActivate(WINBOOL) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE Control::OnDocWindowActivate(WINBOOL) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE Control::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, WINBOOL) {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE Control::EnableModeless(WINBOOL) {
    return S_OK;
}

// ---- IConnectionPointContainer ----

HRESULT STDMETHODCALLTYPE Control::EnumConnectionPoints(IEnumConnectionPoints** out) {
    if (out) *out = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Control::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // DWebBrowserEvents2 is the single event interface offered; asking for an older browser event
    // set gives CONNECT_E_NOCONNECTION.
    if (!IsEqualIID(iid, DIID_DWebBrowserEvents2)) return CONNECT_E_NOCONNECTION;
    *out = &m_point;
    m_point.AddRef();
    return S_OK;
}

// ---- IWebStandIn ----

HRESULT STDMETHODCALLTYPE Control::GetRecord(BSTR* lines) {
    if (!lines) return E_POINTER;
    const std::wstring all = m_record.Joined();
    *lines = SysAllocStringLen(all.data(), static_cast<UINT>(all.size()));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::ClearRecord() {
    m_record.Clear();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::SetReadyState(LONG state) {
    // Changes only the reported state and fires no event. Setting READYSTATE_UNINITIALIZED makes
    // get_Document return null again, even after a load.
    m_readyState = static_cast<READYSTATE>(state);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::FireNavigationEvent(DISPID id, BSTR address,
                                                       VARIANT_BOOL* cancel) {
    // cancel works both ways: its value on entry is the one the sinks start from, and the outcome
    // is written back. A null pointer starts from VARIANT_FALSE and drops the answer.
    const VARIANT_BOOL result = Fire(id, Text(address), cancel ? *cancel : VARIANT_FALSE);
    if (cancel) *cancel = result;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::FireRawEvent(DISPID id, DISPPARAMS* params) {
    // An empty argument list stands in for null, so there is always a valid DISPPARAMS to pass to
    // the sinks.
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    AddRef();
    m_point.Fire(id, params ? params : &none);
    Release();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::GetConnectionCount(LONG* count) {
    if (!count) return E_POINTER;
    *count = m_point.Count();
    return S_OK;
}

IDocHostUIHandler* Control::HostHandler() {
    IDocHostUIHandler* handler = nullptr;
    // Asks the site afresh each time, so a site changed by SetClientSite takes effect at once. The
    // result is null without a site or without the interface; otherwise the caller must release
    // it.
    if (m_site) m_site->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&handler));
    return handler;
}

HRESULT STDMETHODCALLTYPE Control::AskHostInfo(DWORD* flags) {
    if (!flags) return E_POINTER;
    *flags = 0;
    IDocHostUIHandler* handler = HostHandler();
    if (!handler) {
        m_record.Add(L"GetHostInfo no handler");
        return E_NOINTERFACE;
    }
    DOCHOSTUIINFO info = {};
    info.cbSize = sizeof(info);
    const HRESULT hr = handler->GetHostInfo(&info);
    handler->Release();
    // The host allocates these strings with the COM task allocator and hands them over, so they
    // are freed here even though only dwFlags is used.
    if (info.pchHostCss) CoTaskMemFree(info.pchHostCss);
    if (info.pchHostNS) CoTaskMemFree(info.pchHostNS);
    *flags = info.dwFlags;
    m_record.AddFormat(L"GetHostInfo 0x%08lX flags 0x%08lX", static_cast<unsigned long>(hr),
                       static_cast<unsigned long>(info.dwFlags));
    return hr;
}

HRESULT STDMETHODCALLTYPE Control::AskContextMenu(HRESULT* answer) {
    if (!answer) return E_POINTER;
    *answer = E_NOINTERFACE;
    IDocHostUIHandler* handler = HostHandler();
    if (handler) {
        POINT at = {0, 0};
        *answer = handler->ShowContextMenu(CONTEXT_MENU_DEFAULT, &at, Self(), nullptr);
        handler->Release();
    }
    // S_OK: the host handled the menu; anything else: the page shows its own.
    m_record.AddFormat(L"ShowContextMenu 0x%08lX %ls", static_cast<unsigned long>(*answer),
                       *answer == S_OK ? L"host" : L"page");
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Control::AskExternal(IDispatch** external) {
    if (!external) return E_POINTER;
    *external = nullptr;
    IDocHostUIHandler* handler = HostHandler();
    HRESULT hr = E_NOINTERFACE;
    if (handler) {
        hr = handler->GetExternal(external);
        handler->Release();
        // Drops an object that came with a failure code, so callers need to test only the pointer
        // and not the HRESULT.
        if (FAILED(hr) && *external) {
            (*external)->Release();
            *external = nullptr;
        }
    }
    m_record.AddFormat(L"GetExternal 0x%08lX %ls", static_cast<unsigned long>(hr),
                       *external ? L"object" : L"none");
    return hr;
}

HRESULT STDMETHODCALLTYPE Control::GetViewWindow(HWND* view) {
    if (!view) return E_POINTER;
    *view = m_view;
    return S_OK;
}

void Control::OnWindowFocus() {
    m_record.Add(L"window.focus");
    if (m_view) SetFocus(m_view);
}

// ---- the engine ----

VARIANT_BOOL Control::Fire(DISPID id, const std::wstring& address, VARIANT_BOOL cancelAtStart) {
    AddRef();  // a sink may let go of the control
    // The answer is held in a local because the Release below may delete the control.
    const VARIANT_BOOL cancel =
        webstandin::FireNavigationEvent(m_point, id, Self(), address.c_str(), cancelAtStart);
    Release();
    return cancel;
}

void Control::ShowAddress(const std::wstring& address) {
    m_address = address;
    if (m_view) {
        // The window text follows the address, so it can be read from the view window itself; the
        // repaint draws the new address in the page.
        SetWindowTextW(m_view, address.c_str());
        InvalidateRect(m_view, nullptr, TRUE);
    }
}

void Control::OnEngineMessage(UINT msg, WPARAM wp) {
    // Held for the whole message: members are still used after events have fired, and a sink may
    // have released the host's last reference by then.
    AddRef();
    if (msg == kRunNavigation) {
        RunNavigation();
    } else if (msg == kRunRefresh) {
        // A refresh fires no BeforeNavigate2 and leaves the address alone. DocumentComplete
        // follows only if the script allows it and the DownloadComplete sink has not closed the
        // control.
        Fire(DISPID_DOWNLOADCOMPLETE, L"");
        if (m_script.RefreshCompletes() && m_engine) {
            m_readyState = READYSTATE_COMPLETE;
            Fire(DISPID_DOCUMENTCOMPLETE, m_address);
        }
    } else if (msg == WM_TIMER && wp == kHoldTimer && m_holding) {
        // The event is opened anew on each tick, so it may be created after the hold began; until
        // it exists the hold goes on. The zero timeout only polls, which keeps the host's message
        // loop running.
        HANDLE event = OpenEventW(SYNCHRONIZE, FALSE, m_held.holdEvent.c_str());
        const bool released = event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
        if (event) CloseHandle(event);
        if (released) {
            // The timer stops before the load, because a sink that pumps messages could otherwise
            // let another tick start the same load again.
            KillTimer(m_engine, kHoldTimer);
            m_holding = false;
            // Copied because a sink may start a navigation that is held in turn, which would
            // overwrite m_held while its afterLoad list is being walked.
            const Outcome held = m_held;
            const std::wstring address = m_pending;  // CompleteLoad clears it
            m_record.Add(L"Released " + held.holdEvent);
            CompleteLoad(address);
            for (const std::wstring& action : held.afterLoad)
                if (m_engine) RunAfterLoad(action);
        }
    }
    Release();
}

void Control::RunNavigation() {
    // Reached with nothing to do when Stop cleared the address or an earlier message already dealt
    // with it.
    if (m_pending.empty()) return;
    const std::wstring address = m_pending;
    // The outcome is taken before the host is asked, so a cancelled navigation uses one up: with
    // load then fail scripted, cancelling the first makes the next one fail.
    const Outcome outcome = m_script.Next();
    if (Fire(DISPID_BEFORENAVIGATE2, address) != VARIANT_FALSE) {
        m_record.Add(L"Cancelled " + address);
        m_pending.clear();
        return;
    }
    // If the sink navigated to B while A was being announced, m_pending now holds B: A ends here
    // and the message posted for B runs it.
    if (!m_engine || m_pending != address) return;  // closed, or a newer navigation
    m_readyState = READYSTATE_LOADING;
    switch (outcome.kind) {
        case Outcome::kFail: {
            m_pending.clear();
            // By cancelling this event the host suppresses the error page. The ready state then
            // stays at READYSTATE_LOADING, as CompleteLoad is not reached.
            if (Fire(DISPID_NAVIGATEERROR, address) != VARIANT_FALSE) {
                m_record.Add(L"Error page cancelled");
                return;
            }
            // The control shows its own error page.
            if (m_engine) CompleteLoad(kErrorPagePrefix + address);
            return;
        }
        case Outcome::kHold:
            // m_pending is left filled during a hold, because the timer branch takes the address
            // to load from it. The event is polled about every 50 ms until it is signalled or
            // Stop, Navigate or Close ends the hold.
            m_held = outcome;
            m_holding = true;
            m_record.Add(L"Holding for " + outcome.holdEvent);
            SetTimer(m_engine, kHoldTimer, 50, nullptr);
            return;
        case Outcome::kLoad:
            m_pending.clear();
            CompleteLoad(address);
            for (const std::wstring& action : outcome.afterLoad)
                if (m_engine) RunAfterLoad(action);
            return;
    }
}

void Control::CompleteLoad(const std::wstring& address) {
    // address must not refer to m_pending itself, or this would empty it; the callers pass their
    // own copy or a new string.
    m_pending.clear();
    ShowAddress(address);
    // The new document asks its host how to look and what window.external is.
    DWORD flags = 0;
    AskHostInfo(&flags);
    // The object is fetched only so that the request reaches the host and the record; CallExternal
    // asks for it again when it needs it.
    IDispatch* external = nullptr;
    AskExternal(&external);
    if (external) external->Release();
    Fire(DISPID_NAVIGATECOMPLETE2, address);
    if (!m_engine) return;
    // Each state is set before the event that goes with it, so a sink that reads get_ReadyState
    // during DocumentComplete already sees READYSTATE_COMPLETE.
    m_readyState = READYSTATE_INTERACTIVE;
    Fire(DISPID_DOWNLOADCOMPLETE, L"");
    if (!m_engine) return;
    m_readyState = READYSTATE_COMPLETE;
    m_record.Add(L"Loaded " + address);
    Fire(DISPID_DOCUMENTCOMPLETE, address);
}

void Control::RunAfterLoad(const std::wstring& action) {
    if (action.compare(0, 7, L"notify:") == 0) {
        // For "notify:12:done" the second colon is at index 9, so the number is 12 and the text
        // "done". Without a second colon, substr stops at the end of the string and the text is
        // empty.
        const size_t colon = action.find(L':', 7);
        const int number = _wtoi(action.substr(7, colon - 7).c_str());
        CallExternal(number, colon == std::wstring::npos ? L"" : action.substr(colon + 1));
    } else if (action.compare(0, 10, L"newwindow:") == 0) {
        const std::wstring address = action.substr(10);
        // No window is opened here; the event is fired and the host's cancel answer recorded. An
        // action with neither prefix is ignored.
        const VARIANT_BOOL cancel = Fire(DISPID_NEWWINDOW3, address);
        m_record.AddFormat(L"NewWindow3 %ls cancel %d", address.c_str(), static_cast<int>(cancel));
    }
}

void Control::CallExternal(int number, const std::wstring& text) {
    IDispatch* external = nullptr;
    AskExternal(&external);
    if (!external) return;
    // As a page's script calls window.external.ORV_Notify(number, text).
    OLECHAR name[] = L"ORV_Notify";
    LPOLESTR names[1] = {name};
    DISPID id = DISPID_UNKNOWN;
    // The name is looked up at run time, as script does, so the host's object needs to support
    // only IDispatch.
    const HRESULT named = external->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    HRESULT invoked = E_FAIL;
    if (SUCCEEDED(named)) {
        // IDispatch takes arguments last first: for ORV_Notify(12, "done"), args[0] holds "done"
        // and args[1] holds 12.
        VARIANT args[2];
        VariantInit(&args[0]);
        V_VT(&args[0]) = VT_BSTR;
        V_BSTR(&args[0]) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        VariantInit(&args[1]);
        V_VT(&args[1]) = VT_I4;
        V_I4(&args[1]) = number;
        DISPPARAMS params = {args, nullptr, 2, 0};
        VARIANT result;
        VariantInit(&result);
        invoked = external->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                   &result, nullptr, nullptr);
        VariantClear(&result);
        // Frees the string allocated above. The integer argument owns no memory and needs no
        // clearing.
        VariantClear(&args[0]);
    }
    external->Release();
    // If the name is unknown, Invoke is skipped and the record shows its starting value, E_FAIL
    // (0x80004005).
    m_record.AddFormat(L"ORV_Notify names 0x%08lX id %ld invoke 0x%08lX",
                       static_cast<unsigned long>(named), static_cast<long>(id),
                       static_cast<unsigned long>(invoked));
}

// ---- the view ----

LRESULT Control::OnViewMessage(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hWnd, &ps);
            RECT rc;
            GetClientRect(hWnd, &rc);
            HBRUSH page = CreateSolidBrush(RGB(0xF7, 0xF9, 0xFC));
            FillRect(dc, &rc, page);
            DeleteObject(page);
            SetBkMode(dc, TRANSPARENT);
            HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
            RECT title = rc;
            // The two texts sit around the middle with 8 pixels between them: in a view 200 high,
            // the title ends at 96 and the address starts at 104.
            title.bottom = rc.top + (rc.bottom - rc.top) / 2 - 4;
            SetTextColor(dc, RGB(0x5A, 0x64, 0x78));
            DrawTextW(dc, L"Web page stand-in", -1, &title,
                      DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
            RECT line = rc;
            line.top = title.bottom + 8;
            SetTextColor(dc, RGB(0x1F, 0x5F, 0xBF));
            DrawTextW(dc, m_address.c_str(), -1, &line,
                      DT_CENTER | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
            // The font goes back before EndPaint, so the device context is returned as it was
            // received.
            SelectObject(dc, oldFont);
            EndPaint(hWnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            // Nonzero says the background is done. WM_PAINT fills the whole client area itself, so
            // erasing first would only add flicker.
            return 1;
        case WM_LBUTTONDOWN:
            ActivateUI();
            // Needed besides ActivateUI, which returns early when the UI is already active and
            // then does not move the focus.
            SetFocus(hWnd);
            return 0;
        case WM_CONTEXTMENU: {
            // The answer is not used here; AskContextMenu has already put it in the record, and no
            // menu of the page's own is drawn.
            HRESULT answer = S_OK;
            AskContextMenu(&answer);
            return 0;
        }
        case WM_KEYDOWN:
            m_record.AddFormat(L"Key %u", static_cast<unsigned>(wp));
            return 0;
        case WM_CHAR:
            m_record.AddFormat(L"Char %u", static_cast<unsigned>(wp));
            return 0;
        case WM_GETDLGCODE:
            // Asks a dialog-style message loop to leave Tab, arrows and the other keys to this
            // window, so that they arrive as WM_KEYDOWN and WM_CHAR and are recorded.
            return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
        default:
            return DefWindowProcW(hWnd, msg, wp, lp);
    }
}

}  // namespace webstandin
