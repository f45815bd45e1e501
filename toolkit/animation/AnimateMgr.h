// IAnimateObject and CAnimateMgr: objects ticked together by a process-wide
// manager (message 10086 to its hidden window ticks every object). Nothing
// in the program feeds the manager; CXAnimation leaves it when destroyed.
#pragma once
#include <windows.h>

#include <vector>

#include "window/XWindow.h"

class IAnimateObject {
public:
    virtual int OnAnimateFrame() = 0;  // one tick
    // Kept in the interface's slot order; never called.
    virtual int OnAnimateReserved() = 0;
    // The object has left the manager.
    virtual int OnAnimateDetached() = 0;
    virtual ~IAnimateObject() {}
};

class CAnimateMgr : public CXWindow {
public:
    enum : UINT { kTickMessage = 10086 };

    // Created on first use together with its hidden pop-up window; never
    // destroyed.
    static CAnimateMgr* GetInstance();

    // E_FAIL for null or an object already in the list.
    HRESULT AddAnimateObject(IAnimateObject* object);
    // E_FAIL for null. Removes the object when present (closing the thread
    // handle once the list is empty) and tells it it left, also when it was
    // not in the list.
    HRESULT RemoveAnimateObject(IAnimateObject* object);
    // Ticks every object outside the lock. An object that an earlier tick
    // removed is skipped, so a tick may remove (and destroy) any object.
    void TickAll();
    void ClearAll();
    bool Contains(IAnimateObject* object);
    size_t GetCount();

    BEGIN_MSG_MAP(CAnimateMgr)
    MESSAGE_HANDLER(kTickMessage, OnTick)
    CHAIN_MSG_MAP(CXWindow)
    END_MSG_MAP()

private:
    CAnimateMgr();
    ~CAnimateMgr() override;
    LRESULT OnTick(UINT, WPARAM, LPARAM, BOOL&);

    std::vector<IAnimateObject*> m_objects;  // no references
    HANDLE m_thread = nullptr;               // never started in the program
    CRITICAL_SECTION m_lock;
};
