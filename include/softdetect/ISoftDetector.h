// The software detector of the component ZQBase: which of the programs in
// its rule table are installed. A full detection runs on the calling thread
// (Detect) or on a worker (DetectAsync); observers are then called on the
// thread that created the detector, which must pump messages.
#pragma once
#include <cstdint>

#include "ISoftInfo.h"
#include "ovc/OVCInterface.h"

// {B492EA62-1E46-4C99-8AF5-A7774823BB42}
static const GUID IID_ISoftDetector = {
    0xB492EA62, 0x1E46, 0x4C99, {0x8A, 0xF5, 0xA7, 0x77, 0x48, 0x23, 0xBB, 0x42}};
// {9B1E960A-606F-4031-BEB7-863E6B0EF468}
static const GUID IID_ISoftDetector2 = {
    0x9B1E960A, 0x606F, 0x4031, {0xBE, 0xB7, 0x86, 0x3E, 0x6B, 0x0E, 0xF4, 0x68}};

class ISoftDetectorObserver {
public:
    virtual void OnDetectFinished() = 0;

protected:
    ~ISoftDetectorObserver() = default;
};

class ISoftDetector : public IOVCInterface {
public:
    // The detector holds no reference on its observers.
    virtual int AddObserver(ISoftDetectorObserver* observer) = 0;
    virtual int RemoveObserver(ISoftDetectorObserver* observer) = 0;
    // 1 when the rule table could be read; waits for a running worker.
    virtual int Detect() = 0;
    // Starts a worker unless one runs; always 1.
    virtual int DetectAsync() = 0;
    // The next three answer 0 while a worker runs.
    virtual int IsDetectFinished() = 0;
    virtual int GetSoftCount() = 0;
    // *out gets a reference for the caller.
    virtual int GetSoft(int index, ISoftInfo** out) = 0;
    virtual int IsSoftInstalled(uint32_t id) = 0;
    // Detects the one program when not yet detected; out may be null.
    virtual int FindSoft(uint32_t id, ISoftInfo** out) = 0;
};

class ISoftDetector2 : public ISoftDetector {
public:
    // The rule's id, name and masks only, without any detection.
    virtual int GetSoftInfoByID(uint32_t id, ISoftInfo** out) = 0;
};
