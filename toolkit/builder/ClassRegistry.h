// The process-wide class registry: every UI object is created by class name
// (the tag of its XML description).
//
// Registration is explicit rather than by static initialisers in each file
// (which a static library drops when nothing references them): the
// registry's first use runs RegisterToolkitElementClasses, which calls one
// registration function per toolkit area. Libraries outside the toolkit call
// their own registration function at start-up.
#pragma once
#include <windows.h>

#include "element/XElement.h"

typedef CXElement* (*ElementCreator)();

template <class T>
CXElement* CreateElementOfClass() {
    return new T;
}

// Stores the creator under the name; a later registration of a name wins.
HRESULT RegisterElementClass(const char* className, ElementCreator creator);
// Creates a registered class with one reference for the caller, sets its
// package name and attaches it to the parent (SetParent, also with a null
// parent). An unregistered name returns 0 and leaves *out unchanged.
HRESULT CreateElementByClassName(const char* className, CXElement** out, CXElement* parent,
                                 const wchar_t* packageName);
bool IsElementClassRegistered(const char* className);

// The toolkit's own registrations, run once by the registry's first use.
void RegisterToolkitElementClasses();
