// The stand-in's DWebBrowserEvents2 connection point and the argument lists
// of the events it fires, laid out as the real control lays them out
// (arguments in reverse order; addresses as by-reference variants, Cancel as
// a by-reference VARIANT_BOOL).
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <vector>

namespace webstandin {

class EventPoint : public IConnectionPoint {
public:
    // Counted through its container, which outlives it.
    explicit EventPoint(IConnectionPointContainer* container) : m_container(container) {}
    ~EventPoint();
    EventPoint(const EventPoint&) = delete;
    EventPoint& operator=(const EventPoint&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return m_container->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_container->Release(); }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override;

    LONG Count() const { return static_cast<LONG>(m_sinks.size()); }
    // Calls every sink connected when the event starts.
    void Fire(DISPID id, DISPPARAMS* params);
    void DropAll();

private:
    struct Sink {
        DWORD cookie;
        IDispatch* dispatch;
    };
    IConnectionPointContainer* m_container;
    std::vector<Sink> m_sinks;
    DWORD m_nextCookie = 1;
};

// Fires one navigation event of the table with the real control's
// arguments, Cancel starting as given; returns Cancel as the sinks left it
// (the start value for events without one). `browser` is the pDisp argument.
VARIANT_BOOL FireNavigationEvent(EventPoint& point, DISPID id, IDispatch* browser,
                                 const wchar_t* address, VARIANT_BOOL cancel = VARIANT_FALSE);

}  // namespace webstandin
