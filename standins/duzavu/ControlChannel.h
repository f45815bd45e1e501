// A test aid, off unless the environment variable DUZAVU_CONTROL names it:
// a hidden message-only window of class "DUZavuControl" titled with that
// name, through which a test makes the app manager report a progress, a
// failure, a change or a removal to its handler. Posted messages are
// delivered from the message loop of the thread that called Start, like
// every other report.
#pragma once

#include <windows.h>

namespace duzavu_control {
constexpr wchar_t kEnvironmentVariable[] = L"DUZAVU_CONTROL";
constexpr wchar_t kWindowClass[] = L"DUZavuControl";
// wParam: the item id.
constexpr UINT kProgress = WM_APP + 0x310;  // lParam: percent (unsigned)
constexpr UINT kFailed = WM_APP + 0x311;    // lParam: the value passed on
constexpr UINT kChanged = WM_APP + 0x312;   // lParam: the index (int)
constexpr UINT kRemoved = WM_APP + 0x313;   // lParam: not read
}  // namespace duzavu_control

class ControlChannel {
public:
    class Sink {
    public:
        virtual void OnControl(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    protected:
        ~Sink() = default;
    };

    explicit ControlChannel(Sink* sink) : m_sink(sink) {}
    ~ControlChannel();
    ControlChannel(const ControlChannel&) = delete;
    ControlChannel& operator=(const ControlChannel&) = delete;

    // Creates the window on the calling thread when the environment names
    // the channel and there is none yet; false when the channel stays off.
    bool OpenIfRequested();
    bool IsOpen() const { return m_hwnd != nullptr; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    Sink* m_sink;
    HWND m_hwnd = nullptr;
    DWORD m_threadId = 0;
};
