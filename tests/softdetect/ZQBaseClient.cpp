/*
 * Runs a private copy of ZQBase.dll through its two exports, next to a rule table written by the
 * test. The constructor makes the copy, and Create loads it on first use, so a test need not call
 * Load itself. Unload releases the library's own state before freeing the module, and a later
 * Create loads it afresh.
 */
#include "ZQBaseClient.h"

#include "rules/TextCodec.h"
#include "writer/RuleTableWriter.h"

ZQBaseClient::ZQBaseClient() {
    // Make also creates the lib folder, which CopyFileW would not do.
    CopyFileW((ProgramDir() + L"ZQBase.dll").c_str(), dir_.Make(L"lib\\ZQBase.dll").c_str(), FALSE);
}

ZQBaseClient::~ZQBaseClient() {
    // The destructor body runs before dir_ is destroyed. Windows does not delete a DLL that is
    // still loaded, so the module has to go first.
    Unload();
}

void ZQBaseClient::WriteRules(const std::vector<SoftRule>& rules) {
    WriteTableBytes(WriteRuleTable(rules).bytes);
}

void ZQBaseClient::WriteTableBytes(const std::vector<uint8_t>& bytes) {
    WriteBytes(dir_.Path() + L"\\lib\\ZQBase.dat", bytes);
}

void ZQBaseClient::RemoveRules() {
    DeleteFileW((dir_.Path() + L"\\lib\\ZQBase.dat").c_str());
}

bool ZQBaseClient::Load() {
    if (module_) return true;
    // The full path selects this client's copy rather than another ZQBase.dll on the search path.
    module_ = LoadLibraryW((dir_.Path() + L"\\lib\\ZQBase.dll").c_str());
    if (!module_) return false;
    create_ = reinterpret_cast<PFN_OVCCreateInstanceImpl>(
        reinterpret_cast<void*>(GetProcAddress(module_, OVC_CREATE_INSTANCE_EXPORT)));
    release_ = reinterpret_cast<PFN_OVCReleaseDLLImpl>(
        reinterpret_cast<void*>(GetProcAddress(module_, OVC_RELEASE_DLL_EXPORT)));
    return create_ && release_;
}

void ZQBaseClient::Unload() {
    if (!module_) return;
    // The release function lives inside the module, so it has to be called before FreeLibrary. The
    // pointers are cleared afterwards because they would point into unmapped code.
    ReleaseDll();
    FreeLibrary(module_);
    module_ = nullptr;
    create_ = nullptr;
    release_ = nullptr;
}

int ZQBaseClient::Create(const GUID& id, void** out) {
    // -1 reports that the library could not be loaded; Detector takes 1 as the only success code.
    if (!Load()) return -1;
    return create_(id, out);
}

void ZQBaseClient::ReleaseDll() {
    if (release_) release_();
}

ISoftDetector2* ZQBaseClient::Detector() {
    void* out = nullptr;
    if (Create(IID_ISoftDetector2, &out) != 1) return nullptr;
    // The void pointer is first taken as IOVCInterface and then cast down, so the compiler can
    // apply any offset between the two types.
    return static_cast<ISoftDetector2*>(static_cast<IOVCInterface*>(out));
}

SoftRule RegRow(uint32_t id, uint32_t root, const std::wstring& subKey,
                const std::string& valueName, const std::string& mainFile) {
    SoftRule r;
    r.id = id;
    r.name = "App" + std::to_string(id);
    RegRule reg;
    reg.rootKey = root;
    // The subkey is converted from wide text, while the value name and main file have to be
    // rule-text bytes already.
    reg.subKey = WideToRuleText(subKey);
    reg.valueName = valueName;
    reg.mainFile = mainFile;
    r.regRules.push_back(reg);
    return r;
}

std::string Cp936(const std::wstring& text) {
    return WideToRuleText(text);
}
