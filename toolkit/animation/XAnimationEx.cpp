/*
 * Cuts an image strip into cells and shows them in turn as the frame's second background. Start
 * builds the cells and creates a ticker thread, which only posts a message to the sink window and
 * sleeps. The message runs NextFrame on the thread that owns that window, so the ticker never
 * touches the cells or the index. The running flag and the interval are shared with it and go
 * through interlocked calls.
 */
#include "animation/XAnimationEx.h"

#include "draw/ZenpaImage.h"

namespace {

LONG ReadShared(volatile LONG* value) {
    // Exchanging 0 for 0 never changes the value, so this is an atomic read.
    return InterlockedCompareExchange(value, 0, 0);
}

}  // namespace

CXAnimationEx::CXAnimationEx() : m_sink(this) {
    m_sink.m_handlers[kNextFrameMessage] = &CXAnimationEx::OnNextFrameMessage;
    m_sink.Create();
}

CXAnimationEx::~CXAnimationEx() {
    // The flag is cleared before the join, or the ticker would never leave its loop. The wait can
    // last about one interval, since the thread may be asleep.
    InterlockedExchange(&m_running, 0);
    SetVisible(FALSE);
    JoinTicker();
    ClearFrames();
}

HRESULT CXAnimationEx::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    int value = 0;
    if (a.GetInt("ImageCount", &value)) SetImageCount(value);
    // Cells already built keep their draw type and tile rectangle; new values reach them only
    // after the cells have been cleared and built again.
    if (a.GetInt("DrawType", &value)) m_drawType = value;
    RECT rc;
    if (a.GetRect("TileRect", &rc)) m_tileRect = rc;
    std::wstring path;
    if (a.GetText("AnimationImage", &path)) SetAnimationImage(path);
    return CXFrame::SetAttribute(attributes);
}

void CXAnimationEx::SetImageCount(int count) {
    m_imageCount = count;
    ClearFrames();
}

void CXAnimationEx::SetAnimationImage(const std::wstring& path) {
    m_imagePath = path;
    ClearFrames();
}

bool CXAnimationEx::IsRunning() const {
    return ReadShared(const_cast<volatile LONG*>(&m_running)) != 0;
}

int CXAnimationEx::GetInterval() const {
    return static_cast<int>(ReadShared(const_cast<volatile LONG*>(&m_interval)));
}

CZenpaImage* CXAnimationEx::GetFrameImage(size_t index) const {
    return index < m_frames.size() ? m_frames[index] : nullptr;
}

void CXAnimationEx::ClearFrames() {
    std::vector<CZenpaImage*> frames;
    frames.swap(m_frames);
    for (CZenpaImage* frame : frames) frame->Release();
}

void CXAnimationEx::BuildFrames() {
    // Cells left from an earlier run are used again. A new count or path clears them, which is
    // what makes this branch load the image anew.
    if (m_frames.empty() && !m_imagePath.empty() && m_imageCount > 0) {
        CZenpaImage* strip = new CZenpaImage;
        strip->AddRef();
        strip->LoadFile(m_imagePath.c_str());
        const SIZE size = strip->GetBitmapSize();
        strip->Release();
        // A strip that does not load gives no cells: the animation runs but
        // shows nothing.
        if (size.cx > 0 && size.cy > 0) {
            for (int i = 0; i < m_imageCount; ++i) {
                CZenpaImage* cell = new CZenpaImage;
                cell->AddRef();
                cell->LoadFile(m_imagePath.c_str());
                // Multiplying before dividing spreads the remainder and lets neighbours share an
                // edge: a width of 100 in 3 cells gives 0-33, 33-66 and 66-100. The 64-bit product
                // cannot overflow.
                const int left =
                    static_cast<int>(static_cast<long long>(i) * size.cx / m_imageCount);
                const int right =
                    static_cast<int>(static_cast<long long>(i + 1) * size.cx / m_imageCount);
                cell->SetCutRect(left, 0, right, size.cy);
                cell->SetDrawType(m_drawType);
                cell->SetTileRect(m_tileRect.left, m_tileRect.top, m_tileRect.right,
                                  m_tileRect.bottom);
                m_frames.push_back(cell);
            }
        }
    }
    m_index = 0;
}

HRESULT CXAnimationEx::Start() {
    // Switches 0 to 1 in one atomic step, so a second Start during a run gets E_FAIL and changes
    // nothing.
    if (InterlockedCompareExchange(&m_running, 1, 0) != 0) return E_FAIL;
    InterlockedExchange(&m_interval, 200);
    BuildFrames();
    SetVisible(TRUE);
    // The flag is already 1 here; a ticker created earlier could read 0 and end at once.
    if (!m_thread) m_thread = CreateThread(nullptr, 0, &AnimationTickerProc, this, 0, nullptr);
    if (!m_thread) {
        // Undone so that a later Start is not refused as already running.
        InterlockedExchange(&m_running, 0);
        SetVisible(FALSE);
        return E_FAIL;
    }
    return S_OK;
}

void CXAnimationEx::JoinTicker() {
    if (!m_thread) return;
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    // Cleared, so that the next Start starts a ticker again.
    m_thread = nullptr;
}

void CXAnimationEx::Stop() {
    InterlockedExchange(&m_running, 0);
    SetVisible(FALSE);
    JoinTicker();
    // A tick posted just before the flag was cleared would otherwise move
    // the next run past its first cell.
    if (HWND sink = m_sink.GetHwnd()) {
        // The ticker has been joined, so it posts nothing more while the queue is emptied.
        // PeekMessageW sees only the calling thread's windows, so Stop belongs on the thread that
        // created the sink.
        MSG msg;
        while (PeekMessageW(&msg, sink, kNextFrameMessage, kNextFrameMessage, PM_REMOVE)) {
        }
    }
}

void CXAnimationEx::NextFrame() {
    if (m_frames.empty()) return;
    // The index wraps here and not after the increment, so between ticks it may equal the number
    // of cells.
    if (m_index < 0 || m_index >= static_cast<int>(m_frames.size())) m_index = 0;
    SetBackground2(m_frames[m_index]);
    ++m_index;
}

int CXAnimationEx::OnNextFrameMessage(HWND, UINT, WPARAM, LPARAM) {
    NextFrame();
    return 1;
}

DWORD WINAPI CXAnimationEx::AnimationTickerProc(void* param) {
    CXAnimationEx* self = static_cast<CXAnimationEx*>(param);
    // The sink window lives as long as the object, which joins this thread
    // before it goes; the thread touches nothing else of it.
    const HWND sink = self->m_sink.GetHwnd();
    while (ReadShared(&self->m_running)) {
        PostMessageW(sink, kNextFrameMessage, 0, 0);
        // The interval is read anew on each round, so a change takes effect after the current
        // sleep.
        Sleep(static_cast<DWORD>(ReadShared(&self->m_interval)));
    }
    return 0;
}
