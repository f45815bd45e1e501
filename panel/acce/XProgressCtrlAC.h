// CXProgressCtrlAC: the acceleration window's usage bar. Its fore image
// changes colour with the value; after an acceleration it runs down to zero
// and back up to the new usage, and it reports the pointer entering it and
// the end of each run as element events.
#pragma once
#include "controls/XProgressCtrlEx.h"
#include "notify/MessageCallbackSink.h"

class CZenpaImage;

class CXProgressCtrlAC : public CXProgressCtrlEx {
public:
    // {7008B8BD-1022-4BB5-BBA2-E879C2E8741D}
    static constexpr GUID ClassId = {
        0x7008B8BD, 0x1022, 0x4BB5, {0xBB, 0xA2, 0xE8, 0x79, 0xC2, 0xE8, 0x74, 0x1D}};

    enum Event { kEnterEvent = 110, kFallEndEvent = 111, kRiseEndEvent = 112 };
    enum Timer : UINT_PTR { kFallTimer = 1, kRiseTimer = 2 };
    static const UINT kFallPeriodMs = 30;
    static const UINT kRisePeriodMs = 20;
    enum Colour { kGreen = 0, kYellow = 1, kBlue = 2, kRed = 3, kColourCount = 4 };

    CXProgressCtrlAC();
    ~CXProgressCtrlAC() override;

    QL_ELEMENT_QUERY(CXProgressCtrlAC, CXProgressCtrlEx)
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    HRESULT PrepareForeImage(int left, int top, int right, int bottom) override;

    // The four nine-part images of the skin, green to red.
    void LoadForeImages();
    // The colour of the bar's position becomes the fore image.
    void UpdateForeImage();
    HRESULT StartFall();
    // E_FAIL while falling; restarts toward the last usage fraction when
    // already rising.
    HRESULT StartRise();
    void StopAnimation();
    int OnAnimTimer(HWND hwnd, UINT msg, WPARAM timerId, LPARAM lParam);

    bool IsAnimating() const { return m_animating != 0; }
    bool IsFalling() const { return m_falling != 0; }
    bool IsRising() const { return m_rising != 0; }
    float GetCurrent() const { return m_current; }
    float GetTarget() const { return m_target; }
    float GetStep() const { return m_step; }
    // The hidden window the animation timers run on.
    HWND GetTimerWindow() const { return m_sink.GetHwnd(); }
    CZenpaImage* GetColourImage(int colour) const;  // no added reference

private:
    CMessageCallbackSink<CXProgressCtrlAC> m_sink;
    CZenpaImage* m_fore[kColourCount] = {};
    float m_target = 0.0f;
    float m_current = 0.0f;
    float m_step = 0.0f;
    int m_animating = 0;
    int m_falling = 0;
    int m_rising = 0;
};
