// A scriptable process manager in the component's slot order: it records
// every call and every reference, serves scripted items (one of which can
// be made to fail), usage and the clear-memory setting, and reports after
// Start, Refresh and Accelerate as the test chooses: posted to the thread's
// message loop, held until the test delivers them, or withheld.
#pragma once
#include <windows.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "contracts/ProcessManager.h"

struct FakeItem {
    // What GetIndex reports, independent of the item's place in the vector. GetItem goes by place,
    // so giving the two different values shows which one the code under test passes on.
    int index;
    std::wstring name;
    HICON icon;
    BOOL marked;
};

class FakeProcessItem final : public IProcessItem {
public:
    explicit FakeProcessItem(const FakeItem& item) : m_item(item) {}
    // Kept by the manager to the end of the test, so a release too many
    // shows as a negative count rather than a crash.
    int QueryInterface(GUID, void**) override { return 0; }
    long AddRef() override { return ++m_refs; }
    long Release() override { return --m_refs; }
    long ForceRelease() override { return m_refs = 0; }
    long GetRefCount() override { return m_refs; }
    OVC_INTERFACE_RUNTIME_CLASS* GetRuntimeClass() override { return nullptr; }
    // Frees nothing, because the manager's handed list owns the item.
    void* DeletingDestructor(unsigned int) override { return this; }
    int GetIndex() override { return m_item.index; }
    int Reserved8() override { return 0; }
    const wchar_t* GetName() override { return m_item.name.c_str(); }
    HICON GetIcon(int*, int size) override {
        lastIconSize = size;
        return m_item.icon;
    }
    BOOL IsMarked() override { return m_item.marked; }
    int lastIconSize = 0;

private:
    FakeItem m_item;
    // The reference that GetItem gives its caller. One Release brings it to 0; a forgotten one
    // leaves 1, and one too many gives -1.
    long m_refs = 1;
};

class FakeProcessManager final : public IProcessManager {
public:
    // kPosted delivers through the message loop, kHeld waits for DeliverHeld, and kWithheld drops
    // the report altogether. The mode is looked up when a report is queued, so changing it later
    // does not move reports already queued.
    enum ReportMode { kPosted, kHeld, kWithheld };
    enum Report { kListReady = 1, kUsageChanged = 2 };

    FakeProcessManager() {
        static const wchar_t kClass[] = L"QlFakeProcessManagerReports";
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kClass;
        // Fails from the second manager on, because the class is already registered; the window is
        // then created from the existing class, so the result is not needed.
        RegisterClassW(&wc);
        // A message-only window: it is not shown and serves just to receive the posted reports on
        // the thread that created the manager.
        m_window = CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        // Set only after creation, so messages sent while the window is being created find a null
        // pointer and take the default path in WindowProc.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~FakeProcessManager() {
        // Cleared first, so that nothing arriving during DestroyWindow reaches an object that is
        // being destroyed.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    // A copy would share the window, whose stored pointer names the original, and would destroy it
    // a second time.
    FakeProcessManager(const FakeProcessManager&) = delete;
    FakeProcessManager& operator=(const FakeProcessManager&) = delete;

    // IOVCInterface: the test owns the object; references are only counted.
    int QueryInterface(GUID, void**) override { return 0; }
    long AddRef() override { return ++refs; }
    long Release() override { return --refs; }
    long ForceRelease() override { return refs = 0; }
    long GetRefCount() override { return refs; }
    OVC_INTERFACE_RUNTIME_CLASS* GetRuntimeClass() override { return nullptr; }
    void* DeletingDestructor(unsigned int) override { return this; }

    BOOL RegisterHandler(IProcMgrEventHandler* h) override {
        Record(L"RegisterHandler");
        // Kept as a bare pointer without a reference. Registering null stops delivery, since
        // Deliver then returns at once.
        handler = h;
        return TRUE;
    }
    int Reserved8() override { return 0; }
    int Reserved9() override { return 0; }
    BOOL Start() override {
        Record(L"Start");
        // The handler is not called from inside Start, so the caller has always returned from it
        // before the list is reported ready. Refresh and Accelerate work the same way.
        Queue(kListReady);
        return TRUE;
    }
    BOOL Refresh() override {
        Record(L"Refresh");
        Queue(kListReady);
        return TRUE;
    }
    unsigned int GetCount() override {
        Record(L"GetCount");
        return static_cast<unsigned int>(items.size());
    }
    int GetItem(unsigned int index, IProcessItem** out) override {
        Record(L"GetItem(" + std::to_wstring(index) + L")");
        if (!out) return 0;
        // With failItemAt at 1 and three items, GetCount still says 3 while GetItem(1) returns 0
        // and leaves the out pointer untouched. The default of -1 makes no listed item fail.
        if (static_cast<int>(index) == failItemAt || index >= items.size()) return 0;
        // A new object for each call, even for the same index, so the references of each hand-out
        // are counted on their own.
        handed.push_back(std::make_unique<FakeProcessItem>(items[index]));
        *out = handed.back().get();
        return 1;
    }
    int Reserved14() override { return 0; }
    BOOL SetMarked(int index, BOOL marked) override {
        // Only recorded: the item's own marked flag stays as scripted, so a test checks the call
        // text, such as SetMarked(2,1).
        Record(L"SetMarked(" + std::to_wstring(index) + L"," + std::to_wstring(marked) + L")");
        return TRUE;
    }
    BOOL IsMarked(int) override { return FALSE; }
    BOOL GetClearMem() override { return clearMem; }
    BOOL SetClearMem(BOOL on) override {
        Record(L"SetClearMem(" + std::to_wstring(on) + L")");
        clearMem = on;
        return TRUE;
    }
    BOOL Accelerate() override {
        Record(L"Accelerate");
        Queue(kUsageChanged);
        return TRUE;
    }
    unsigned long long GetMemoryBytes() override { return 0; }
    double GetUsagePercent() override { return usage; }
    BOOL OnListClosed() override {
        Record(L"OnListClosed");
        return TRUE;
    }

    // How many calls of that name (the text before any bracket).
    int Calls(const std::wstring& name) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const std::wstring& c) {
                // Matches the bare name or the name followed by a bracket, so GetItem counts
                // GetItem(0) and GetItem(12) but no longer name that merely starts the same way.
                return c == name || c.compare(0, name.size() + 1, name + L"(") == 0;
            }));
    }
    // Compares the full text, arguments included, as in SetClearMem(1).
    bool Called(const std::wstring& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Delivers the held reports, oldest first.
    void DeliverHeld() {
        while (!held.empty()) {
            const Report r = held.front();
            // Taken off before delivery, so a handler that queues another report adds it behind
            // the rest, and the same loop delivers it too.
            held.pop_front();
            Deliver(r);
        }
    }
    void Deliver(Report r) {
        // Reports that arrive before a handler is registered are lost, not kept for later.
        if (!handler) return;
        if (r == kListReady)
            handler->OnListReady();
        else
            handler->OnUsageChanged();
    }

    long refs = 1;  // the loader's creation reference
    std::vector<std::wstring> calls;
    std::vector<FakeItem> items;
    int failItemAt = -1;
    double usage = 50.0;
    BOOL clearMem = FALSE;
    ReportMode mode = kHeld;
    IProcMgrEventHandler* handler = nullptr;
    std::deque<Report> held;
    // Keeps the items alive after their last Release, so UnbalancedItems can still read their
    // counts.
    std::vector<std::unique_ptr<FakeProcessItem>> handed;
    // Items handed out and not released exactly once.
    int UnbalancedItems() const {
        return static_cast<int>(std::count_if(handed.begin(), handed.end(),
                                              [](const auto& i) { return i->GetRefCount() != 0; }));
    }

private:
    void Record(const std::wstring& call) { calls.push_back(call); }
    void Queue(Report r) {
        if (mode == kPosted)
            PostMessageW(m_window, WM_APP, r, 0);
        else if (mode == kHeld)
            held.push_back(r);
    }
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<FakeProcessManager*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        // The posted report travels in wParam. The null check covers the time before the
        // constructor stores the pointer and after the destructor clears it.
        if (msg == WM_APP && self) {
            self->Deliver(static_cast<Report>(wp));
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    HWND m_window = nullptr;
};
