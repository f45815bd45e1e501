// The process-wide registry of animation pop-ups: one CAnimateWnd per
// animated window, created on first request and kept for the life of the
// process.
#pragma once
#include <windows.h>

#include <map>

class CAnimateWnd;

class AnimateWndRegistry {
public:
    // The window's pop-up (no reference added), created now as a pop-up owned
    // by the window when there is none or the registered one was destroyed
    // with its owner; null when the handle is no window or the pop-up cannot
    // be created.
    CAnimateWnd* GetAnimateWnd(HWND hwnd);
    size_t GetCount() const { return m_windows.size(); }

private:
    std::map<HWND, CAnimateWnd*> m_windows;  // one reference each
};

AnimateWndRegistry& GetAnimateWndRegistry();
