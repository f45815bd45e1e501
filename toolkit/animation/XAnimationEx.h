// CXAnimationEx: a frame that cycles through the cells of a strip image
// (cut into "ImageCount" equal cells) as its second background. A ticker
// thread posts 11110 to the frame's message sink every interval while the
// animation runs; the cells change on the UI thread.
#pragma once
#include <string>
#include <vector>

#include "frame/XFrame.h"
#include "notify/MessageCallbackSink.h"

class CZenpaImage;

class CXAnimationEx : public CXFrame {
public:
    // {1E5CE38A-32F5-40C6-90CA-736E457A2769}
    static constexpr GUID ClassId = {
        0x1E5CE38A, 0x32F5, 0x40C6, {0x90, 0xCA, 0x73, 0x6E, 0x45, 0x7A, 0x27, 0x69}};
    enum : UINT { kNextFrameMessage = 11110 };

    CXAnimationEx();
    ~CXAnimationEx() override;

    QL_ELEMENT_QUERY(CXAnimationEx, CXFrame)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;

    // E_FAIL while running, or when no ticker thread can be started.
    // Otherwise cuts the strip (when not cut yet), restarts at the first
    // cell, shows the frame and starts the ticker.
    HRESULT Start();
    // Hides the frame and waits for the ticker (at most one interval); ticks
    // it posted but that were not handled yet are dropped.
    void Stop();
    // One tick: the current cell becomes the second background.
    void NextFrame();
    // Cuts the strip into cells when there are none yet; the index goes back
    // to the first cell in every case.
    void BuildFrames();

    void SetImageCount(int count);
    void SetAnimationImage(const std::wstring& path);
    bool IsRunning() const;
    int GetImageCount() const { return m_imageCount; }
    int GetCurrentIndex() const { return m_index; }
    int GetDrawType() const { return m_drawType; }
    int GetInterval() const;
    RECT GetTileRect() const { return m_tileRect; }
    const std::wstring& GetAnimationImage() const { return m_imagePath; }
    size_t GetFrameCountOfStrip() const { return m_frames.size(); }
    CZenpaImage* GetFrameImage(size_t index) const;  // no added reference
    bool HasTickerThread() const { return m_thread != nullptr; }
    HWND GetSinkWindow() const { return m_sink.GetHwnd(); }

private:
    static DWORD WINAPI AnimationTickerProc(void* param);
    int OnNextFrameMessage(HWND, UINT, WPARAM, LPARAM);
    void ClearFrames();
    void JoinTicker();

    int m_imageCount = 0;
    int m_index = 0;
    int m_drawType = 6;  // centred
    // Read by the ticker thread: interlocked on both sides.
    volatile LONG m_interval = 100;
    RECT m_tileRect = {0, 0, 0, 0};
    std::wstring m_imagePath;
    volatile LONG m_running = 0;
    HANDLE m_thread = nullptr;
    std::vector<CZenpaImage*> m_frames;
    CMessageCallbackSink<CXAnimationEx> m_sink;
};
