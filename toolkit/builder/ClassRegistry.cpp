#include "builder/ClassRegistry.h"

#include <map>
#include <string>

namespace {

typedef std::map<std::string, ElementCreator> Registry;

// Built on first use and never freed; the toolkit's classes are registered
// right after it exists, so any later registration of the same name wins.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    static bool seeded = false;
    if (!seeded) {
        seeded = true;
        RegisterToolkitElementClasses();
    }
    return *registry;
}

}  // namespace

HRESULT RegisterElementClass(const char* className, ElementCreator creator) {
    if (!className) return E_FAIL;
    TheRegistry()[className] = creator;
    return S_OK;
}

bool IsElementClassRegistered(const char* className) {
    if (!className) return false;
    Registry& registry = TheRegistry();
    Registry::const_iterator it = registry.find(className);
    return it != registry.end() && it->second;
}

HRESULT CreateElementByClassName(const char* className, CXElement** out, CXElement* parent,
                                 const wchar_t* packageName) {
    if (!out || !className) return E_FAIL;
    Registry& registry = TheRegistry();
    Registry::const_iterator it = registry.find(className);
    if (it == registry.end() || !it->second) return S_OK;
    CXElement* element = it->second();
    *out = element;
    if (!element) return S_OK;
    element->SetPackageName(packageName);
    element->AddRef();
    // Only the element made here is attached, never what the caller left
    // in *out.
    element->SetParent(parent);
    return S_OK;
}
