// Detection on the worker thread: one worker at a time, answers while it
// runs, observers called once each on the creating thread, observers that
// change during the notification, a stale notification, and unloading.
#include <gtest/gtest.h>

#include "DetectFixtures.h"

namespace {

// Holding the loader lock keeps a new thread from starting its work, so a
// test can look at the detector while its worker certainly runs.
class LoaderLockHold {
public:
    LoaderLockHold() {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        lock_ = reinterpret_cast<LockFn>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrLockLoaderLock")));
        unlock_ = reinterpret_cast<UnlockFn>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrUnlockLoaderLock")));
        held_ = lock_ && unlock_ && lock_(0, nullptr, &cookie_) == 0;
    }
    ~LoaderLockHold() { Release(); }
    void Release() {
        if (held_) unlock_(0, cookie_);
        held_ = false;
    }
    bool Held() const { return held_; }

private:
    typedef LONG(NTAPI* LockFn)(ULONG, ULONG*, ULONG_PTR*);
    typedef LONG(NTAPI* UnlockFn)(ULONG, ULONG_PTR);
    LockFn lock_ = nullptr;
    UnlockFn unlock_ = nullptr;
    ULONG_PTR cookie_ = 0;
    bool held_ = false;
};

class CountingObserver : public ISoftDetectorObserver {
public:
    void OnDetectFinished() override {
        ++calls;
        thread = GetCurrentThreadId();
        if (onCall) onCall();
    }
    int calls = 0;
    DWORD thread = 0;
    std::function<void()> onCall;
};

// The library's rule table with one program that the planted system has.
void PlantOneProgram(ZQBaseClient& client, PlantedSystem& sys) {
    const std::wstring folder = sys.Folder(client, L"async");
    sys.File(folder + L"\\main.exe");
    TestKey& key = sys.Key(HKEY_CURRENT_USER, L"async");
    key.SetString(L"Dir", folder);
    client.WriteRules({RegRow(1, kHKCU, key.Path(), "Dir", "main.exe")});
}

struct AsyncSetup {
    ZQBaseClient client;
    PlantedSystem sys;
    Ref<ISoftDetector2> detector;
    AsyncSetup() {
        PlantOneProgram(client, sys);
        detector.Attach(client.Detector());
    }
};

// The detector's hidden window: a message-only window of the thread whose
// class belongs to the library.
HWND FindSinkWindow(HMODULE module, DWORD thread) {
    for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr)) {
        if (GetWindowThreadProcessId(w, nullptr) == thread &&
            GetClassLongPtrW(w, GCLP_HMODULE) == reinterpret_cast<ULONG_PTR>(module))
            return w;
    }
    return nullptr;
}

}  // namespace

TEST(DetectorAsync, OneWorkerAndObserversOnTheCreatingThread) {
    AsyncSetup s;
    ASSERT_TRUE(s.detector);
    ASSERT_EQ(s.detector->Detect(), 1);
    ASSERT_EQ(s.detector->GetSoftCount(), 1);
    CountingObserver a, b;
    EXPECT_EQ(s.detector->AddObserver(&a), 1);
    EXPECT_EQ(s.detector->AddObserver(&b), 1);
    EXPECT_EQ(s.detector->AddObserver(&b), 1);  // a second add changes nothing
    EXPECT_EQ(s.detector->AddObserver(nullptr), 0);
    EXPECT_EQ(s.detector->RemoveObserver(nullptr), 0);
    {
        LoaderLockHold hold;
        ASSERT_TRUE(hold.Held());
        EXPECT_EQ(s.detector->DetectAsync(), 1);
        EXPECT_EQ(s.detector->DetectAsync(), 1);  // the worker runs: nothing more
        EXPECT_EQ(s.detector->GetSoftCount(), 0);
        EXPECT_EQ(s.detector->IsDetectFinished(), 0);
        Ref<ISoftInfo> info;
        EXPECT_EQ(s.detector->GetSoft(0, info.Out()), 0);
    }
    // Detect waits for the worker and gives its result.
    EXPECT_EQ(s.detector->Detect(), 1);
    ASSERT_TRUE(PumpUntil([&] { return a.calls > 0 && b.calls > 0; }));
    PumpUntil([] { return false; }, 300);  // nothing else arrives
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(a.thread, GetCurrentThreadId());
    EXPECT_EQ(s.detector->GetSoftCount(), 1);
    EXPECT_EQ(s.detector->IsDetectFinished(), 1);

    EXPECT_EQ(s.detector->RemoveObserver(&b), 1);
    EXPECT_EQ(s.detector->DetectAsync(), 1);
    ASSERT_TRUE(PumpUntil([&] { return a.calls == 2; }));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(b.calls, 1);
}

TEST(DetectorAsync, ObserversChangedDuringTheNotification) {
    AsyncSetup s;
    CountingObserver first, removed, added;
    // Set order is by address: take whichever of two is lower as the one
    // that acts, so that the other is still ahead in the iteration.
    CountingObserver* actor = &first < &removed ? &first : &removed;
    CountingObserver* victim = actor == &first ? &removed : &first;
    actor->onCall = [&] {
        s.detector->RemoveObserver(victim);
        s.detector->AddObserver(&added);
        s.detector->RemoveObserver(actor);
    };
    s.detector->AddObserver(&first);
    s.detector->AddObserver(&removed);
    ASSERT_EQ(s.detector->DetectAsync(), 1);
    ASSERT_TRUE(PumpUntil([&] { return actor->calls > 0; }));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(actor->calls, 1);
    EXPECT_EQ(victim->calls, 0);  // removed before its turn
    EXPECT_EQ(added.calls, 0);    // added during this notification

    ASSERT_EQ(s.detector->DetectAsync(), 1);
    ASSERT_TRUE(PumpUntil([&] { return added.calls > 0; }));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(added.calls, 1);
    EXPECT_EQ(actor->calls, 1);
    EXPECT_EQ(victim->calls, 0);
    s.detector->RemoveObserver(&added);
}

TEST(DetectorAsync, StaleNotificationDuringANewDetectionDoesNotBlock) {
    AsyncSetup s;
    CountingObserver o;
    s.detector->AddObserver(&o);
    ASSERT_EQ(s.detector->DetectAsync(), 1);
    ASSERT_EQ(s.detector->Detect(), 1);  // the first worker has ended; its message waits
    {
        LoaderLockHold hold;
        ASSERT_TRUE(hold.Held());
        ASSERT_EQ(s.detector->DetectAsync(), 1);  // a second worker, held back
        // The first worker's message is handled now, while the second
        // worker cannot finish: it must neither wait for it nor announce a
        // detection whose results are being replaced.
        PumpUntil([] { return false; }, 300);
        EXPECT_EQ(o.calls, 0);
        EXPECT_EQ(s.detector->GetSoftCount(), 0);
    }
    ASSERT_TRUE(PumpUntil([&] { return o.calls > 0; }));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(s.detector->GetSoftCount(), 1);
    s.detector->RemoveObserver(&o);
}

TEST(DetectorAsync, ReleaseWhileAWorkerRunsAndUnload) {
    AsyncSetup s;
    // The sink's hidden window belongs to this thread.
    std::wstring sinkClass;
    for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr)) {
        wchar_t name[256];
        if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId() &&
            GetClassNameW(w, name, 256) &&
            GetClassLongPtrW(w, GCLP_HMODULE) == reinterpret_cast<ULONG_PTR>(s.client.Module()))
            sinkClass = name;
    }
    ASSERT_FALSE(sinkClass.empty());
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    EXPECT_TRUE(GetClassInfoExW(s.client.Module(), sinkClass.c_str(), &wc));

    CountingObserver o;
    s.detector->AddObserver(&o);
    ASSERT_EQ(s.detector->DetectAsync(), 1);
    s.detector.Reset();
    const HMODULE module = s.client.Module();
    s.client.Unload();  // waits for the worker, destroys the detector, frees the library
    EXPECT_EQ(GetModuleHandleW((s.client.Dir().Path() + L"\\lib\\ZQBase.dll").c_str()), nullptr);
    EXPECT_FALSE(GetClassInfoExW(module, sinkClass.c_str(), &wc));
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(o.calls, 0);

    // Loaded again, the library works as before.
    ASSERT_TRUE(s.client.Load());
    Ref<ISoftDetector2> again(s.client.Detector());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Detect(), 1);
    EXPECT_EQ(again->GetSoftCount(), 1);
}

TEST(DetectorAsync, ObserverReleasingTheDetectorDuringTheNotification) {
    // Both ways a client lets go of everything at once.
    const struct {
        const char* how;
        std::function<void(ZQBaseClient&, ISoftDetector2*)> release;
    } cases[] = {
        {"ForceRelease", [](ZQBaseClient&, ISoftDetector2* d) { d->ForceRelease(); }},
        {"OVCReleaseDLLImpl", [](ZQBaseClient& c, ISoftDetector2*) { c.ReleaseDll(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ZQBaseClient client;
        PlantedSystem sys;
        PlantOneProgram(client, sys);
        ISoftDetector2* detector = client.Detector();  // our reference and the library's
        ASSERT_TRUE(detector);
        const HWND sink = FindSinkWindow(client.Module(), GetCurrentThreadId());
        ASSERT_TRUE(sink);
        wchar_t sinkClass[256] = L"";
        ASSERT_TRUE(GetClassNameW(sink, sinkClass, 256));

        CountingObserver one, two;
        CountingObserver* releaser = &one < &two ? &one : &two;  // called first
        CountingObserver* later = releaser == &one ? &two : &one;
        releaser->onCall = [&] { c.release(client, detector); };
        bool aliveForLater = false;
        later->onCall = [&] { aliveForLater = IsWindow(sink) != FALSE; };
        detector->AddObserver(&one);
        detector->AddObserver(&two);
        ASSERT_EQ(detector->DetectAsync(), 1);
        ASSERT_TRUE(PumpUntil([&] { return later->calls > 0; }));
        EXPECT_EQ(releaser->calls, 1);
        EXPECT_TRUE(aliveForLater);    // the detector outlived its own loop...
        EXPECT_FALSE(IsWindow(sink));  // ...and went with its end
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        EXPECT_FALSE(GetClassInfoExW(client.Module(), sinkClass, &wc));

        // The library gives a new detector afterwards.
        Ref<ISoftDetector2> again(client.Detector());
        ASSERT_TRUE(again);
        EXPECT_EQ(again->Detect(), 1);
        EXPECT_EQ(again->GetSoftCount(), 1);
    }
}

namespace {

// A thread that creates the detector and runs its messages until stopped.
struct DetectorThread {
    explicit DetectorThread(ZQBaseClient* client) : client(client) {
        ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread = CreateThread(nullptr, 0, &DetectorThread::Run, this, 0, &threadId);
    }
    ~DetectorThread() {
        SetEvent(stop);
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
        CloseHandle(ready);
        CloseHandle(stop);
    }
    static DWORD WINAPI Run(void* param) {
        DetectorThread* self = static_cast<DetectorThread*>(param);
        self->detector = self->client->Detector();
        SetEvent(self->ready);
        while (MsgWaitForMultipleObjects(1, &self->stop, FALSE, 10000, QS_ALLINPUT) !=
               WAIT_OBJECT_0) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        }
        return 0;
    }
    ZQBaseClient* client;
    ISoftDetector2* volatile detector = nullptr;
    HANDLE ready, stop, thread;
    DWORD threadId = 0;
};

}  // namespace

TEST(DetectorAsync, DetectorReleasedFromAnotherThreadLeavesNoWindowBehind) {
    ZQBaseClient client;
    PlantedSystem sys;
    PlantOneProgram(client, sys);
    ASSERT_TRUE(client.Load());
    const HMODULE module = client.Module();
    DetectorThread t(&client);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(t.ready, 10000));
    ASSERT_TRUE(t.detector);
    const HWND sink = FindSinkWindow(module, t.threadId);
    ASSERT_TRUE(sink);

    // Released and unloaded here while the creating thread lives on.
    t.detector->Release();
    client.Unload();
    ASSERT_EQ(GetModuleHandleW((client.Dir().Path() + L"\\lib\\ZQBase.dll").c_str()), nullptr);
    // The window ran no code of the unloaded library meanwhile and its own
    // thread closes it with its next messages.
    for (int wait = 0; wait < 500 && IsWindow(sink); ++wait) Sleep(10);
    EXPECT_FALSE(IsWindow(sink));
    EXPECT_EQ(WaitForSingleObject(t.thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // Loaded again, the library works on this thread.
    ASSERT_TRUE(client.Load());
    Ref<ISoftDetector2> again(client.Detector());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Detect(), 1);
    EXPECT_EQ(again->GetSoftCount(), 1);
}
