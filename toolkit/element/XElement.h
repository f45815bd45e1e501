// CXElement: the reference-counted base of every toolkit object, with a
// name, a resource package name, observed integer events and deferred
// ("AsyncEvent") events.
#pragma once
#include <windows.h>
#include <unknwn.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "element/AttributeMap.h"
#include "element/NewException.h"
#include "element/ObserverTemplates.h"
#include "element/Observers.h"

inline bool IsSameClassId(REFIID a, REFIID b) {
    return memcmp(&a, &b, sizeof(GUID)) == 0;
}

// Answers the class's own id, then asks the base class. Use inside the class
// body: QL_ELEMENT_QUERY(CXFrame, CXElement)
#define QL_ELEMENT_QUERY(Class, Base)                                           \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { \
        if (out && IsSameClassId(iid, Class::ClassId)) {                        \
            *out = static_cast<Class*>(this);                                   \
            AddRef();                                                           \
            return S_OK;                                                        \
        }                                                                       \
        return Base::QueryInterface(iid, out);                                  \
    }

class CXElement : public IUnknown {
public:
    // {7DEDFF53-A840-48B3-AA74-A68882A02071}
    static constexpr GUID ClassId = {
        0x7DEDFF53, 0xA840, 0x48B3, {0xAA, 0x74, 0xA6, 0x88, 0x82, 0xA0, 0x20, 0x71}};

    CXElement();
    virtual ~CXElement();
    CXElement(const CXElement&) = delete;
    CXElement& operator=(const CXElement&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    virtual HRESULT SetAttribute(const XAttributeMap* attributes);
    virtual HRESULT SetParent(CXElement* parent);
    virtual HRESULT AddChild(CXElement* child);
    virtual HRESULT RemoveChild(CXElement* child);
    // Finds nothing in the base; callers set *out to null and test it.
    virtual HRESULT FindByName(const std::wstring& name, CXElement** out);
    virtual int FireEvent(int id, int param);

    void SetName(const std::wstring& name) { m_name = name; }
    std::wstring GetName() const { return m_name; }
    void SetPackageName(const wchar_t* name) { m_packageName = name ? name : L""; }
    std::wstring GetPackageName() const { return m_packageName; }
    ULONG GetRefCount() const { return m_refCount; }

    HRESULT AddEventObserver(int id, IEventObserver* observer);
    HRESULT RemoveEventObserver(int id, IEventObserver* observer);
    int PostAsyncEvent(int id);

    int OnAsyncEvent(std::wstring name, int param);

protected:
    // Calls `call` for each observer of `id` in ascending pointer order over
    // a copy of the table, skipping observers removed meanwhile, and keeps
    // this element alive for the whole delivery. Returns the last result.
    template <class Call>
    int DeliverEvent(int id, Call call);
    bool HasEventObserver(int id, IEventObserver* observer, unsigned serial) const;

    // While a delivery runs, a Release that reaches 0 only marks the element;
    // the outermost EndDelivery deletes it when nobody took it back. This
    // holds elements with count 0 too, which an AddRef/Release pair around a
    // delivery cannot. Nothing may touch the element after EndDelivery.
    void BeginDelivery() { ++m_deliveryDepth; }
    void EndDelivery();

    std::wstring m_name;
    ULONG m_refCount = 0;
    std::wstring m_packageName;
    // Per id, observers in ascending pointer order, each with the serial of
    // its subscription so that a delivery can tell a removed (or removed and
    // re-added) observer from the one it copied.
    typedef std::map<IEventObserver*, unsigned> ObserverSet;
    std::map<int, ObserverSet> m_eventObservers;
    unsigned m_nextObserverSerial = 1;
    std::vector<int> m_asyncEvents;
    TGeneralObserverObj<CXElement> m_asyncObserver;
    unsigned m_deliveryDepth = 0;
    bool m_deletePending = false;
};

template <class Call>
int CXElement::DeliverEvent(int id, Call call) {
    std::map<int, ObserverSet>::const_iterator found = m_eventObservers.find(id);
    if (found == m_eventObservers.end()) return 0;
    const ObserverSet observers = found->second;
    BeginDelivery();
    int result = 0;
    for (const auto& entry : observers) {
        if (!HasEventObserver(id, entry.first, entry.second)) continue;
        result = call(entry.first);
    }
    EndDelivery();
    return result;
}

// Asks `unknown` for T's class id; the result carries a reference.
template <class T>
T* QueryElement(IUnknown* unknown) {
    if (!unknown) return nullptr;
    void* out = nullptr;
    if (unknown->QueryInterface(T::ClassId, &out) != S_OK) return nullptr;
    return static_cast<T*>(out);
}
