// Process-wide state of one component library: the class list in
// registration order, the singleton map and the library's module handle.
// Every library that includes this has its own copy.
#pragma once

#include <map>
#include <vector>

#include "ovc/OVCInterface.h"

namespace ovc {

using ClassList = std::vector<OVC_INTERFACE_RUNTIME_CLASS*>;
using SingletonMap = std::map<OVC_INTERFACE_RUNTIME_CLASS*, IOVCInterface*>;

// Created on the first registration and kept until the process ends (it is
// never freed, so late releases during unloading still find it).
inline ClassList*& ClassListSlot() {
    static ClassList* list = nullptr;
    return list;
}

inline SingletonMap& Singletons() {
    static SingletonMap* map = new SingletonMap;
    return *map;
}

inline HMODULE& ModuleHandleSlot() {
    static HMODULE module = nullptr;
    return module;
}

// For DllMain on process attach.
inline void SetLibraryModule(HMODULE module) {
    ModuleHandleSlot() = module;
}
inline HMODULE LibraryModule() {
    return ModuleHandleSlot();
}

// Called from the last Release of an object of a singleton class: the map
// forgets the class's entry when it is that object (isInstance says so).
// Objects of other classes never touch the map, which is not locked, so
// their last Release may come on any thread.
template <class IsInstance>
inline void ForgetSingleton(OVC_INTERFACE_RUNTIME_CLASS* rc, IsInstance isInstance) {
    SingletonMap& map = Singletons();
    auto it = map.find(rc);
    if (it != map.end() && isInstance(it->second)) map.erase(it);
}

}  // namespace ovc

// Appends a non-null class to the class list, creating the list first.
inline void RegisterRuntimeClass(OVC_INTERFACE_RUNTIME_CLASS* rc) {
    if (!rc) return;
    ovc::ClassList*& list = ovc::ClassListSlot();
    if (!list) list = new ovc::ClassList;
    list->push_back(rc);
}

// The first class of the list (in registration order) that answers the id
// gives the object; singletons are created once and kept in the map, which
// holds one reference of its own. A class that makes no object (its
// constructor failed) lets the next one answer.
inline int CreateRegisteredInstance(GUID id, void** out) {
    if (!out) return 0;
    *out = nullptr;
    ovc::ClassList* list = ovc::ClassListSlot();
    if (!list) return 0;
    IOVCInterface** obj = reinterpret_cast<IOVCInterface**>(out);
    for (OVC_INTERFACE_RUNTIME_CLASS* rc : *list) {
        if (!rc) continue;
        int singleton = rc->IsSingleton();
        if (singleton == 1) {
            ovc::SingletonMap& map = ovc::Singletons();
            auto it = map.find(rc);
            if (it != map.end()) {
                if (it->second->QueryInterface(id, out)) return 1;
                continue;
            }
            if (rc->CreateObject(id, obj) && *obj) {
                bool entered = false;
                try {
                    entered = map.emplace(rc, *obj).second;
                } catch (...) {
                }
                if (entered) {
                    (*obj)->AddRef();
                    return 1;
                }
                (*obj)->Release();
            }
            *obj = nullptr;
        } else if (singleton == 0) {
            if (rc->CreateObject(id, obj) && *obj) return 1;
            *obj = nullptr;
        }
    }
    return 0;
}

// Force-releases every singleton; each one's last Release removes its entry.
inline void ReleaseSingletons() {
    ovc::SingletonMap& map = ovc::Singletons();
    while (!map.empty()) {
        auto first = map.begin();
        OVC_INTERFACE_RUNTIME_CLASS* rc = first->first;
        IOVCInterface* instance = first->second;
        instance->GetRefCount();
        instance->ForceRelease();
        // An instance whose count was already broken must not keep the loop
        // going for ever.
        auto still = map.find(rc);
        if (still != map.end() && still->second == instance) map.erase(still);
    }
}
