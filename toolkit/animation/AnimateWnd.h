// CAnimateWnd: a layered pop-up that plays a 15-frame zoom-and-fade of a
// snapshot of another window (its owner). The frames follow an
// ease-in-ease-out curve over a virtual duration of 200; the alpha changes
// linearly. Animate blocks the UI thread for the whole animation.
#pragma once
#include <windows.h>

#include <deque>

#include "window/LayerdWindow.h"

// One frame: position, the rectangle the snapshot is stretched into (width
// and height in all but the last frame, right and bottom in the last; with
// the left and top of 0 that callers give, both mean the same) and alpha.
struct AnimateFrame {
    int x, y, left, top, right, bottom, alpha;
};

// The pause between two frames of Animate (15 ms); tests put their own.
typedef void (*AnimateSleepFn)(DWORD ms);
void SetAnimateSleepFn(AnimateSleepFn fn);  // null: Sleep

class CAnimateWnd : public CLayerdWindow {
public:
    enum : UINT { kPlayNextMessage = 11110, kFinishMessage = 11111, kFinishedMessage = 11112 };
    static const DWORD kExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;  // 0x80088
    static const DWORD kFramePause = 15;

    CAnimateWnd();
    ~CAnimateWnd() override;

    // E_FAIL without a target window, leaving the pop-up as it was.
    // Otherwise prints the target's client area into a new snapshot and shows
    // it exactly over the target with the given constant alpha.
    HRESULT BeginSnapshot(CXWindow* target, int alpha);
    // Plays every frame from start to end, then, unless the end alpha is 0,
    // gives the target the end alpha, repaints it and hides the pop-up.
    void Animate(int x0, int y0, int left0, int top0, int right0, int bottom0, int alpha0, int x1,
                 int y1, int left1, int top1, int right1, int bottom1, int alpha1);
    // The 15 frames between the stored start and end values.
    void BuildFrames();
    // E_FAIL without a window or a frame left; shows the next frame.
    HRESULT PlayNextFrame();

    void SetStartValues(const AnimateFrame& values) { m_start = values; }
    void SetEndValues(const AnimateFrame& values) { m_end = values; }
    const std::deque<AnimateFrame>& GetFrames() const { return m_frames; }
    int GetRemainingFrames() const { return m_remaining; }
    CXWindow* GetTarget() const { return m_target; }  // no added reference
    HBITMAP GetSnapshotBitmap() const { return m_snapshotBitmap; }
    RECT GetSnapshotRect() const { return m_snapshotRect; }

    BEGIN_MSG_MAP(CAnimateWnd)
    MESSAGE_HANDLER(kPlayNextMessage, OnPlayNext)
    MESSAGE_HANDLER(kFinishMessage, OnFinish)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroyAnimate)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    void FreeSnapshot();
    bool TargetAlive() const;
    // The end alpha applied to the target and the pop-up hidden, unless the
    // end alpha is 0.
    void ApplyEndAlpha();
    LRESULT OnPlayNext(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnFinish(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroyAnimate(UINT, WPARAM, LPARAM, BOOL&);

    AnimateFrame m_start = {0, 0, 0, 0, 0, 0, 0};
    AnimateFrame m_end = {0, 0, 0, 0, 0, 0, 0};
    std::deque<AnimateFrame> m_frames;
    int m_remaining = 0;
    CXWindow* m_target = nullptr;  // no reference: the owner, which outlives the pop-up
    HANDLE m_worker = nullptr;     // never started in the program
    HDC m_snapshotDC = nullptr;
    HBITMAP m_snapshotBitmap = nullptr;
    HGDIOBJ m_snapshotOld = nullptr;
    RECT m_snapshotRect = {0, 0, 0, 0};
};
