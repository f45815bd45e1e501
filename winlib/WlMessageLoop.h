// Thread message loop with message filters and idle handlers. Filters and
// handlers may be added or removed while the loop is calling them (a pop-up
// menu removes its own filter from inside it): a removed one is never called
// again, an added one is first called for the next message. Loops may nest.
#pragma once
#include <windows.h>

#include <vector>

namespace wl {

class CMessageFilter {
public:
    virtual BOOL PreTranslateMessage(MSG* msg) = 0;

protected:
    ~CMessageFilter() = default;
};

class CIdleHandler {
public:
    virtual BOOL OnIdle() = 0;

protected:
    ~CIdleHandler() = default;
};

class CMessageLoop {
public:
    BOOL AddMessageFilter(CMessageFilter* filter);
    BOOL RemoveMessageFilter(CMessageFilter* filter);
    BOOL AddIdleHandler(CIdleHandler* handler);
    BOOL RemoveIdleHandler(CIdleHandler* handler);

    // Runs until WM_QUIT; returns its exit code. A WM_QUIT that ends a loop
    // nested inside another loop of this thread is posted again, so the
    // outer loop ends too.
    int Run();

    // Offers the message to the filters, the last added first; TRUE when one
    // of them took it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // One idle pass over the idle handlers; TRUE when any wants more.
    virtual BOOL OnIdle(int idleCount);
    // Messages after which the idle handlers run again.
    static BOOL IsIdleMessage(const MSG* msg);

    // Number of message loops (this layer's and modal ones that say so)
    // running on this thread.
    static int NestingDepth();
    struct Nesting {
        Nesting();
        ~Nesting();
    };

    virtual ~CMessageLoop() = default;

private:
    template <class T>
    struct List {
        std::vector<T*> items;  // null marks an entry removed during a walk
        int walking = 0;
        bool Add(T* item);
        bool Remove(T* item);
        void Compact();
    };
    List<CMessageFilter> m_filters;
    List<CIdleHandler> m_idle;
};

}  // namespace wl
