/*
 * Draws usage as a coloured bar and animates it in two runs, a fall to zero and a rise to the last
 * known usage. Both are driven by timers on the m_sink window, whose WM_TIMER messages reach
 * OnAnimTimer. The order is StartFall, the fall-end event, StartRise, then the rise-end event;
 * m_animating stays set across the gap between the runs. UpdateForeImage picks the colour from the
 * position, and PrepareForeImage adjusts the image's rectangles so that the caps fit the filled
 * width.
 */
#include "XProgressCtrlAC.h"

#include "AcceTimers.h"
#include "LastUsage.h"
#include "controls/XProgressCtrl.h"
#include "draw/ZenpaImage.h"
#include "window/XWindow.h"

namespace {

const wchar_t* const kForeFiles[CXProgressCtrlAC::kColourCount] = {
    L"\\OnekeyAcce\\progress_fore_green.png",
    L"\\OnekeyAcce\\progress_fore_yellow.png",
    L"\\OnekeyAcce\\progress_fore_blue.png",
    L"\\OnekeyAcce\\progress_fore_red.png",
};

// The fore images are 90 x 16 with 10-pixel caps; the middle 70 stretch.
const int kCapWidth = 10;
const int kImageWidth = 90;
const int kImageHeight = 16;

void Hold(CZenpaImage** slot, CZenpaImage* image) {
    if (image) image->AddRef();
    CZenpaImage* old = *slot;
    *slot = image;
    if (old) old->Release();
}

}  // namespace

CXProgressCtrlAC::CXProgressCtrlAC() : m_sink(this) {
    // The handler is registered before the window is created, so it is in place for the first
    // timer message.
    m_sink.m_handlers[WM_TIMER] = &CXProgressCtrlAC::OnAnimTimer;
    m_sink.Create();
}

CXProgressCtrlAC::~CXProgressCtrlAC() {
    // The sink's window goes first, so no timer reaches a half-destroyed bar.
    m_sink.m_owner = nullptr;
    if (HWND timers = m_sink.GetHwnd()) {
        ::KillTimer(timers, kFallTimer);
        ::KillTimer(timers, kRiseTimer);
    }
    for (CZenpaImage*& image : m_fore) Hold(&image, nullptr);
}

CZenpaImage* CXProgressCtrlAC::GetColourImage(int colour) const {
    return colour >= 0 && colour < kColourCount ? m_fore[colour] : nullptr;
}

void CXProgressCtrlAC::LoadForeImages() {
    for (int i = 0; i < kColourCount; ++i) {
        CZenpaImage* image = new CZenpaImage;
        image->SetPackageName(GetPackageName().c_str());
        image->SetDrawType(CZenpaImage::kNineGrid);
        image->SetTileRect(kCapWidth, 4, kImageWidth - kCapWidth, 12);
        image->LoadFile(kForeFiles[i]);
        // Hold takes the bar's reference and releases an image from an earlier load, so loading
        // again replaces the set.
        Hold(&m_fore[i], image);
    }
}

void CXProgressCtrlAC::UpdateForeImage() {
    // The float position against double limits: 0.3f counts as yellow,
    // 0.7f (just below 0.7) as blue.
    const double p = GetPos();
    // Positions outside 0 to 1, and exactly 1.0, match no range and leave the current image in
    // place.
    int colour = -1;
    if (p >= 0.0 && p < 0.3)
        colour = kGreen;
    else if (p >= 0.3 && p < 0.5)
        colour = kYellow;
    else if (p >= 0.5 && p < 0.7)
        colour = kBlue;
    else if (p >= 0.7 && p < 1.0)
        colour = kRed;
    if (colour >= 0) SetForeImage(m_fore[colour]);  // a full bar keeps its colour
}

HRESULT CXProgressCtrlAC::PrepareForeImage(int left, int, int right, int) {
    CZenpaImage* image = GetForeImage();
    if (!image) return S_OK;
    const int w = right - left;
    // Take a bar 200 wide. A fill of 4 sets the left cap to 4 pixels, and a fill of 100 shows the
    // full left cap and no right cap. A fill of 195 cuts the image at 195 - 200 + 90 = 85, showing
    // 5 of the right cap's 10 pixels, and a fill of 200 shows all 90.
    const int filled = ProgressFilledWidth(w, GetPos());
    // A short fill narrows the left cap; a fill within a cap's width of the
    // end shows the image's right end piece by piece.
    if (filled <= kCapWidth) {
        image->SetCutRect(0, 0, kImageWidth - kCapWidth, kImageHeight);
        image->SetTileRect(filled, 4, kImageWidth - kCapWidth, 12);
    } else if (filled > w - kCapWidth) {
        image->SetCutRect(0, 0, filled - w + kImageWidth, kImageHeight);
        image->SetTileRect(kCapWidth, 4, kImageWidth - kCapWidth, 12);
    } else {
        image->SetCutRect(0, 0, kImageWidth - kCapWidth, kImageHeight);
        image->SetTileRect(kCapWidth, 4, kImageWidth - kCapWidth, 12);
    }
    return S_OK;
}

HRESULT CXProgressCtrlAC::StartFall() {
    m_current = m_target = GetPos();
    // The step scales with the start, so a fall takes about 25 ticks from anywhere: 0.5 goes down
    // by 0.02 a tick. From 0 the step is 0 and the first tick ends the run.
    m_step = m_current / 25.0f;
    m_animating = 1;
    m_falling = 1;
    AcceSetTimer(m_sink.GetHwnd(), kFallTimer, kFallPeriodMs);
    return S_OK;
}

HRESULT CXProgressCtrlAC::StartRise() {
    // The rise counts up from m_current, which a finished fall leaves at 0, so it is refused while
    // the fall is still running.
    if (m_falling) return E_FAIL;
    m_target = GetLastUsageFraction();
    m_rising = 1;
    // About 15 ticks whatever the target: 0.6 is reached in steps of 0.04.
    m_step = m_target / 15.0f;
    AcceSetTimer(m_sink.GetHwnd(), kRiseTimer, kRisePeriodMs);
    return S_OK;
}

void CXProgressCtrlAC::StopAnimation() {
    // Stopping this way fires neither end event, so a caller waiting for one must not count on it.
    m_animating = m_falling = m_rising = 0;
    if (HWND timers = m_sink.GetHwnd()) {
        ::KillTimer(timers, kFallTimer);
        ::KillTimer(timers, kRiseTimer);
    }
    SetPos(GetPos(), nullptr);
}

int CXProgressCtrlAC::OnAnimTimer(HWND hwnd, UINT, WPARAM timerId, LPARAM) {
    const int self = static_cast<int>(reinterpret_cast<INT_PTR>(this));
    // A tick of a run that is not going (one already queued when the run
    // ended) changes nothing.
    if (timerId == kFallTimer && m_falling) {
        m_current -= m_step;
        if (m_current <= 0.0f) {
            m_current = 0.0f;
            // The flag is cleared and the position set before the event fires, because an observer
            // may call StartRise from its handler and that fails while m_falling is set.
            m_falling = 0;
            ::KillTimer(hwnd, kFallTimer);
            SetPos(m_current, nullptr);
            FireEvent(kFallEndEvent, self);
            return 1;
        }
    } else if (timerId == kRiseTimer && m_rising) {
        m_current += m_step;
        if (m_current >= m_target) {
            // The last step can overshoot through rounding, so the position is pinned to the exact
            // target.
            m_current = m_target;
            m_rising = 0;
            m_animating = 0;
            ::KillTimer(hwnd, kRiseTimer);
            SetPos(m_current, nullptr);
            FireEvent(kRiseEndEvent, self);
            return 1;
        }
    } else {
        return 1;
    }
    SetPos(m_current, nullptr);
    return 1;
}

int CXProgressCtrlAC::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                                BOOL* handled) {
    if (msg == XWM_MOUSEENTER) {
        // The message is consumed here and passed on as an event, so the base frame does not see
        // the pointer enter.
        if (handled) *handled = TRUE;
        FireEvent(kEnterEvent, static_cast<int>(reinterpret_cast<INT_PTR>(this)));
        return 0;
    }
    return CXFrame::OnMessage(sender, msg, wParam, lParam, handled);
}
