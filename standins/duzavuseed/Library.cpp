/*
 * Finds the component library, loads it and obtains its app manager through the two exported
 * functions. Load keeps the module only if both exports resolve, and Unload returns the object to
 * its empty state. Managers obtained here must be released before Unload, since their code lives
 * in the module.
 */
#include "Library.h"

#include <shlwapi.h>

namespace {

std::wstring OwnFolder() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    PathRemoveFileSpecW(path);
    return path;
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

ComponentLibrary::~ComponentLibrary() {
    Unload();
}

bool ComponentLibrary::Load(const std::wstring& path) {
    Unload();
    m_module = LoadLibraryW(path.c_str());
    if (!m_module) return false;
    m_create = reinterpret_cast<PFN_OVCCreateInstanceImpl>(
        reinterpret_cast<void*>(GetProcAddress(m_module, OVC_CREATE_INSTANCE_EXPORT)));
    m_release = reinterpret_cast<PFN_OVCReleaseDLLImpl>(
        reinterpret_cast<void*>(GetProcAddress(m_module, OVC_RELEASE_DLL_EXPORT)));
    if (!m_create || !m_release) {
        Unload();
        return false;
    }
    return true;
}

IAppManager* ComponentLibrary::CreateAppManager() {
    if (!m_create) return nullptr;
    void* out = nullptr;
    if (!m_create(CLSID_AppManager, &out) || !out) return nullptr;
    // The pointer is taken as an IOVCInterface first and then downcast, so that the compiler can
    // apply any base-class offset; a direct cast from void* would not.
    return static_cast<IAppManager*>(static_cast<IOVCInterface*>(out));
}

void ComponentLibrary::Unload() {
    if (!m_module) return;
    // m_release may be null here when Load gives up on a library that lacks an export.
    if (m_release) m_release();
    FreeLibrary(m_module);
    m_module = nullptr;
    m_create = nullptr;
    m_release = nullptr;
}

std::wstring FindLibrary(const std::wstring& option) {
    if (!option.empty()) return option;
    const std::wstring folder = OwnFolder();
    const std::wstring staged = folder + L"\\..\\DUZavu.dll";
    if (Exists(staged)) return staged;
    // This last choice is returned unchecked, so a missing library shows up as a failed Load.
    return folder + L"\\DUZavu.dll";
}
