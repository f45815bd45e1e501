// Binding the settings window's and pages' parts by name.
#pragma once
#include <string>

#include "frame/XFrame.h"

namespace settingparts {

// The named frame under `root` as T, with one reference for the caller;
// null when it is missing or of another class.
template <class T>
T* Bind(CXFrame* root, const wchar_t* name) {
    if (!root) return nullptr;
    CXElement* found = nullptr;
    if (FAILED(root->FindByName(name, &found)) || !found) return nullptr;
    T* part = QueryElement<T>(found);
    found->Release();
    return part;
}

// Empties the slot, then releases what it held.
template <class T>
void Release(T*& part) {
    T* old = part;
    part = nullptr;
    if (old) old->Release();
}

}  // namespace settingparts
