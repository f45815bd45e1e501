// CSlideContent: a horizontal strip of equal pages inside a viewport (its
// parent frame) that shows one page at a time. The user pages it by dragging
// the strip (a quick flick or past half a page), with the wheel or the arrow
// keys; the owner pages it in code. A page change that is not immediate
// slides: a worker thread sends 20 positions of an ease-out curve to the
// pager's message sink, which moves a prepainted layered snapshot of the
// strip across the viewport, and the real strip lands on the page at the
// end.
#pragma once
#include "element/ObserverTemplates.h"
#include "frame/XFrame.h"
#include "notify/MessageCallbackSink.h"
#include "pager/SlideThread.h"

class CLayerdWindow;

class CSlideContent : public CXFrame {
public:
    // {30342648-AB8D-4EB0-BE12-A9F708D75F1F}
    static constexpr GUID ClassId = {
        0x30342648, 0xAB8D, 0x4EB0, {0xBE, 0x12, 0xA9, 0xF7, 0x08, 0xD7, 0x5F, 0x1F}};

    enum Event {
        kDragMoveEvent = 3500,      // each drag move of the strip
        kPressEvent = 3501,         // left press inside the strip
        kReleaseSlideEvent = 3502,  // the release starts a slide
        kPageSetEvent = 3503,       // param: pointer to the current page index
        kRightUpEvent = 3504,       // right button released inside the strip
        kSlideStartEvent = 3505,    // param: the pager
        kSlideEndEvent = 3506,      // param: the pager
    };
    // A release this soon after the press is a flick.
    static const DWORD kFlickMs = 300;
    static const DWORD kSnapshotExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

    CSlideContent();
    ~CSlideContent() override;
    QL_ELEMENT_QUERY(CSlideContent, CXFrame)

    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT AppendFrame(CXFrame* child) override;
    HRESULT RemoveFrame(CXFrame* child) override;
    HRESULT InsertFrame(CXFrame* child, int index) override;
    HRESULT RemoveAllFrames() override;
    HRESULT Detach() override;
    HRESULT Layout() override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;

    // Hooks around a slide; nothing here.
    virtual HRESULT OnSlideStart();
    virtual HRESULT OnSlideEnd();

    // 1 when the page was set (at once, no slide); 0 for an index outside
    // the children.
    int SetPage(int index);
    // 1 when a slide starts; 0 while one runs, for an index outside the
    // children or the current page. Before the first layout (no page width)
    // the page is set at once and 0 returned.
    int GoToPage(int index);
    int NextPage();
    int PrevPage();

    int GetCurrentPage() const { return m_currentPage; }
    bool IsSliding() const { return m_sliding != 0; }
    bool IsDragging() const { return m_dragging != 0; }
    bool IsKeySupported() const { return m_supportKey != 0; }
    int GetPageWidth() const { return m_pageWidth; }
    int GetPageHeight() const { return m_pageHeight; }
    float GetSlideStart() const { return m_job.start; }
    float GetSlideTarget() const { return m_job.target; }

    // While 0 the snapshot window is not shown (the app page clears it when
    // the panel hides); a slide sets it again.
    void SetSnapshotVisible(int visible) { m_snapshotVisible = visible ? 1 : 0; }
    int IsSnapshotVisible() const { return m_snapshotVisible; }
    // Hides the snapshot window when there is one.
    void HideSnapshot();
    HWND GetSnapshotHwnd() const;
    HWND GetSinkHwnd() const { return m_sink.GetHwnd(); }

    // A page's own messages, handled as the pager's.
    int OnChildMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled);
    int OnSlideStep(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    int OnSlideFinished(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

protected:
    // Keeps the pager alive for a scope, also while nobody counts it.
    class SelfHold {
    public:
        explicit SelfHold(CSlideContent* self) : m_self(self) { m_self->BeginDelivery(); }
        ~SelfHold() { m_self->EndDelivery(); }
        SelfHold(const SelfHold&) = delete;
        SelfHold& operator=(const SelfHold&) = delete;

    private:
        CSlideContent* m_self;
    };

    // Slides from the strip's current x (start) to the target.
    int StartSlide();
    void OnPress();
    void OnMove();
    void OnRelease();
    float CurrentX();
    bool CursorInStrip();
    void ForgetChildren();
    // Page 0 at offset 0 without an event: the pager has no page to set.
    void ResetPosition();

    // The snapshot of the strip (SlideSnapshot.cpp).
    bool CreateSnapshot();
    void ShowSnapshotAt(int x);
    void DestroySnapshot();

    int m_dragging = 0;
    int m_grabOffsetX = 0;
    int m_supportKey = 1;
    int m_currentPage = 0;
    int m_sliding = 0;
    int m_snapshotVisible = 1;
    POINT m_pressPoint = {0, 0};
    DWORD m_pressTime = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    // Start and target offsets, and what the slide thread reads.
    SlideJob m_job;
    HANDLE m_slideThread = nullptr;
    HDC m_snapshotDC = nullptr;
    HBITMAP m_snapshotBitmap = nullptr;
    HGDIOBJ m_snapshotOldBitmap = nullptr;
    int m_snapshotWidth = 0;
    CLayerdWindow* m_snapshotWnd = nullptr;
    TXMessageObserverObj<CSlideContent> m_childObserver;
    CMessageCallbackSink<CSlideContent> m_sink;
};
