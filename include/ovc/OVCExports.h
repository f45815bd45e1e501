// The two exports of a component library. Include in exactly one .cpp of the
// library and link the library with OVCExports.def (ql_ovc_exports in CMake),
// which exports these two undecorated names and nothing else.
#pragma once

#include "ovc/OVCRegistry.h"

// No exception leaves an export: the client is another module, where it
// would end the process.
extern "C" int __cdecl OVCCreateInstanceImpl(GUID id, void** out) {
    try {
        return CreateRegisteredInstance(id, out);
    } catch (...) {
        if (out) *out = nullptr;
        return 0;
    }
}

extern "C" void __cdecl OVCReleaseDLLImpl() {
    try {
        ReleaseSingletons();
    } catch (...) {
    }
}
