// The page slide's worker thread: 20 steps of an ease-out curve, each sent
// synchronously (2339, lParam the address of the float position) to the
// pager's sink window, then 2338 posted. The delay before each step and the
// clock that tells a flick from a drag are seams for tests.
#pragma once
#include <windows.h>

// What the thread reads: nothing else of the pager.
struct SlideJob {
    float start = 0.0f;
    float target = 0.0f;
    HWND sink = nullptr;
    // Set by the UI thread to end the thread before its next step.
    volatile LONG stop = 0;
};

enum : UINT { kSlideFinishedMessage = 2338, kSlideStepMessage = 2339 };
static const int kSlideSteps = 20;
static const DWORD kSlideStepDelayMs = 15;

// The position of step t (1 to 20) of a slide, in single precision:
// start + d (t/10 - t^2/400). *last is set on the step that ends the slide
// (step 20, the target reached exactly, or no speed left), whose position
// is then exactly the target.
float SlidePosition(float start, float target, int t, bool* last);

// Starts the thread; null when it could not be started.
HANDLE StartSlideThread(SlideJob* job);
// Waits for the thread's end while serving the messages it sends, so a
// thread blocked in its SendMessageW never deadlocks the wait; terminates
// it after `timeoutMs`. Closes the handle.
void WaitForSlideThread(HANDLE thread, DWORD timeoutMs);
// Asks the thread to stop before its next step, then waits as above.
void StopSlideThread(HANDLE thread, SlideJob* job);

typedef void(WINAPI* SlideDelayFn)(DWORD milliseconds);
typedef DWORD(WINAPI* SlideClockFn)();
// The delay before each step (default Sleep); runs on the slide thread.
void SetSlideStepDelayFn(SlideDelayFn fn);
// The press-time clock (default GetTickCount).
void SetSlideClockFn(SlideClockFn fn);
DWORD SlideClockNow();
