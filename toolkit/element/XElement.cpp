/*
 * Counts references, keeps the observers of each event id and delivers events at once or later.
 * FireEvent runs through DeliverEvent, which works on a copy of the observers and checks each with
 * HasEventObserver before calling it. A Release to 0 during a delivery is only noted, and
 * EndDelivery then deletes the element. PostAsyncEvent queues ids that OnAsyncEvent fires when the
 * notification arrives.
 */
#include "element/XElement.h"

#include "notify/GeneralNotify.h"

namespace {
const wchar_t kAsyncEvent[] = L"AsyncEvent";
}

CXElement::CXElement() : m_asyncObserver(this, &CXElement::OnAsyncEvent) {}

CXElement::~CXElement() {
    // The element can die while a posted event is still waiting, and the observer is a member that
    // dies with it.
    RemoveGeneralObserver(kAsyncEvent, &m_asyncObserver);
}

HRESULT STDMETHODCALLTYPE CXElement::QueryInterface(REFIID iid, void** out) {
    if (out && IsSameClassId(iid, ClassId)) {
        *out = this;
        AddRef();
        return S_OK;
    }
    return E_FAIL;
}

ULONG STDMETHODCALLTYPE CXElement::AddRef() {
    return ++m_refCount;
}

ULONG STDMETHODCALLTYPE CXElement::Release() {
    // New elements start at 0, and going below would wrap the unsigned count to its maximum.
    if (m_refCount == 0) return 0;
    if (--m_refCount == 0) {
        if (m_deliveryDepth > 0) {
            m_deletePending = true;
            return 0;
        }
        delete this;
        return 0;
    }
    return m_refCount;
}

void CXElement::EndDelivery() {
    // With nested deliveries the depth goes from 2 to 1 at the inner end, which returns, and from
    // 1 to 0 at the outer one, which may delete.
    if (--m_deliveryDepth > 0 || !m_deletePending) return;
    m_deletePending = false;
    // Taken back by a new holder during the delivery: it stays.
    if (m_refCount == 0) delete this;
}

HRESULT CXElement::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    std::wstring name;
    if (attributes->GetText("Name", &name)) m_name = name;
    return S_OK;
}

// A null parent changes nothing; it does not detach the element.
HRESULT CXElement::SetParent(CXElement* parent) {
    if (parent) parent->AddChild(this);
    return S_OK;
}

HRESULT CXElement::AddChild(CXElement*) {
    return S_OK;
}

HRESULT CXElement::RemoveChild(CXElement*) {
    return S_OK;
}

HRESULT CXElement::FindByName(const std::wstring&, CXElement**) {
    return S_OK;
}

int CXElement::FireEvent(int id, int param) {
    return DeliverEvent(id, [&](IEventObserver* o) { return o->OnElementEvent(id, this, param); });
}

bool CXElement::HasEventObserver(int id, IEventObserver* observer, unsigned serial) const {
    std::map<int, ObserverSet>::const_iterator it = m_eventObservers.find(id);
    if (it == m_eventObservers.end()) return false;
    ObserverSet::const_iterator entry = it->second.find(observer);
    // An observer added with serial 1, then removed and added again, may hold serial 2. A delivery
    // whose copy says 1 skips it.
    return entry != it->second.end() && entry->second == serial;
}

HRESULT CXElement::AddEventObserver(int id, IEventObserver* observer) {
    if (!observer) return E_FAIL;
    ObserverSet& observers = m_eventObservers[id];
    // Adding twice keeps the first serial, so a running delivery still recognises the observer and
    // one removal is enough.
    if (observers.find(observer) == observers.end()) observers[observer] = m_nextObserverSerial++;
    return S_OK;
}

HRESULT CXElement::RemoveEventObserver(int id, IEventObserver* observer) {
    if (!observer) return E_FAIL;
    std::map<int, ObserverSet>::iterator it = m_eventObservers.find(id);
    if (it != m_eventObservers.end()) it->second.erase(observer);
    return S_OK;
}

int CXElement::PostAsyncEvent(int id) {
    AddGeneralObserver(kAsyncEvent, &m_asyncObserver);
    PostGeneralNotify(kAsyncEvent, 0);
    m_asyncEvents.push_back(id);
    return 0;
}

int CXElement::OnAsyncEvent(std::wstring name, int) {
    if (name != kAsyncEvent) return 0;
    // Unregistering comes before firing, so that a handler which posts again keeps its new
    // registration.
    RemoveGeneralObserver(kAsyncEvent, &m_asyncObserver);
    std::vector<int> queued;
    // Ids posted by the handlers land in the emptied member and wait for the next notification,
    // which keeps this loop finite.
    queued.swap(m_asyncEvents);
    // The outer bracket spans all queued ids. Without it, the end of one FireEvent could delete
    // the element before the next.
    BeginDelivery();
    for (int id : queued) FireEvent(id, 0);
    EndDelivery();
    return 0;
}
