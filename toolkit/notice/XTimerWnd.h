// CXTimerWnd: a topmost notice that shows without taking the focus, waits
// for the user's next input anywhere in the system (timer 1 looks at the
// last-input time every 100 ms), then closes itself after 15 s. The
// countdown is paused while the mouse rests on the notice and runs 5 s once
// it leaves. Message 1384 or CloseNotice ends it with result 2 at any time.
// Derived classes decide what showing and timing out mean.
#pragma once
#include "window/LayerdWindow.h"

class CXTimerWnd : public CLayerdWindow {
public:
    enum : UINT { kCloseMessage = 1384 };
    enum : UINT_PTR { kInputTimer = 1, kCloseTimer = 2 };
    static const UINT kInputPeriod = 100;
    static const UINT kCountdown = 15000;
    static const UINT kLeaveCountdown = 5000;

    const wchar_t* GetWndClassName() override { return L"ZQTimerWnd"; }
    virtual bool ShouldShow() = 0;
    virtual void OnTimeout() = 0;
    // Ends the notice: result 2, the modal loop's end flag, hidden.
    virtual void CloseNotice();

    bool IsCloseTimerRunning() const { return m_closeTimer; }
    bool IsMouseTracked() const { return m_mouseTracked; }

    BEGIN_MSG_MAP(CXTimerWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreateNotice)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroyNotice)
    MESSAGE_HANDLER(WM_SHOWWINDOW, OnShowNotice)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTestNotice)
    MESSAGE_HANDLER(WM_TIMER, OnTimerNotice)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMoveNotice)
    MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeaveNotice)
    MESSAGE_HANDLER(kCloseMessage, OnCloseMessage)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

protected:
    // The window timers; tests drive them with WM_TIMER instead.
    virtual void StartTimer(UINT_PTR id, UINT elapse);
    virtual void StopTimer(UINT_PTR id);
    void StartCountdown(UINT elapse);
    void StopCountdown();
    void StopWaiting();

    LRESULT OnCreateNotice(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroyNotice(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnShowNotice(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcHitTestNotice(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
    LRESULT OnTimerNotice(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMoveNotice(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseLeaveNotice(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnCloseMessage(UINT, WPARAM, LPARAM, BOOL&);

    bool m_closeTimer = false;
    bool m_locked = false;
    DWORD m_lastInput = 0;
    bool m_mouseTracked = false;
    bool m_hasLastInput = false;
    bool m_waiting = false;  // timer 1 runs
};

// The source of the last-input time (GetLastInputInfo); tests replace it.
typedef BOOL(WINAPI* LastInputInfoFn)(PLASTINPUTINFO info);
LastInputInfoFn SetLastInputInfoFn(LastInputInfoFn fn);  // null: the system's
