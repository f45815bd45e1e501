// CXAnimationAlpha: a frame that blinks by alpha while its sink's timer 2024
// runs. Nothing in the program starts the timer, so the frame keeps the alpha
// its owner gives it (the taskbar button's hidden shadow layer).
#pragma once
#include "frame/XFrame.h"
#include "notify/MessageCallbackSink.h"

class CXAnimationAlpha : public CXFrame {
public:
    // {58C466D9-890E-41E5-85A8-AF0AD4CCFBA1}
    static constexpr GUID ClassId = {
        0x58C466D9, 0x890E, 0x41E5, {0x85, 0xA8, 0xAF, 0x0A, 0xD4, 0xCC, 0xFB, 0xA1}};
    static const UINT_PTR kTimerId = 2024;

    CXAnimationAlpha();
    ~CXAnimationAlpha() override;
    QL_ELEMENT_QUERY(CXAnimationAlpha, CXFrame)

    // Timer 2024 steps the blink; other timers are ignored.
    void OnTimer(UINT_PTR id);
    // One blink step: a triangle wave of the alpha over the period, until the
    // frame limit ends it (alpha 0, timer killed).
    void Step();

    HWND GetSinkWindow() const { return m_sink.GetHwnd(); }
    int GetFrameCounter() const { return m_counter; }
    int GetInterval() const { return m_interval; }
    void SetLayeredHost(bool layered) { m_layeredHost = layered ? 1 : 0; }

private:
    int OnSinkTimer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void RepaintHost();

    CMessageCallbackSink<CXAnimationAlpha> m_sink;
    int m_interval = 50;
    int m_step = 15;
    int m_counter = 0;
    int m_limit = 102;
    int m_period = 17;
    int m_layeredHost = 1;
};
