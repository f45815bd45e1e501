/*
 * Tests the base element's reference counting, interface query, attributes and event delivery,
 * then the templates that bind observer calls to member functions, and the exception thrown by a
 * failed allocation. TrackedElement reports its destruction through a flag, and Recorder logs each
 * element event before running an action that may change observers or references in mid-delivery.
 * Direct events reach observers inside FireEvent, while posted ones wait for the message loop, so
 * the asynchronous tests first drain the queue and then pump it themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "PumpMessages.h"
#include "element/XElement.h"

namespace {

// Element whose destruction is visible to the test.
class TrackedElement : public CXElement {
public:
    // The flag is borrowed and written by the destructor, so it must outlive the element.
    explicit TrackedElement(bool* destroyed) : m_destroyed(destroyed) {}
    ~TrackedElement() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

// Observer that logs its calls and runs an optional action inside them.
struct Recorder : IEventObserver {
    // Several recorders share one log, so the order of its entries is the order of the calls
    // across observers.
    Recorder(std::vector<const Recorder*>* log, int result = 0) : log(log), result(result) {}
    int OnFrameEvent(int, CXFrame*, int) override { return -99; }
    int OnElementEvent(int id, CXElement* sender, int param) override {
        log->push_back(this);
        lastId = id;
        lastSender = sender;
        lastParam = param;
        // The action runs after the call has been recorded, so it can read lastId or lastSender.
        // It must not destroy its own recorder, because result is read afterwards.
        if (action) action();
        return result;
    }
    std::vector<const Recorder*>* log;
    int result;
    int lastId = -1;
    CXElement* lastSender = nullptr;
    int lastParam = -1;
    std::function<void()> action;
};

TEST(ElementTest, ReferenceCountStartsAtZeroAndLastReleaseDestroys) {
    bool destroyed = false;
    CXElement* e = new TrackedElement(&destroyed);
    EXPECT_EQ(0u, e->GetRefCount());
    // Release at count zero returns 0 without deleting; only a drop from one to zero destroys the
    // element.
    EXPECT_EQ(0u, e->Release());  // nobody holds it yet: no effect
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(1u, e->AddRef());
    EXPECT_EQ(2u, e->AddRef());
    EXPECT_EQ(1u, e->Release());
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(0u, e->Release());
    EXPECT_TRUE(destroyed);
}

TEST(ElementTest, QueryInterfaceAnswersOwnIdOnly) {
    CXElement e;
    e.AddRef();
    // Preset to a non-null value so that a failed query which cleared the pointer would be
    // noticed.
    void* out = &e;
    const GUID other = {
        0x10E763B6, 0x11EC, 0x44BB, {0xA8, 0xE9, 0x8E, 0x48, 0xDF, 0x1B, 0x73, 0x25}};
    EXPECT_EQ(E_FAIL, e.QueryInterface(other, &out));
    EXPECT_EQ(&e, out);  // unchanged
    // Even IUnknown is refused, so callers have to ask for the class id.
    EXPECT_EQ(E_FAIL, e.QueryInterface(IID_IUnknown, &out));
    out = nullptr;
    EXPECT_EQ(S_OK, e.QueryInterface(CXElement::ClassId, &out));
    EXPECT_EQ(&e, out);
    // A successful query adds a reference, taking the count from 1 to 2. The element lives on the
    // stack, so these references are never released: the last Release would delete it.
    EXPECT_EQ(2u, e.GetRefCount());
    EXPECT_EQ(E_FAIL, e.QueryInterface(CXElement::ClassId, nullptr));
}

TEST(ElementTest, AttributesNamesAndDefaults) {
    CXElement e;
    EXPECT_EQ(E_FAIL, e.SetAttribute(nullptr));
    XAttributeMap map;
    map.SetText("Other", L"x");
    // A map without Name is still accepted and leaves the name as it was, here empty.
    EXPECT_EQ(S_OK, e.SetAttribute(&map));
    EXPECT_EQ(L"", e.GetName());
    map.SetText("Name", L"btnClose");
    EXPECT_EQ(S_OK, e.SetAttribute(&map));
    EXPECT_EQ(L"btnClose", e.GetName());

    e.SetPackageName(L"skin");
    EXPECT_EQ(L"skin", e.GetPackageName());
    // Null clears the package name instead of being rejected.
    e.SetPackageName(nullptr);
    EXPECT_EQ(L"", e.GetPackageName());

    CXElement* found = nullptr;
    EXPECT_EQ(S_OK, e.FindByName(L"btnClose", &found));
    EXPECT_EQ(nullptr, found);  // the base finds nothing
    // The base keeps no children, so even adding an element to itself succeeds without effect on
    // its lifetime here.
    EXPECT_EQ(S_OK, e.AddChild(&e));
    EXPECT_EQ(S_OK, e.RemoveChild(nullptr));
    EXPECT_EQ(S_OK, e.SetParent(nullptr));
}

TEST(ElementTest, ObserversAreCalledOnceEachInAscendingAddressOrder) {
    std::vector<const Recorder*> log;
    // One array gives the two recorders a known address order, which separate allocations would
    // not.
    std::unique_ptr<Recorder[]> pair(new Recorder[2]{Recorder(&log, 10), Recorder(&log, 20)});
    Recorder* low = &pair[0];
    Recorder* high = &pair[1];
    CXElement e;
    EXPECT_EQ(E_FAIL, e.AddEventObserver(5, nullptr));
    // The higher address is registered first, so calls in registration order would fail the checks
    // below.
    EXPECT_EQ(S_OK, e.AddEventObserver(5, high));
    EXPECT_EQ(S_OK, e.AddEventObserver(5, low));
    EXPECT_EQ(S_OK, e.AddEventObserver(5, high));  // held once

    EXPECT_EQ(0, e.FireEvent(6, 1));    // nobody observes 6
    // Both observers run, but the result is the last one's: high returns 20 and low's 10 is
    // dropped.
    EXPECT_EQ(20, e.FireEvent(5, 77));  // the last observer's result
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ(low, log[0]);
    EXPECT_EQ(high, log[1]);
    EXPECT_EQ(5, high->lastId);
    EXPECT_EQ(&e, high->lastSender);
    EXPECT_EQ(77, high->lastParam);

    EXPECT_EQ(E_FAIL, e.RemoveEventObserver(5, nullptr));
    EXPECT_EQ(S_OK, e.RemoveEventObserver(5, high));
    EXPECT_EQ(S_OK, e.RemoveEventObserver(5, high));  // nothing left to remove
    EXPECT_EQ(S_OK, e.RemoveEventObserver(9, high));
    // With high gone, low is the last observer and its 10 comes through.
    EXPECT_EQ(10, e.FireEvent(5, 0));
    EXPECT_EQ(S_OK, e.RemoveEventObserver(5, low));
    EXPECT_EQ(0, e.FireEvent(5, 0));  // emptied set
}

TEST(ElementTest, ChangesDuringDeliveryAffectOnlyLaterObservers) {
    std::vector<const Recorder*> log;
    std::unique_ptr<Recorder[]> r(new Recorder[3]{Recorder(&log), Recorder(&log), Recorder(&log)});
    CXElement e;
    // Addresses ascend with the index, so r[1], once added, falls after the running r[0] and would
    // still be reached if new observers joined the current delivery.
    e.AddEventObserver(1, &r[0]);
    e.AddEventObserver(1, &r[2]);

    // The first removes the third and adds the second: neither is called now.
    r[0].action = [&] {
        e.RemoveEventObserver(1, &r[2]);
        e.AddEventObserver(1, &r[1]);
    };
    e.FireEvent(1, 0);
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(&r[0], log[0]);

    // Removed and added back during the delivery: still not called in it.
    log.clear();
    r[0].action = [&] {
        // Being in the set again is not enough: the removal during this delivery still counts
        // against r[1].
        e.RemoveEventObserver(1, &r[1]);
        e.AddEventObserver(1, &r[1]);
    };
    e.FireEvent(1, 0);
    ASSERT_EQ(1u, log.size());
    r[0].action = nullptr;
    log.clear();
    // Without an action nothing changes, so r[0] and r[1] are both called, which shows that the
    // earlier additions did take hold.
    e.FireEvent(1, 0);
    EXPECT_EQ(2u, log.size());
}

TEST(ElementTest, ObserverThatDestroysAnotherObserverEarlierDoesNotLeadToItsCall) {
    std::vector<const Recorder*> log;
    CXElement e;
    // The destroyed one removes itself from its subject, as owners must.
    struct SelfRemoving : Recorder {
        SelfRemoving(std::vector<const Recorder*>* log, CXElement* subject)
            : Recorder(log), subject(subject) {}
        // Runs while the delivery is under way, so the removal has to stop FireEvent from using
        // the pointer it was about to call.
        ~SelfRemoving() override { subject->RemoveEventObserver(1, this); }
        CXElement* subject;
    };
    // Both owners are declared after the element and so are destroyed before it, which their
    // destructors need in order to remove themselves.
    std::unique_ptr<SelfRemoving> a(new SelfRemoving(&log, &e));
    std::unique_ptr<SelfRemoving> b(new SelfRemoving(&log, &e));
    SelfRemoving* first = a.get() < b.get() ? a.get() : b.get();
    // A reference to the owning pointer, not a raw one, so that the action can destroy whichever
    // recorder has the higher address and would be called next.
    std::unique_ptr<SelfRemoving>& second = a.get() < b.get() ? b : a;
    e.AddEventObserver(1, a.get());
    e.AddEventObserver(1, b.get());
    first->action = [&] { second.reset(); };
    e.FireEvent(1, 0);
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(first, log[0]);
}

TEST(ElementTest, ObserverReleasingTheLastReferenceDuringFireEventIsSafe) {
    std::vector<const Recorder*> log;
    std::unique_ptr<Recorder[]> r(new Recorder[2]{Recorder(&log, 1), Recorder(&log, 2)});
    bool destroyed = false;
    CXElement* e = new TrackedElement(&destroyed);
    e->AddRef();
    e->AddEventObserver(3, &r[0]);
    e->AddEventObserver(3, &r[1]);
    // The count goes from 1 to 0 inside the first call. The second observer must still run and
    // supply the result 2, so destruction has to wait until the delivery ends.
    r[0].action = [&] { e->Release(); };
    EXPECT_EQ(2, e->FireEvent(3, 0));  // the delivery completes
    EXPECT_EQ(2u, log.size());
    EXPECT_TRUE(destroyed);  // freed once the delivery is over
}

TEST(ElementTest, FiringAnUncountedElementDoesNotFreeIt) {
    std::vector<const Recorder*> log;
    Recorder r(&log);
    CXElement e;  // count 0: owned by the stack
    e.AddEventObserver(1, &r);
    // A count of zero after the delivery is no reason to delete: no Release took it there, and
    // deleting a stack object would be fatal.
    e.FireEvent(1, 0);
    EXPECT_EQ(0u, e.GetRefCount());
    EXPECT_EQ(1u, log.size());
}

TEST(ElementTest, TemporaryReferenceOnAnUncountedSenderEndsItOnlyAfterTheDelivery) {
    std::vector<const Recorder*> log;
    std::unique_ptr<Recorder[]> r(new Recorder[2]{Recorder(&log, 1), Recorder(&log, 2)});
    bool destroyed = false;
    CXElement* e = new TrackedElement(&destroyed);  // count 0
    e->AddEventObserver(3, &r[0]);
    e->AddEventObserver(3, &r[1]);
    // The first holds the sender for a moment, as a smart pointer would.
    r[0].action = [&] {
        // The count goes 0, 1, 0. That Release is a real last one, unlike the untouched zero of
        // the previous test, so the element goes, but not before the second observer has been
        // called.
        e->AddRef();
        e->Release();
    };
    // Noted inside the second call, since the flag read after FireEvent cannot tell when the
    // destruction happened.
    bool aliveForSecond = false;
    r[1].action = [&] { aliveForSecond = !destroyed; };
    EXPECT_EQ(2, e->FireEvent(3, 0));
    EXPECT_EQ(2u, log.size());
    EXPECT_TRUE(aliveForSecond);
    EXPECT_TRUE(destroyed);  // its last Release came during the delivery
}

TEST(ElementTest, ElementTakenBackDuringTheDeliveryStays) {
    std::vector<const Recorder*> log;
    std::unique_ptr<Recorder[]> r(new Recorder[2]{Recorder(&log), Recorder(&log)});
    bool destroyed = false;
    CXElement* e = new TrackedElement(&destroyed);
    e->AddRef();
    e->AddEventObserver(3, &r[0]);
    e->AddEventObserver(3, &r[1]);
    r[0].action = [&] { e->Release(); };  // the last reference goes...
    r[1].action = [&] { e->AddRef(); };   // ...and a new holder takes it
    e->FireEvent(3, 0);
    // The count is back at 1 when the delivery ends, so the pending destruction is dropped and the
    // new holder's Release becomes the last one.
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(1u, e->GetRefCount());
    e->Release();
    EXPECT_TRUE(destroyed);
}

TEST(ElementTest, AsyncEventsArriveOnceInOrderFromTheFirstDelivery) {
    // Messages left by earlier tests would otherwise be taken by the single PeekMessageW below.
    PumpMessages();
    std::vector<const Recorder*> log;
    Recorder r(&log);
    std::vector<int> ids;
    // Packs id and parameter into one number: event 7 with parameter 0 becomes 7000, so the list
    // checks order and parameter together.
    r.action = [&] { ids.push_back(r.lastId * 1000 + r.lastParam); };
    CXElement e;
    e.AddEventObserver(7, &r);
    e.AddEventObserver(8, &r);
    EXPECT_EQ(0, e.PostAsyncEvent(7));
    EXPECT_EQ(0, e.PostAsyncEvent(8));
    EXPECT_TRUE(ids.empty());  // nothing before the message loop runs

    // Pump one message at a time: the first 1124 delivers both.
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    DispatchMessageW(&msg);
    EXPECT_EQ((std::vector<int>{7000, 8000}), ids);
    // Whatever is still queued must not deliver the two events again.
    PumpMessages();
    EXPECT_EQ(2u, ids.size());
}

TEST(ElementTest, AsyncEventPostedByAnObserverComesWithALaterDelivery) {
    PumpMessages();
    std::vector<const Recorder*> log;
    Recorder r(&log);
    CXElement e;
    e.AddEventObserver(1, &r);
    int calls = 0;
    r.action = [&] {
        // Posts only from the first call, otherwise each delivery would queue another and the pump
        // would not run dry.
        if (++calls == 1) e.PostAsyncEvent(1);
    };
    e.PostAsyncEvent(1);
    PumpMessages();
    EXPECT_EQ(2, calls);
}

TEST(ElementTest, DestroyedElementFiresNoQueuedAsyncEvents) {
    PumpMessages();
    std::vector<const Recorder*> log;
    Recorder r(&log);
    bool destroyed = false;
    CXElement* e = new TrackedElement(&destroyed);
    e->AddRef();
    e->AddEventObserver(4, &r);
    e->PostAsyncEvent(4);
    // Posting takes no reference, so this Release is the last one and destroys the element with
    // its event still queued.
    e->Release();
    ASSERT_TRUE(destroyed);
    PumpMessages();
    EXPECT_TRUE(log.empty());
}

TEST(ElementTest, ElementDestroyedByAnotherElementsAsyncEventIsNotCalled) {
    PumpMessages();
    std::vector<const Recorder*> log;
    Recorder r(&log);
    bool destroyedA = false, destroyedB = false;
    CXElement* a = new TrackedElement(&destroyedA);
    CXElement* b = new TrackedElement(&destroyedB);
    a->AddRef();
    b->AddRef();
    a->AddEventObserver(1, &r);
    b->AddEventObserver(1, &r);
    // Whichever fires first releases the other one's last reference.
    r.action = [&] {
        // The flags stop a second Release of an element that is already gone.
        if (r.lastSender == a && !destroyedB) b->Release();
        if (r.lastSender == b && !destroyedA) a->Release();
    };
    a->PostAsyncEvent(1);
    b->PostAsyncEvent(1);
    PumpMessages();
    EXPECT_EQ(1u, log.size());
    // Exactly one element is gone; the survivor still has the reference taken at the start, which
    // is given back last.
    EXPECT_TRUE(destroyedA != destroyedB);
    (destroyedA ? b : a)->Release();
}

// Each callback computes its result from its arguments, so the returned value shows which one ran
// and what it received: 2 and 3 give 5 through OnFrame and 6 through OnElement.
struct Owner {
    int OnFrame(int id, CXFrame*, int param) { return id + param; }
    int OnElement(int id, CXElement*, int param) { return id * param; }
    int OnNotify(std::wstring name, int param) { return static_cast<int>(name.size()) + param; }
    int OnMsg(CXFrame*, UINT msg, WPARAM, LPARAM, BOOL* handled) {
        *handled = TRUE;
        return static_cast<int>(msg);
    }
};

// An owner whose callbacks live in its second base: the owner pointer must be
// adjusted before the call.
struct Padding {
    virtual ~Padding() {}
    int pad[3] = {1, 2, 3};
};
// Add reads base through its object pointer, so a pointer left at the start of Multi would read
// something else and give a wrong sum.
struct Second {
    int base = 5;
    int Add(int id, CXElement*, int param) { return base + id + param; }
};
struct Multi : Padding, Second {};

TEST(ObserverTemplateTest, BoundCallbacksAndEmptyBindings) {
    Owner owner;
    TXEventObserverObj<Owner> both(&owner, &Owner::OnFrame, &Owner::OnElement);
    EXPECT_EQ(5, both.OnFrameEvent(2, nullptr, 3));
    EXPECT_EQ(6, both.OnElementEvent(2, nullptr, 3));
    // The element callback is left out here, and the call answers -1. A missing owner or an
    // observer built with no arguments gives the same answer.
    TXEventObserverObj<Owner> frameOnly(&owner, &Owner::OnFrame);
    EXPECT_EQ(-1, frameOnly.OnElementEvent(2, nullptr, 3));
    TXEventObserverObj<Owner> unowned(nullptr, &Owner::OnFrame, &Owner::OnElement);
    EXPECT_EQ(-1, unowned.OnFrameEvent(2, nullptr, 3));

    TGeneralObserverObj<Owner> general(&owner, &Owner::OnNotify);
    EXPECT_EQ(4, general.OnNotify(L"abc", 1));
    TGeneralObserverObj<Owner> noCallback(&owner, nullptr);
    EXPECT_EQ(-1, noCallback.OnNotify(L"abc", 1));

    TXMessageObserverObj<Owner> message(&owner, &Owner::OnMsg);
    BOOL handled = FALSE;
    EXPECT_EQ(0x201, message.OnMessage(nullptr, 0x201, 0, 0, &handled));
    EXPECT_TRUE(handled);
    TXMessageObserverObj<Owner> empty;
    EXPECT_EQ(-1, empty.OnMessage(nullptr, 0x201, 0, 0, &handled));

    Multi multi;
    TXEventObserverObj<Multi> adjusted(&multi, nullptr, &Multi::Add);
    // 5 comes from Second::base, 1 is the id and 2 the parameter; 8 results only if the call
    // reached the Second part of the object.
    EXPECT_EQ(5 + 1 + 2, adjusted.OnElementEvent(1, nullptr, 2));
}

char* volatile g_allocated = nullptr;

TEST(AllocationTest, FailedAllocationThrowsNewException) {
    bool thrown = false;
    try {
        // A size 64 below the largest size_t cannot be met. Being volatile, it is not a constant
        // the compiler can judge in advance.
        volatile size_t huge = static_cast<size_t>(-1) - 64;
        g_allocated = new char[huge];  // kept, so the allocation is not elided
        delete[] g_allocated;
    } catch (const CNewException&) {
        thrown = true;
    } catch (...) {
    }
    // Any other exception type ends in the catch-all and leaves thrown false, so the test fails
    // here in the ordinary way.
    EXPECT_TRUE(thrown);
}

}  // namespace
