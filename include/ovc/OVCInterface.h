// Base interface and per-class factory of the component model, shared by
// every component library and by its clients.
//
// Layout (i686 and x86_64, GCC and MSVC alike): IOVCInterface has exactly
// seven virtual slots; the seventh is the deleting destructor, declared as an
// ordinary virtual function taking MSVC's flag word so that GCC, which gives
// a declared virtual destructor two slots, keeps the same layout.
#pragma once

#include <windows.h>

class OVC_INTERFACE_RUNTIME_CLASS;

class IOVCInterface {
public:
    // 1 and a reference for the caller in *out, or 0 with *out unchanged.
    virtual int QueryInterface(GUID id, void** out) = 0;
    virtual long AddRef() = 0;
    // The result carries no meaning.
    virtual long Release() = 0;
    // Drops every reference at once; the object is destroyed.
    virtual long ForceRelease() = 0;
    virtual long GetRefCount() = 0;
    virtual OVC_INTERFACE_RUNTIME_CLASS* GetRuntimeClass() = 0;
    // Deleting destructor: destroys the object and, when bit 0 of flags is
    // set, frees its memory. Only the object's own Release calls it.
    virtual void* DeletingDestructor(unsigned int flags) = 0;

protected:
    ~IOVCInterface() = default;
};

// One static object per class: its name and whether it has one shared
// instance (1) or a new object per request (0).
class OVC_INTERFACE_RUNTIME_CLASS {
public:
    OVC_INTERFACE_RUNTIME_CLASS(const wchar_t* className, int singleton)
        : m_className(className), m_singleton(singleton) {}

    // 0 when inout is null or the id is not one of the class's; otherwise
    // writes a new object (count 1) to a null *inout, leaves a non-null one
    // as it is, and returns 1.
    virtual int CreateObject(GUID id, IOVCInterface** inout) = 0;
    virtual int IsSingleton() { return m_singleton; }
    virtual const wchar_t* GetClassName() { return m_className; }

protected:
    ~OVC_INTERFACE_RUNTIME_CLASS() = default;

    const wchar_t* m_className;
    int m_singleton;
};

// The two exports of a component library, as a client looks them up with
// GetProcAddress by these undecorated names.
extern "C" {
typedef int(__cdecl* PFN_OVCCreateInstanceImpl)(GUID id, void** out);
typedef void(__cdecl* PFN_OVCReleaseDLLImpl)();
}
#define OVC_CREATE_INSTANCE_EXPORT "OVCCreateInstanceImpl"
#define OVC_RELEASE_DLL_EXPORT "OVCReleaseDLLImpl"
