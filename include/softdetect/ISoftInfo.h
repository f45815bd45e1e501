// Description of one known program, as the software detection component
// ZQBase gives it: the rule's id and name and, for an installed program,
// its main file, arguments, icon and version. Texts are owned by the object
// and stay valid while it lives.
#pragma once
#include <cstdint>

#include "ovc/OVCInterface.h"

// {1EE5E38A-67F8-4B3F-90BF-BD96412EB8E6}
static const GUID IID_ISoftInfo = {
    0x1EE5E38A, 0x67F8, 0x4B3F, {0x90, 0xBF, 0xBD, 0x96, 0x41, 0x2E, 0xB8, 0xE6}};
// {F96CC90D-E1CB-4C93-B4AC-38DEF9BAA343}
static const GUID IID_ISoftInfo2 = {
    0xF96CC90D, 0xE1CB, 0x4C93, {0xB4, 0xAC, 0x38, 0xDE, 0xF9, 0xBA, 0xA3, 0x43}};

class ISoftInfo : public IOVCInterface {
public:
    virtual uint32_t GetID() = 0;
    virtual const wchar_t* GetName() = 0;
    virtual const wchar_t* GetIconPath() = 0;
    virtual int GetIconIndex() = 0;
    virtual const wchar_t* GetPath() = 0;
    virtual const wchar_t* GetArguments() = 0;
    virtual const wchar_t* GetVersion() = 0;
};

class ISoftInfo2 : public ISoftInfo {
public:
    // 1 when the program's Windows-version and bitness masks admit the
    // running Windows.
    virtual int IsOSSupported() = 0;
    virtual uint32_t GetOSVer() = 0;
    virtual uint32_t GetOSBit() = 0;
};
