/*
 * Places the pages side by side and carries out page changes, at once or as a slide. A slide
 * begins with the start and target offsets in m_job; StartSlide then paints the snapshot, hides
 * the strip and starts the thread. The thread's messages come back through m_sink: steps move the
 * snapshot, and the finish puts the real strip on the target page. m_sliding marks the time in
 * between and keeps other page changes out, and m_slideThread must be null again before the next
 * slide can start a thread.
 */
#include "pager/SlideContent.h"

#include <cmath>
#include <cstdlib>

#include "window/LayerdWindow.h"

namespace {
int AsParam(void* pointer) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(pointer));
}
}  // namespace

CSlideContent::CSlideContent()
    : m_childObserver(this, &CSlideContent::OnChildMessage), m_sink(this) {
    // The handlers are entered before the sink window is created, so its first message already
    // finds them.
    m_sink.m_handlers[kSlideFinishedMessage] = &CSlideContent::OnSlideFinished;
    m_sink.m_handlers[kSlideStepMessage] = &CSlideContent::OnSlideStep;
    m_sink.Create();
    m_job.sink = m_sink.GetHwnd();
}

CSlideContent::~CSlideContent() {
    // Steps still sent by the thread reach no handler, and the thread is
    // waited for while they are served: it may be blocked in its send.
    m_sink.m_handlers.clear();
    // The thread reads m_job, a member of this object, so it must have ended before the members
    // are destroyed.
    if (m_slideThread) {
        StopSlideThread(m_slideThread, &m_job);
        m_slideThread = nullptr;
    }
    DestroySnapshot();
    ForgetChildren();
}

void CSlideContent::ForgetChildren() {
    for (CXFrame* child : m_children) child->RemoveMessageObserver(&m_childObserver);
}

HRESULT CSlideContent::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    std::wstring text;
    // Only the exact text "true" turns the keys on; "True" or "1" turns them off. Without the
    // attribute the current setting stays.
    if (attributes->GetText("SupportKey", &text)) m_supportKey = text == L"true" ? 1 : 0;
    return CXFrame::SetAttribute(attributes);
}

HRESULT CSlideContent::AppendFrame(CXFrame* child) {
    if (CXFrame::AppendFrame(child) != S_OK) return E_FAIL;
    child->AddMessageObserver(&m_childObserver);
    return S_OK;
}

HRESULT CSlideContent::InsertFrame(CXFrame* child, int index) {
    if (CXFrame::InsertFrame(child, index) != S_OK) return E_FAIL;
    child->AddMessageObserver(&m_childObserver);
    return S_OK;
}

HRESULT CSlideContent::RemoveFrame(CXFrame* child) {
    // The observer is taken off first, since the child may not be touched any more once the base
    // has removed it.
    if (child) child->RemoveMessageObserver(&m_childObserver);
    return CXFrame::RemoveFrame(child) == S_OK ? S_OK : E_FAIL;
}

HRESULT CSlideContent::RemoveAllFrames() {
    ForgetChildren();
    return CXFrame::RemoveAllFrames();
}

HRESULT CSlideContent::Detach() {
    // Pages that outlive the pager must not call back into it.
    ForgetChildren();
    return CXFrame::Detach();
}

// Hidden children take no room. With a viewport 300 wide and the second of three pages hidden, the
// others get 0 to 300 and 300 to 600, and the strip becomes 600 wide. The strip keeps its own left
// and top, so a layout in the middle of a drag does not move it.
HRESULT CSlideContent::Layout() {
    CXFrame* viewport = GetParentFrame();
    if (viewport) {
        const RECT view = viewport->GetRect();
        m_pageWidth = view.right - view.left;
        m_pageHeight = view.bottom - view.top;
        int visible = 0;
        for (CXFrame* child : m_children) {
            if (!child->IsVisible()) continue;
            child->SetRect(visible * m_pageWidth, 0, (visible + 1) * m_pageWidth, m_pageHeight);
            ++visible;
        }
        const RECT own = GetRect();
        SetRect(own.left, own.top, own.left + visible * m_pageWidth, own.top + m_pageHeight);
    }
    return CXFrame::Layout();
}

HRESULT CSlideContent::OnSlideStart() {
    return S_OK;
}

HRESULT CSlideContent::OnSlideEnd() {
    return S_OK;
}

float CSlideContent::CurrentX() {
    return static_cast<float>(GetRect().left);
}

int CSlideContent::SetPage(int index) {
    if (index < 0 || index > GetFrameCount() - 1) return 0;
    m_job.start = CurrentX();
    m_job.target = -static_cast<float>(index) * static_cast<float>(m_pageWidth);
    m_currentPage = index;
    // Listeners get the address of the index, which is already the new one, while the strip still
    // stands at its old place.
    FireEvent(kPageSetEvent, AsParam(&m_currentPage));
    MoveTo(static_cast<int>(m_job.target), 0);
    RequestRelayout();
    return 1;
}

void CSlideContent::ResetPosition() {
    m_currentPage = 0;
    MoveTo(0, 0);
    RequestRelayout();
}

int CSlideContent::GoToPage(int index) {
    if (m_sliding || index < 0 || index > GetFrameCount() - 1 || index == m_currentPage) return 0;
    if (m_pageWidth <= 0) {
        // Nothing to slide across yet.
        SetPage(index);
        return 0;
    }
    m_job.start = CurrentX();
    m_job.target = -static_cast<float>(index) * static_cast<float>(m_pageWidth);
    return StartSlide();
}

int CSlideContent::NextPage() {
    if (m_sliding || m_currentPage >= GetFrameCount() - 1) return 0;
    return GoToPage(m_currentPage + 1);
}

int CSlideContent::PrevPage() {
    if (m_sliding || m_currentPage <= 0) return 0;
    return GoToPage(m_currentPage - 1);
}

// The caller must have filled in m_job.start and m_job.target. The page follows from the target:
// -600 with pages 300 wide is page 2. It becomes the current page here, so GetCurrentPage names
// the destination during the whole slide.
int CSlideContent::StartSlide() {
    if (m_pageWidth <= 0) return 0;
    SelfHold hold(this);
    m_currentPage = std::abs(static_cast<int>(m_job.target)) / m_pageWidth;
    FireEvent(kSlideStartEvent, AsParam(this));
    OnSlideStart();
    m_sliding = 1;
    m_snapshotVisible = 1;
    if (!m_slideThread) {
        // The strip is painted into the snapshot while it is still visible; hiding it afterwards
        // leaves just the moving picture.
        CreateSnapshot();
        SetVisible(FALSE);
        m_job.sink = m_sink.GetHwnd();
        // If the thread does not start, the finish is posted where possible, so that StartSlide
        // returns before the end event fires. The direct call is left for a missing sink or a
        // failed post.
        m_slideThread = m_job.sink ? StartSlideThread(&m_job) : nullptr;
        // Without a thread the slide ends at once, so the pager never stays
        // in a slide that nothing finishes.
        if (!m_slideThread &&
            !(m_job.sink && ::PostMessageW(m_job.sink, kSlideFinishedMessage, 0, 0)))
            OnSlideFinished(nullptr, kSlideFinishedMessage, 0, 0);
    }
    return 1;
}

int CSlideContent::OnSlideStep(HWND, UINT, WPARAM, LPARAM lParam) {
    const float* position = reinterpret_cast<const float*>(lParam);
    if (!m_sliding || !position) return 1;
    // The position is the strip's offset and the snapshot wants the column at the viewport's left
    // edge, hence the sign: -450 shows the bitmap from column 450.
    ShowSnapshotAt(static_cast<int>(-*position));
    return 1;
}

int CSlideContent::OnSlideFinished(HWND, UINT, WPARAM, LPARAM) {
    if (!m_sliding) return 1;
    SelfHold hold(this);
    // Cleared first, so that a second finish message returns at the check above.
    m_sliding = 0;
    m_snapshotVisible = 1;
    int page = m_currentPage;
    if (m_pageWidth > 0) page = std::abs(static_cast<int>(m_job.target)) / m_pageWidth;
    // Pages removed during the slide leave the last one.
    if (page > GetFrameCount() - 1) page = GetFrameCount() - 1;
    SetVisible(TRUE);
    // With no page left the index is -1, which SetPage refuses without changing anything.
    SetPage(page);
    // The real strip is in place and the host has handled the repaint before the snapshot goes;
    // the other order would leave the viewport without pages for a moment.
    if (HWND host = GetHostHwnd()) ::SendMessageW(host, XWM_LAYERED_REPAINT, 0, 0);
    DestroySnapshot();
    if (m_slideThread) {
        WaitForSlideThread(m_slideThread, 2000);
        m_slideThread = nullptr;
    }
    // The hook and the event come last, when m_sliding and m_slideThread are reset, so a listener
    // can start the next slide from here. The hold keeps the pager alive if a listener lets go of
    // it.
    OnSlideEnd();
    FireEvent(kSlideEndEvent, AsParam(this));
    return 1;
}
