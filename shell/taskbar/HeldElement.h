// Keeps an element alive for the span of a call that may drop its last
// outside reference (a handler that rebuilds the tree, a nested menu loop).
// An element nobody holds yet (count 0) is left alone: holding it would
// free it at the end of the span.
#pragma once
#include "element/XElement.h"

class CHeldElement {
public:
    explicit CHeldElement(CXElement* element)
        : m_element(element && element->GetRefCount() > 0 ? element : nullptr) {
        if (m_element) m_element->AddRef();
    }
    ~CHeldElement() {
        if (m_element) m_element->Release();
    }
    CHeldElement(const CHeldElement&) = delete;
    CHeldElement& operator=(const CHeldElement&) = delete;

private:
    CXElement* m_element;
};
