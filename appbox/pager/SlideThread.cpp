/*
 * Moves a released strip along an ease-out curve, with the timing on a worker thread and the
 * drawing left to the sink window's thread. StartSlideThread clears the stop flag and hands the
 * job over; the thread sends one position per step and posts the finish message unless it was
 * stopped. The job is used by pointer and must outlive the thread. StopSlideThread sets the flag
 * and then waits, serving sent messages meanwhile.
 */
#include "pager/SlideThread.h"

namespace {

SlideDelayFn g_delay = nullptr;
SlideClockFn g_clock = nullptr;

DWORD WINAPI SlideThreadProc(void* param) {
    SlideJob* job = static_cast<SlideJob*>(param);
    // Start, target and sink are read once, so changing them in the job does not affect a running
    // slide; only stop is read again.
    const float start = job->start, target = job->target;
    const HWND sink = job->sink;
    const SlideDelayFn delay = g_delay ? g_delay : &::Sleep;
    for (int t = 1; t <= kSlideSteps; ++t) {
        delay(kSlideStepDelayMs);
        // Exchanging 0 for 0 changes nothing and gives an atomic read. Testing after the delay
        // means a stop set during the sleep prevents the next send.
        if (InterlockedCompareExchange(&job->stop, 0, 0)) return 0;
        bool last = false;
        float position = SlidePosition(start, target, t, &last);
        // Synchronous: the UI thread moves the snapshot before the next step.
        ::SendMessageW(sink, kSlideStepMessage, 0, reinterpret_cast<LPARAM>(&position));
        if (last) break;
    }
    if (!InterlockedCompareExchange(&job->stop, 0, 0))
        ::PostMessageW(sink, kSlideFinishedMessage, 0, 0);
    return 0;
}

}  // namespace

float SlidePosition(float start, float target, int t, bool* last) {
    const float d = target - start;
    // For start 0 and target -200, a is -1 and speed -20: step 10 gives -200 + 50 = -150, step 20
    // gives -400 + 200 = -200.
    const float a = d / 200.0f;
    const float speed = 20.0f * a;
    const float ft = static_cast<float>(t);
    // Volatile makes both values be stored as plain floats, so the equality tests below compare in
    // single precision.
    volatile float position = start + speed * ft - a * ft * ft / 2.0f;
    volatile float left = speed - a * ft;
    // With start equal to target the first step already ends the slide.
    const bool end = t >= kSlideSteps || position == target || left == 0.0f;
    if (last) *last = end;
    return end ? target : position;
}

HANDLE StartSlideThread(SlideJob* job) {
    if (!job) return nullptr;
    InterlockedExchange(&job->stop, 0);
    return ::CreateThread(nullptr, 0, &SlideThreadProc, job, 0, nullptr);
}

void WaitForSlideThread(HANDLE thread, DWORD timeoutMs) {
    if (!thread) return;
    const DWORD begin = ::GetTickCount();
    for (;;) {
        // Unsigned subtraction stays right when the tick count wraps to zero. Taking the rest anew
        // on each pass keeps served messages from extending the timeout.
        const DWORD spent = ::GetTickCount() - begin;
        const DWORD left = spent >= timeoutMs ? 0 : timeoutMs - spent;
        const DWORD r = ::MsgWaitForMultipleObjects(1, &thread, FALSE, left, QS_SENDMESSAGE);
        if (r == WAIT_OBJECT_0) break;
        if (r == WAIT_OBJECT_0 + 1) {
            // Serves the sent messages only; posted ones stay queued.
            MSG msg;
            ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            continue;
        }
        // A thread that will not end is not waited for forever.
        ::TerminateThread(thread, 0);
        ::WaitForSingleObject(thread, 100);
        break;
    }
    ::CloseHandle(thread);
}

void StopSlideThread(HANDLE thread, SlideJob* job) {
    if (job) InterlockedExchange(&job->stop, 1);
    WaitForSlideThread(thread, 2000);
}

void SetSlideStepDelayFn(SlideDelayFn fn) {
    g_delay = fn;
}

void SetSlideClockFn(SlideClockFn fn) {
    g_clock = fn;
}

DWORD SlideClockNow() {
    return g_clock ? g_clock() : ::GetTickCount();
}
