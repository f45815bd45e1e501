// Sink of a control's dispatch events (for example DWebBrowserEvents2): a
// small COM object connected to the control's connection point for one
// event interface, which hands every Invoke to its owner. The owner may be
// destroyed while the control still holds the sink: Unadvise (or the
// holder's destructor) cuts the sink off first.
#pragma once
#include <windows.h>
#include <ocidl.h>

namespace wl {

class IDispEventHandler {
public:
    // One event of the connected interface with the caller's arguments
    // (in reverse order, as dispatch passes them).
    virtual void OnDispEvent(DISPID id, DISPPARAMS* params) = 0;

protected:
    ~IDispEventHandler() = default;
};

class CDispEventSink {
public:
    CDispEventSink(REFIID events, IDispEventHandler* handler);
    ~CDispEventSink();
    CDispEventSink(const CDispEventSink&) = delete;
    CDispEventSink& operator=(const CDispEventSink&) = delete;

    // Connects to the source's connection point for the event interface;
    // S_FALSE when it is connected already.
    HRESULT Advise(IUnknown* source);
    // Disconnects; nothing reaches the handler afterwards.
    HRESULT Unadvise();
    bool IsConnected() const { return m_point != nullptr; }

private:
    class Object;
    IID m_events;
    IDispEventHandler* m_handler;
    Object* m_object = nullptr;  // one reference while connected
    IConnectionPoint* m_point = nullptr;
    DWORD m_cookie = 0;
};

}  // namespace wl
