// A hidden message window of the thread that creates it. Reports are posted
// to it and delivered from that thread's message loop, so a handler is never
// called from inside a call the client is making.
#pragma once

#include <windows.h>

class ReportWindow {
public:
    class Sink {
    public:
        virtual void Deliver(UINT code, WPARAM wParam, LPARAM lParam) = 0;

    protected:
        ~Sink() = default;
    };

    explicit ReportWindow(Sink* sink) : m_sink(sink) {}
    ~ReportWindow();

    // Creates the window on the calling thread when there is none yet.
    bool Ensure();
    bool Post(UINT code, WPARAM wParam = 0, LPARAM lParam = 0);
    bool Exists() const { return m_hwnd != nullptr; }
    DWORD ThreadId() const { return m_threadId; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    Sink* m_sink;
    HWND m_hwnd = nullptr;
    DWORD m_threadId = 0;
};
