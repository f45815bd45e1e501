// CXIECtrl: the embedded browser as the web pages use it. It reports the
// browser's navigation to its parent window (message 3035, wParam the
// event's DISPID) when an event of the table passes its address tests,
// keeps the navigation state, offers window.external with its one method
// "ORV_Notify" (DISPID 601) and runs the navigation commands.
//
//   DownloadComplete  104  always
//   BeforeNavigate2   250  address not blank, no "javascript:"   state 1
//   NavigateComplete2 252  always
//   DocumentComplete  259  address not blank, ready state 4,     state 2
//                          state not 3 (failed)
//   NavigateError     271  no "javascript:"; Cancel false, Stop  state 3
//
// Every argument is checked: an event whose argument is missing or of
// another type skips the step that needs it.
#pragma once
#include <string>
#include <vector>

#include "WlExternalDispatch.h"
#include "web/XHtmlView.h"

enum : UINT { XWM_WEB_EVENT = 3035 };

// window.external is an object of its own (CExternalDispatch<0,CXIECtrl>)
// rather than a base: a document may hold it longer than the control
// lives, and then finds it cut off.
class CXIECtrl : public CXHtmlView {
public:
    enum NavigationState { kNone = 0, kNavigating = 1, kLoaded = 2, kFailed = 3 };
    static const int kDocHostFlags = 0x0024001F;
    static const DISPID kNotifyId = 601;

    // What ORV_Notify hands on: the text's pieces and the call's result
    // (null when the caller wants none).
    typedef void (*ScriptCallback)(void* userData, const std::vector<std::wstring>& pieces,
                                   VARIANT* result);

    CXIECtrl();
    ~CXIECtrl() override;

    // The browser window: context menu off, the flags above, window.external
    // this control's object, navigating to the address; then silent (no
    // script error boxes). The window handle, or null.
    HWND Create(const wchar_t* address, HWND parent, const RECT* rect);
    void Navigate(const wchar_t* address);
    void Refresh();
    void SetScriptCallback(ScriptCallback callback, void* userData);
    int GetState() const { return m_state; }
    IDispatch* GetExternalObject() const { return m_external; }  // no added reference
    bool IsNavigationSinkConnected() const { return m_navigationSink.IsConnected(); }

    // window.external's calls; 601 runs OnExternalNotify.
    HRESULT OnExternalCall(DISPID id, DISPPARAMS* params, VARIANT* result);
    // ORV_Notify(number, text): the text split at every "|" goes to the
    // callback; the number is not used. Two arguments at least, the first
    // VT_I4, the second VT_BSTR (null reads as ""); other types do nothing.
    HRESULT OnExternalNotify(DISPPARAMS* params, VARIANT* result);

    BEGIN_MSG_MAP(CXIECtrl)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    CHAIN_MSG_MAP(CXHtmlView)
    END_MSG_MAP()

protected:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL&);
    void OnNavigationEvent(DISPID id, DISPPARAMS* params);
    void OnBeforeNavigate2(DISPPARAMS* params);
    void OnDocumentComplete(DISPPARAMS* params);
    void OnNavigateError(DISPPARAMS* params);
    void Report(DISPID id);

private:
    // The second sink's handler: navigation reports.
    struct NavigationHandler : wl::IDispEventHandler {
        CXIECtrl* owner = nullptr;
        void OnDispEvent(DISPID id, DISPPARAMS* params) override {
            owner->OnNavigationEvent(id, params);
        }
    };
    typedef wl::CExternalDispatch<0, CXIECtrl> External;

    NavigationHandler m_navigationHandler;
    wl::CDispEventSink m_navigationSink;
    External* m_external;  // one reference
    int m_state = kNone;
    ScriptCallback m_callback = nullptr;
    void* m_callbackData = nullptr;
};
