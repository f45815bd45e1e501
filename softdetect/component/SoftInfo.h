// CSoftInfo: the description of one known program (ISoftInfo2). The
// detector fills the fields directly; clients only read them.
#pragma once
#include <string>

#include "ovc/OVCObject.h"
#include "softdetect/ISoftInfo.h"

// Counts are interlocked: the detector's worker releases its results while
// the client may hold references on its own thread.
class CSoftInfo final : public ovc::OVCObject<CSoftInfo, ISoftInfo2, ovc::InterlockedCount> {
    OVC_DECLARE_RUNTIME_CLASS(CSoftInfo)

public:
    static bool AnswersId(const GUID& id) {
        return ovc::IdIn(id, {&IID_ISoftInfo, &IID_ISoftInfo2});
    }
    // A new object with count 1 for its first holder.
    static CSoftInfo* CreateInstance() { return new CSoftInfo(); }

    uint32_t GetID() override { return m_id; }
    const wchar_t* GetName() override { return m_name.c_str(); }
    const wchar_t* GetIconPath() override { return m_iconPath.c_str(); }
    int GetIconIndex() override { return m_iconIndex; }
    const wchar_t* GetPath() override { return m_path.c_str(); }
    const wchar_t* GetArguments() override { return m_arguments.c_str(); }
    const wchar_t* GetVersion() override { return m_version.c_str(); }
    int IsOSSupported() override;
    uint32_t GetOSVer() override { return m_osVer; }
    uint32_t GetOSBit() override { return m_osBit; }

    // Stores the path with every doubled backslash folded to one.
    void SetPath(const wchar_t* path);

    uint32_t m_id = 0;
    std::wstring m_name;
    std::wstring m_iconPath;
    int m_iconIndex = 0;
    std::wstring m_path;
    std::wstring m_arguments;
    std::wstring m_version;
    uint32_t m_osBit = 0;
    uint32_t m_osVer = 0;

private:
    friend class ovc::OVCObjectMulti<CSoftInfo, ovc::InterlockedCount, ISoftInfo2>;
    CSoftInfo() = default;
    ~CSoftInfo() override = default;
};
