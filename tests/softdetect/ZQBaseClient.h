// Test harness client of ZQBase.dll: a copy of the library in a scratch
// folder of its own, loaded by path and used through its two exports only,
// with the rule table the test writes beside it.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "softdetect/ISoftDetector.h"
#include "table/SoftRule.h"

class ZQBaseClient {
public:
    ZQBaseClient();
    ~ZQBaseClient();

    // Writes ZQBase.dat beside the library copy (replacing any earlier one).
    void WriteRules(const std::vector<SoftRule>& rules);
    void WriteTableBytes(const std::vector<uint8_t>& bytes);
    void RemoveRules();

    bool Load();    // loads the copy; false when it fails
    void Unload();  // OVCReleaseDLLImpl, then FreeLibrary
    HMODULE Module() const { return module_; }

    int Create(const GUID& id, void** out);
    void ReleaseDll();
    // A detector reference for the test (released by the caller).
    ISoftDetector2* Detector();

    const ScratchDir& Dir() const { return dir_; }

private:
    ScratchDir dir_;
    HMODULE module_ = nullptr;
    PFN_OVCCreateInstanceImpl create_ = nullptr;
    PFN_OVCReleaseDLLImpl release_ = nullptr;
};

// Holds one reference of a component object and releases it.
template <typename T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* p) : p_(p) {}
    ~Ref() { Reset(); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    void Reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    void Attach(T* p) {
        Reset();
        p_ = p;
    }
    T* operator->() const { return p_; }
    T* Get() const { return p_; }
    T** Out() {
        Reset();
        return &p_;
    }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// A plain detection rule row with one registry rule.
SoftRule RegRow(uint32_t id, uint32_t root, const std::wstring& subKey,
                const std::string& valueName, const std::string& mainFile);
// Code page 936 bytes of a test text.
std::string Cp936(const std::wstring& text);
