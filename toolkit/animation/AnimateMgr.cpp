/*
 * Keeps a list of plain object pointers and calls each object's OnAnimateFrame when the tick
 * message arrives. The lock covers the list and the thread handle, while calls into the objects
 * are made after it is released. Since the list holds no references, an object has to leave it
 * before it is destroyed.
 */
#include "animation/AnimateMgr.h"

#include <algorithm>

namespace {

class Lock {
public:
    explicit Lock(CRITICAL_SECTION* cs) : m_cs(cs) { EnterCriticalSection(m_cs); }
    ~Lock() { LeaveCriticalSection(m_cs); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    CRITICAL_SECTION* m_cs;
};

}  // namespace

CAnimateMgr::CAnimateMgr() {
    InitializeCriticalSection(&m_lock);
}

CAnimateMgr::~CAnimateMgr() {
    DeleteCriticalSection(&m_lock);
}

CAnimateMgr* CAnimateMgr::GetInstance() {
    static CAnimateMgr* instance = [] {
        CAnimateMgr* mgr = new CAnimateMgr;
        mgr->AddRef();  // the process's reference, never given back
        RECT rc = {0, 0, 0, 0};
        mgr->Create(nullptr, &rc, L"", WS_POPUP, 0);
        return mgr;
    }();
    return instance;
}

HRESULT CAnimateMgr::AddAnimateObject(IAnimateObject* object) {
    if (!object) return E_FAIL;
    Lock lock(&m_lock);
    // A duplicate would be ticked twice per message, and RemoveAnimateObject erases only one
    // entry.
    if (std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end()) return E_FAIL;
    m_objects.push_back(object);
    return S_OK;
}

HRESULT CAnimateMgr::RemoveAnimateObject(IAnimateObject* object) {
    if (!object) return E_FAIL;
    {
        Lock lock(&m_lock);
        std::vector<IAnimateObject*>::iterator it =
            std::find(m_objects.begin(), m_objects.end(), object);
        if (it != m_objects.end()) m_objects.erase(it);
        if (m_objects.empty() && m_thread) {
            CloseHandle(m_thread);
            m_thread = nullptr;
        }
    }
    object->OnAnimateDetached();
    return S_OK;
}

bool CAnimateMgr::Contains(IAnimateObject* object) {
    Lock lock(&m_lock);
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

size_t CAnimateMgr::GetCount() {
    Lock lock(&m_lock);
    return m_objects.size();
}

void CAnimateMgr::TickAll() {
    std::vector<IAnimateObject*> objects;
    {
        Lock lock(&m_lock);
        // Works on a copy, since a tick may add or remove objects and so invalidate iterators into
        // m_objects.
        objects = m_objects;
    }
    for (IAnimateObject* object : objects) {
        // Contains compares only pointer values, so it can be asked about an object that an
        // earlier callback destroyed.
        if (Contains(object)) object->OnAnimateFrame();
    }
}

void CAnimateMgr::ClearAll() {
    Lock lock(&m_lock);
    // Unlike RemoveAnimateObject, this does not call OnAnimateDetached on the objects.
    m_objects.clear();
}

LRESULT CAnimateMgr::OnTick(UINT, WPARAM, LPARAM, BOOL&) {
    TickAll();
    return 0;
}
