// The two exports of a component library. Include in exactly one .cpp of the
// library and link the library with OVCExports.def (ql_ovc_exports in CMake),
// which exports these two undecorated names and nothing else.
#pragma once

#include "ovc/OVCRegistry.h"

extern "C" int __cdecl OVCCreateInstanceImpl(GUID id, void** out) {
    return CreateRegisteredInstance(id, out);
}

extern "C" void __cdecl OVCReleaseDLLImpl() {
    ReleaseSingletons();
}
