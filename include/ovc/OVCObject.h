// Implementation of IOVCInterface for a component class, its runtime class
// and the macros that declare and register them.
//
//   class CThing final : public ovc::OVCObject<CThing, IThing> {
//     OVC_DECLARE_RUNTIME_CLASS(CThing)
//   public:
//     static bool AnswersId(const GUID& id);   // the class's interface ids
//     ...
//   };
//   OVC_IMPLEMENT_RUNTIME_CLASS(CThing, L"CThing", 0)
//
// A class with several interfaces lists them all (OVCObject<C, Count, I1,
// I2> through OVCObjectMulti) and overrides InterfaceFor to hand out the
// right sub-object for each id.
#pragma once

#include <initializer_list>

#include "ovc/OVCInterface.h"
#include "ovc/OVCRegistry.h"

namespace ovc {

// Reference count policies. Plain counts are the model's default; a library
// whose objects are shared between threads picks the interlocked one.
struct PlainCount {
    static long Increment(volatile long* count) { return ++*count; }
    static long Decrement(volatile long* count) { return --*count; }
};
struct InterlockedCount {
    static long Increment(volatile long* count) { return InterlockedIncrement(count); }
    static long Decrement(volatile long* count) { return InterlockedDecrement(count); }
};

inline bool IdIn(const GUID& id, std::initializer_list<const GUID*> ids) {
    for (const GUID* candidate : ids) {
        if (IsEqualGUID(id, *candidate)) return true;
    }
    return false;
}

// Runtime class of T: T::AnswersId(id) says which ids the class answers,
// T::CreateForId(id) makes a new object (count 1) as the IOVCInterface of
// that id.
template <class T>
class RuntimeClassOf : public OVC_INTERFACE_RUNTIME_CLASS {
public:
    RuntimeClassOf(const wchar_t* className, int singleton)
        : OVC_INTERFACE_RUNTIME_CLASS(className, singleton) {}

    // 0 also when no object could be made: nothing its constructor throws
    // leaves the library.
    int CreateObject(GUID id, IOVCInterface** inout) override {
        if (!inout || !T::AnswersId(id)) return 0;
        if (!*inout) {
            try {
                *inout = T::CreateForId(id);
            } catch (...) {
                *inout = nullptr;
            }
        }
        return *inout ? 1 : 0;
    }
};

// Derived: the concrete class. First: its first interface (whose IOVCInterface
// is the object's identity). Rest: further interfaces, each beginning with
// the IOVCInterface operations.
template <class Derived, class Count, class First, class... Rest>
class OVCObjectMulti : public First, public Rest... {
public:
    int QueryInterface(GUID id, void** out) override {
        if (!out) return 0;
        IOVCInterface* self = Identity();
        if (!GetRuntimeClass()->CreateObject(id, &self)) return 0;
        void* answer = static_cast<Derived*>(this)->InterfaceFor(id);
        if (!answer) return 0;
        AddRef();
        *out = answer;
        return 1;
    }

    long AddRef() override { return Count::Increment(&m_refCount); }

    long Release() override {
        long count = Count::Decrement(&m_refCount);
        if (count == 0) {
            OVC_INTERFACE_RUNTIME_CLASS* rc = GetRuntimeClass();
            if (rc->IsSingleton() == 1)
                ForgetSingleton(rc, [this](IOVCInterface* entry) { return IsThisObject(entry); });
            DeletingDestructor(1);
        }
        return count;
    }

    long ForceRelease() override {
        // Releases above the last one only count down.
        while (static_cast<unsigned long>(m_refCount) > 1) Count::Decrement(&m_refCount);
        return Release();
    }

    long GetRefCount() override { return m_refCount; }

    OVC_INTERFACE_RUNTIME_CLASS* GetRuntimeClass() override { return &Derived::RuntimeClass(); }

    void* DeletingDestructor(unsigned int flags) override {
        void* self = this;
        if (flags & 1) {
            delete this;
        } else {
            this->~OVCObjectMulti();
        }
        return self;
    }

    // The pointer handed out for an id the runtime class answers; null refuses
    // it (for objects whose answer depends on their state).
    void* InterfaceFor(const GUID&) { return Identity(); }

    IOVCInterface* Identity() { return static_cast<First*>(this); }

    // Whether p is this object through any of its interfaces.
    bool IsThisObject(IOVCInterface* p) {
        return p == Identity() ||
               ((p == static_cast<IOVCInterface*>(static_cast<Rest*>(this))) || ... || false);
    }

    // A new object as the interface of the given id, for RuntimeClassOf.
    static IOVCInterface* CreateForId(const GUID& id) {
        Derived* obj = new Derived();
        IOVCInterface* answer = static_cast<IOVCInterface*>(obj->InterfaceFor(id));
        if (!answer) answer = obj->Identity();
        return answer;
    }

protected:
    OVCObjectMulti() = default;
    virtual ~OVCObjectMulti() = default;
    OVCObjectMulti(const OVCObjectMulti&) = delete;
    OVCObjectMulti& operator=(const OVCObjectMulti&) = delete;

    // The object's first field: its reference count, 1 at creation.
    volatile long m_refCount = 1;
};

// The common case: one interface chain, plain counts.
template <class Derived, class Interface, class Count = PlainCount>
using OVCObject = OVCObjectMulti<Derived, Count, Interface>;

// Registers a runtime class when the library's static initialisers run.
// Keep a library's registrations in one translation unit: their order there
// is the class list's order, which decides which class answers an id first.
struct AutoRegister {
    explicit AutoRegister(OVC_INTERFACE_RUNTIME_CLASS* rc) { RegisterRuntimeClass(rc); }
};

}  // namespace ovc

// Inside the class body: the nested runtime class INTERFACE_RUNTIME_CLASS_<cls>
// and the accessor of its one static object.
#define OVC_DECLARE_RUNTIME_CLASS(cls)                                                   \
public:                                                                                  \
    class INTERFACE_RUNTIME_CLASS_##cls : public ::ovc::RuntimeClassOf<cls> {            \
    public:                                                                              \
        INTERFACE_RUNTIME_CLASS_##cls(const wchar_t* n, int s) : RuntimeClassOf(n, s) {} \
    };                                                                                   \
    static INTERFACE_RUNTIME_CLASS_##cls& RuntimeClass();                                \
                                                                                         \
private:

// In one .cpp: the runtime class object, built on first use so that
// registration from any translation unit finds it.
#define OVC_IMPLEMENT_RUNTIME_CLASS(cls, name, singleton)                   \
    cls::INTERFACE_RUNTIME_CLASS_##cls& cls::RuntimeClass() {               \
        static INTERFACE_RUNTIME_CLASS_##cls runtimeClass(name, singleton); \
        return runtimeClass;                                                \
    }
