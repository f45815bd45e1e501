/*
 * Runs a thread's message loop, offering messages to filters before dispatch and calling idle
 * handlers while the queue is empty. Both lists may change during a walk: Remove then nulls the
 * entry in place, and Compact drops the nulls once the outermost walk is over. A per-thread count
 * of running loops tells Run whether the end of one loop must be passed on to another.
 */
#include "WlMessageLoop.h"

#include <algorithm>

namespace wl {
namespace {
thread_local int t_loopDepth = 0;
}

template <class T>
bool CMessageLoop::List<T>::Add(T* item) {
    // Null is refused because it marks a removed entry, and a duplicate because Remove takes out a
    // single entry.
    if (!item || std::find(items.begin(), items.end(), item) != items.end()) return false;
    items.push_back(item);
    return true;
}

template <class T>
bool CMessageLoop::List<T>::Remove(T* item) {
    auto found = std::find(items.begin(), items.end(), item);
    if (!item || found == items.end()) return false;
    if (walking)
        *found = nullptr;  // the walk keeps its indices; compacted afterwards
    else
        items.erase(found);
    return true;
}

template <class T>
void CMessageLoop::List<T>::Compact() {
    // walking is a count, not a flag: a handler may run a nested loop that walks the same list,
    // and erasing then would shift the outer walk's indices.
    if (!walking) items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
}

BOOL CMessageLoop::AddMessageFilter(CMessageFilter* filter) {
    return m_filters.Add(filter);
}
BOOL CMessageLoop::RemoveMessageFilter(CMessageFilter* filter) {
    return m_filters.Remove(filter);
}
BOOL CMessageLoop::AddIdleHandler(CIdleHandler* handler) {
    return m_idle.Add(handler);
}
BOOL CMessageLoop::RemoveIdleHandler(CIdleHandler* handler) {
    return m_idle.Remove(handler);
}

BOOL CMessageLoop::PreTranslateMessage(MSG* msg) {
    BOOL taken = FALSE;
    ++m_filters.walking;
    // Entries added during the walk sit past the starting size and wait for
    // the next message.
    for (size_t i = m_filters.items.size(); i-- > 0;) {
        CMessageFilter* filter = m_filters.items[i];
        if (filter && filter->PreTranslateMessage(msg)) {
            taken = TRUE;
            break;
        }
    }
    --m_filters.walking;
    m_filters.Compact();
    return taken;
}

BOOL CMessageLoop::OnIdle(int) {
    BOOL more = FALSE;
    ++m_idle.walking;
    // The count is fixed up front, so handlers added during the pass wait for the next one.
    // Indexing also survives a reallocation of the vector, which iterators would not.
    const size_t count = m_idle.items.size();
    for (size_t i = 0; i < count; ++i) {
        CIdleHandler* handler = m_idle.items[i];
        if (handler && handler->OnIdle()) more = TRUE;
    }
    --m_idle.walking;
    m_idle.Compact();
    return more;
}

// Paint messages are left out because an idle handler that causes repainting would otherwise keep
// setting itself off.
BOOL CMessageLoop::IsIdleMessage(const MSG* msg) {
    switch (msg->message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
        case WM_PAINT:
        case 0x0118:  // WM_SYSTIMER: the caret blink
            return FALSE;
        default:
            return TRUE;
    }
}

int CMessageLoop::NestingDepth() {
    return t_loopDepth;
}
CMessageLoop::Nesting::Nesting() {
    ++t_loopDepth;
}
CMessageLoop::Nesting::~Nesting() {
    --t_loopDepth;
}

int CMessageLoop::Run() {
    Nesting nesting;
    bool doIdle = true;
    int idleCount = 0;
    MSG msg = {};
    for (;;) {
        // PM_NOREMOVE leaves the message for GetMessageW below. Idle passes repeat until a message
        // arrives or OnIdle has no more work.
        while (doIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) doIdle = false;
        }
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) continue;
        if (!got) break;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (IsIdleMessage(&msg)) {
            doIdle = true;
            idleCount = 0;
        }
    }
    const int code = static_cast<int>(msg.wParam);
    // The nesting object still counts this loop: a depth of 2 means one outer loop is waiting and
    // needs its own WM_QUIT, while at depth 1 nothing is posted.
    if (NestingDepth() > 1) ::PostQuitMessage(code);
    return code;
}

}  // namespace wl
