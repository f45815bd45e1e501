/*
 * Loads component libraries on demand and creates objects through their exports, over one
 * process-wide map from lower-cased path to module handle. Creating fills the map, looking up only
 * reads it, and releasing removes the entry, so a path must be spelled the same way apart from
 * letter case. Objects made by a library have to be released before the library is.
 */
#include "singletons/ComponentLoader.h"

#include <map>

#include "Paths.h"
#include "TextUtil.h"
#include "ovc/OVCInterface.h"

namespace {

// Unloads what is still listed when the process ends normally.
class CComponentLibraryMap {
public:
    ~CComponentLibraryMap() {
        for (auto& entry : m_modules) FreeLibraryAndClear(&entry.second);
    }
    std::map<std::wstring, HMODULE> m_modules;
};

CComponentLibraryMap& LibraryMap() {
    static CComponentLibraryMap map;
    return map;
}

}  // namespace

int CreateComponentInstance(const wchar_t* libraryPath, GUID classId, void** out) {
    if (!libraryPath || !*libraryPath) return 0;
    const std::wstring key = ToLowerText(libraryPath);
    auto& modules = LibraryMap().m_modules;
    auto found = modules.find(key);
    HMODULE module = nullptr;
    if (found != modules.end()) {
        module = found->second;
    } else {
        module = LoadLibraryW(key.c_str());
        if (!module) return 0;
        // Stored before the export is looked up, so a library without it stays loaded and later
        // calls do not load it again.
        modules[key] = module;
    }
    auto create = reinterpret_cast<PFN_OVCCreateInstanceImpl>(
        reinterpret_cast<void*>(GetProcAddress(module, OVC_CREATE_INSTANCE_EXPORT)));
    if (!create) return 0;
    return create(classId, out);
}

void ReleaseComponentLibrary(const wchar_t* libraryPath) {
    if (!libraryPath) return;
    auto& modules = LibraryMap().m_modules;
    auto found = modules.find(ToLowerText(libraryPath));
    if (found == modules.end()) return;
    auto release = reinterpret_cast<PFN_OVCReleaseDLLImpl>(
        reinterpret_cast<void*>(GetProcAddress(found->second, OVC_RELEASE_DLL_EXPORT)));
    if (!release) return;
    // Runs while the module is still mapped; the entry goes last because found points to the
    // handle being cleared.
    release();
    FreeLibraryAndClear(&found->second);
    modules.erase(found);
}

HMODULE GetLoadedComponentLibrary(const wchar_t* libraryPath) {
    if (!libraryPath) return nullptr;
    auto& modules = LibraryMap().m_modules;
    auto found = modules.find(ToLowerText(libraryPath));
    return found == modules.end() ? nullptr : found->second;
}

const std::wstring& GetCoreLibraryPath() {
    static const std::wstring path = GetExeRelativePath(L"..\\DUZavu.dll");
    return path;
}

void FreeLibraryAndClear(HMODULE* module) {
    if (!module || !*module) return;
    FreeLibrary(*module);
    *module = nullptr;
}
