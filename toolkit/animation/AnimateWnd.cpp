/*
 * Plays a zoom and fade of a window's picture on a layered pop-up. BeginSnapshot prints the target
 * into a 32-bit bitmap, BuildFrames turns the start and end values into a queue, and PlayNextFrame
 * takes one frame off it, stretches the snapshot to that size and puts it on the screen. Animate
 * runs the last two in a loop on the caller's thread, while the message handlers do single steps
 * or the ending. BeginSnapshot has to come first, because without a snapshot the frames are used
 * up but not shown.
 */
#include "animation/AnimateWnd.h"

#include "paint/Dib.h"

namespace {

AnimateSleepFn g_sleep = nullptr;

void Pause(DWORD ms) {
    if (g_sleep)
        g_sleep(ms);
    else
        Sleep(ms);
}

// trunc(a + b / c) where b is an exact integer product: one division, so a
// value that is an integer in exact arithmetic stays that integer.
int TruncSum(int a, double numerator, double divisor) {
    // The sum is truncated, not the quotient: 10 with -67500 / 20000 is 6.625 and gives 6, where
    // truncating -3.375 first would give 7.
    return static_cast<int>(a + numerator / divisor);
}

int Mod256(int value) {
    // The second step lifts negative remainders: -5 becomes 251. Animate masks its alphas to
    // 0..255, so this matters only for values from SetStartValues and SetEndValues.
    return ((value % 256) + 256) % 256;
}

// A memory DC with a new 32-bit DIB selected, freed with the holder.
struct DibDC {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    DibDC(HDC compatible, int w, int h) {
        dc = CreateCompatibleDC(compatible);
        bitmap = dc ? Create32BitDIB(w, h) : nullptr;
        if (bitmap) old = SelectObject(dc, bitmap);
    }
    ~DibDC() {
        // The old bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a DC.
        if (dc && old) SelectObject(dc, old);
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
    }
    bool ok() const { return dc && bitmap; }
    DibDC(const DibDC&) = delete;
    DibDC& operator=(const DibDC&) = delete;
};

}  // namespace

void SetAnimateSleepFn(AnimateSleepFn fn) {
    g_sleep = fn;
}

CAnimateWnd::CAnimateWnd() {
    // The snapshot brings its own shape.
    SetRoundCorner(false);
}

CAnimateWnd::~CAnimateWnd() {
    FreeSnapshot();
    if (m_worker) CloseHandle(m_worker);
}

void CAnimateWnd::FreeSnapshot() {
    // Same order as in DibDC. The handles are nulled afterwards, so the function can be called
    // again with nothing to free.
    if (m_snapshotDC && m_snapshotOld) SelectObject(m_snapshotDC, m_snapshotOld);
    if (m_snapshotBitmap) DeleteObject(m_snapshotBitmap);
    if (m_snapshotDC) DeleteDC(m_snapshotDC);
    m_snapshotDC = nullptr;
    m_snapshotBitmap = nullptr;
    m_snapshotOld = nullptr;
}

bool CAnimateWnd::TargetAlive() const {
    // Reads the target object itself, so it detects a lost window but needs the object to exist
    // still.
    return m_target && m_target->m_hWnd && ::IsWindow(m_target->m_hWnd);
}

HRESULT CAnimateWnd::BeginSnapshot(CXWindow* target, int alpha) {
    if (!target || !target->m_hWnd || !::IsWindow(target->m_hWnd)) return E_FAIL;
    if (!m_hWnd || !::IsWindow(m_hWnd)) return E_FAIL;
    RECT rect;
    ::GetWindowRect(target->m_hWnd, &rect);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0) return E_FAIL;

    // The checks are done, and from here the old snapshot is gone. On E_OUTOFMEMORY the new target
    // stays set without a snapshot.
    FreeSnapshot();
    SetRootFrame(nullptr);  // nothing of a tree may paint over the snapshot
    m_target = target;
    m_snapshotRect = rect;
    HDC screen = GetDC(nullptr);
    m_snapshotDC = CreateCompatibleDC(screen);
    m_snapshotBitmap = m_snapshotDC ? Create32BitDIB(w, h) : nullptr;
    if (!m_snapshotBitmap) {
        FreeSnapshot();
        ReleaseDC(nullptr, screen);
        return E_OUTOFMEMORY;
    }
    m_snapshotOld = SelectObject(m_snapshotDC, m_snapshotBitmap);
    // Toolkit windows answer WM_PRINTCLIENT with the same rendering they put
    // on the screen, layered ones included.
    PrintWindow(target->m_hWnd, m_snapshotDC, PW_CLIENTONLY);
    // GDI may batch its drawing, so the batch is finished before the bitmap's pixels are used.
    GdiFlush();
    POINT dest = {rect.left, rect.top};
    SIZE size = {w, h};
    POINT src = {0, 0};
    // The constant alpha multiplies the alpha of each pixel. Only its low byte counts, so 256
    // would act as 0.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(alpha & 0xFF), AC_SRC_ALPHA};
    GetUpdateLayeredWindowFn()(m_hWnd, screen, &dest, &size, m_snapshotDC, &src, 0, &blend,
                               ULW_ALPHA);
    ReleaseDC(nullptr, screen);
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    return S_OK;
}

// Gives seven accelerating frames (t = 0 to 90), seven decelerating ones (t = 105 to 195) and the
// end values as the fifteenth.
void CAnimateWnd::BuildFrames() {
    m_frames.clear();
    const AnimateFrame& s = m_start;
    const AnimateFrame& e = m_end;
    // Accelerations of 4 × distance / 200², so that half the distance is
    // covered at t = 100; k·t²/2 = distance × t² / 20000.
    const double dx = e.x - s.x, dy = e.y - s.y;
    const double dw = (e.right - e.left) - (s.right - s.left);
    const double dh = (e.bottom - e.top) - (s.bottom - s.top);
    const double da = e.alpha - s.alpha;
    const int w0 = s.right - s.left, h0 = s.bottom - s.top;
    const int w1 = e.right - e.left, h1 = e.bottom - e.top;
    for (int t = 0; t <= 90; t += 15) {
        const double t2 = double(t) * t;
        m_frames.push_back({TruncSum(s.x, dx * t2, 20000.0), TruncSum(s.y, dy * t2, 20000.0),
                            s.left, s.top, TruncSum(w0, dw * t2, 20000.0),
                            TruncSum(h0, dh * t2, 20000.0),
                            Mod256(TruncSum(s.alpha, da * t, 200.0))});
    }
    for (int t = 105; t <= 195; t += 15) {
        // The second half is measured back from the end, mirroring the first. For x from 0 to 200,
        // t = 90 gives 200 × 8100 / 20000 = 81, and t = 105 gives 200 - 200 × 9025 / 20000 =
        // 109.75, cut to 109.
        const double s2 = double(200 - t) * (200 - t);
        m_frames.push_back({TruncSum(e.x, -dx * s2, 20000.0), TruncSum(e.y, -dy * s2, 20000.0),
                            e.left, e.top, TruncSum(w1, -dw * s2, 20000.0),
                            TruncSum(h1, -dh * s2, 20000.0),
                            Mod256(TruncSum(s.alpha, da * t, 200.0))});
    }
    // Added unchanged, so the animation ends exactly on the requested values whatever the rounding
    // before.
    m_frames.push_back(e);
    m_remaining = static_cast<int>(m_frames.size());
}

HRESULT CAnimateWnd::PlayNextFrame() {
    if (!m_hWnd || !::IsWindow(m_hWnd) || m_frames.empty()) return E_FAIL;
    const AnimateFrame f = m_frames.front();
    // Taken off before it is drawn, so a frame that cannot be shown is still used up and the loop
    // in Animate comes to an end.
    m_frames.pop_front();
    m_remaining = static_cast<int>(m_frames.size());
    const int w = f.right - f.left, h = f.bottom - f.top;
    if (w <= 0 || h <= 0 || !m_snapshotDC) {
        // Nothing to show at this size (the zoom's first frame is a point).
        ::ShowWindow(m_hWnd, SW_HIDE);
        // Success, not failure, because Animate stops at the first result other than S_OK and
        // would miss the frames that follow.
        return S_OK;
    }
    HDC screen = GetDC(nullptr);
    {
        DibDC frame(screen, w, h);
        if (frame.ok()) {
            const int sw = m_snapshotRect.right - m_snapshotRect.left;
            const int sh = m_snapshotRect.bottom - m_snapshotRect.top;
            // Full constant alpha for the stretch: the frame's own alpha is applied once, in the
            // layered update below.
            BLENDFUNCTION stretch = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            GdiAlphaBlend(frame.dc, 0, 0, w, h, m_snapshotDC, 0, 0, sw, sh, stretch);
            GdiFlush();
            POINT dest = {f.x, f.y};
            SIZE size = {w, h};
            POINT src = {0, 0};
            BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(f.alpha & 0xFF), AC_SRC_ALPHA};
            GetUpdateLayeredWindowFn()(m_hWnd, screen, &dest, &size, frame.dc, &src, 0, &blend,
                                       ULW_ALPHA);
        }
    }
    ReleaseDC(nullptr, screen);
    ::ShowWindow(m_hWnd, f.alpha ? SW_SHOWNOACTIVATE : SW_HIDE);
    return S_OK;
}

void CAnimateWnd::ApplyEndAlpha() {
    if (m_end.alpha == 0 || !TargetAlive()) return;
    m_target->SetAlpha(static_cast<BYTE>(m_end.alpha & 0xFF));
    if (CLayerdWindow* layered = dynamic_cast<CLayerdWindow*>(m_target))
        CLayerdWindow::RepaintLayered(layered);
    // Hidden only after the target has its new alpha and, if layered, its repaint, so the pop-up
    // covers the change.
    if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
}

void CAnimateWnd::Animate(int x0, int y0, int left0, int top0, int right0, int bottom0, int alpha0,
                          int x1, int y1, int left1, int top1, int right1, int bottom1,
                          int alpha1) {
    m_start = {x0, y0, left0, top0, right0, bottom0, alpha0 & 0xFF};
    m_end = {x1, y1, left1, top1, right1, bottom1, alpha1 & 0xFF};
    // Replaces any frames still queued. The loop below ends when the queue is empty and
    // PlayNextFrame returns E_FAIL; 15 frames with 15 ms after each make at least 225 ms of
    // pauses.
    BuildFrames();
    while (PlayNextFrame() == S_OK) Pause(kFramePause);
    ApplyEndAlpha();
}

LRESULT CAnimateWnd::OnPlayNext(UINT, WPARAM, LPARAM, BOOL&) {
    PlayNextFrame();
    return 0;
}

LRESULT CAnimateWnd::OnFinish(UINT, WPARAM, LPARAM, BOOL&) {
    if (m_worker) {
        WaitForSingleObject(m_worker, INFINITE);
        CloseHandle(m_worker);
        m_worker = nullptr;
    }
    ApplyEndAlpha();
    // Only this handler posts the finished message; Animate returns without it. The wParam is 1
    // for a non-zero end alpha and 0 for a fade-out.
    if (TargetAlive())
        ::PostMessageW(m_target->m_hWnd, kFinishedMessage, m_end.alpha != 0 ? 1 : 0, 0);
    return 0;
}

LRESULT CAnimateWnd::OnDestroyAnimate(UINT, WPARAM, LPARAM, BOOL& handled) {
    // Destroyed with its owner: the target may go next.
    FreeSnapshot();
    m_target = nullptr;
    m_frames.clear();
    m_remaining = 0;
    // Left unhandled so that WM_DESTROY goes on to the CLayerdWindow map chained after this one.
    handled = FALSE;
    return 0;
}
