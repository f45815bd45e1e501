/*
 * Keeps one process-wide list of (name, observer) pairs and one queue of posted notifications.
 * Firing calls the matching observers before it returns; posting appends to the queue and wakes a
 * message-only window, whose procedure empties the queue by firing each record. Subscribing
 * creates that window, so its messages are handled on the subscribing thread, which has to run a
 * message loop.
 */
#include "notify/GeneralNotify.h"

#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <list>
#include <utility>
#include <vector>

// The linker puts this symbol at the module's base, so its address serves as the instance handle
// of the module containing this code.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

struct Subscription {
    std::wstring name;
    IGeneralObserver* observer;
    // Tells a subscription apart from a later one of the same pair (an
    // observer removed and subscribed again, or a new one at a freed address).
    unsigned long long serial;
};
typedef std::vector<Subscription> Subscriptions;

struct Hub {
    // Entries in subscription order; (name, observer) pairs are unique.
    Subscriptions subscriptions;
    std::list<std::pair<std::wstring, int>> posted;
    HWND window = nullptr;
    unsigned long long nextSerial = 1;
};

// Process-wide, built on first use and never freed.
Hub& TheHub() {
    static Hub* hub = new Hub;
    return *hub;
}

Subscriptions::iterator FindSubscription(Hub& hub, const std::wstring& name,
                                         IGeneralObserver* observer) {
    for (Subscriptions::iterator it = hub.subscriptions.begin(); it != hub.subscriptions.end();
         ++it) {
        if (it->observer == observer && it->name == name) return it;
    }
    return hub.subscriptions.end();
}

LRESULT CALLBACK HubWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_QL_GENERAL_NOTIFY) DispatchPostedGeneralNotify();
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void CreateHubWindow(Hub& hub) {
    // IsWindow also catches a handle whose window is gone; the next subscription then builds a new
    // one.
    if (hub.window && IsWindow(hub.window)) return;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(&__ImageBase);
    srand(static_cast<unsigned>(time(nullptr)));
    wchar_t className[64];
    swprintf(className, 64, L"x_GeneralNotify%lu", static_cast<unsigned long>(rand()));
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = HubWindowProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
    hub.window = CreateWindowExW(0, className, L"CGeneralObserverMgrWnd", 0, 0, 0, 100, 100,
                                 HWND_MESSAGE, nullptr, instance, nullptr);
    if (hub.window) ShowWindow(hub.window, SW_HIDE);
}

}  // namespace

HRESULT AddGeneralObserver(const std::wstring& name, IGeneralObserver* observer) {
    Hub& hub = TheHub();
    if (!observer || FindSubscription(hub, name, observer) != hub.subscriptions.end())
        return E_FAIL;
    hub.subscriptions.push_back(Subscription{name, observer, hub.nextSerial++});
    CreateHubWindow(hub);
    return S_OK;
}

HRESULT RemoveGeneralObserver(const std::wstring& name, IGeneralObserver* observer) {
    Hub& hub = TheHub();
    Subscriptions::iterator it = FindSubscription(hub, name, observer);
    if (it == hub.subscriptions.end()) return E_FAIL;
    hub.subscriptions.erase(it);
    return S_OK;
}

int FireGeneralNotify(const std::wstring& name, int param) {
    Hub& hub = TheHub();
    // A copy, because OnNotify may add or remove subscriptions and so invalidate iterators into
    // the hub's vector. An observer added during the delivery is not in it.
    std::vector<Subscription> targets;
    for (const Subscription& entry : hub.subscriptions) {
        if (entry.name == name) targets.push_back(entry);
    }
    for (const Subscription& target : targets) {
        // An earlier observer of this delivery may have unsubscribed or
        // destroyed this one.
        Subscriptions::iterator live = FindSubscription(hub, name, target.observer);
        // If serial 3 is removed and subscribed again as serial 7 during this delivery, the pair
        // is found but 7 differs from 3, so it is skipped.
        if (live == hub.subscriptions.end() || live->serial != target.serial) continue;
        target.observer->OnNotify(name, param);
    }
    return 0;
}

int PostGeneralNotify(const std::wstring& name, int param) {
    Hub& hub = TheHub();
    hub.posted.emplace_back(name, param);
    // Without a window the record stays queued, and goes out with the next dispatch.
    if (hub.window) PostMessageW(hub.window, WM_QL_GENERAL_NOTIFY, 0, 0);
    return 0;
}

void DispatchPostedGeneralNotify() {
    // Emptying the queue first means a notification posted by an observer waits for a later
    // dispatch instead of extending this loop. One dispatch takes all queued records, so messages
    // left from earlier posts may find nothing to do.
    std::list<std::pair<std::wstring, int>> records;
    records.swap(TheHub().posted);
    for (const auto& record : records) FireGeneralNotify(record.first, record.second);
}

HWND GetGeneralNotifyWindow() {
    return TheHub().window;
}
