// The outside process manager as the program calls it. ReservedN (N: the
// slot index) exist in the layout and are never called.
#pragma once

#include <windows.h>

#include "ovc/OVCInterface.h"

// {898B9E85-5E45-4627-8F0C-718005F721E7}
inline const GUID CLSID_ProcessManager = {
    0x898b9e85, 0x5e45, 0x4627, {0x8f, 0x0c, 0x71, 0x80, 0x05, 0xf7, 0x21, 0xe7}};

// Called by the manager on the thread that called RegisterHandler; both
// return 1.
class IProcMgrEventHandler {
public:
    virtual int OnUsageChanged() = 0;
    virtual int OnListReady() = 0;

protected:
    ~IProcMgrEventHandler() = default;
};

class IProcessItem : public IOVCInterface {
public:
    // The index for IProcessManager::SetMarked and IsMarked.
    virtual int GetIndex() = 0;
    virtual int Reserved8() = 0;
    // Owned by the item; an empty name gets no row.
    virtual const wchar_t* GetName() = 0;
    // A 16-pixel HICON that stays the component's, or 0.
    virtual HICON GetIcon(int* out, int size) = 0;
    virtual BOOL IsMarked() = 0;
};

class IProcessManager : public IOVCInterface {
public:
    virtual BOOL RegisterHandler(IProcMgrEventHandler* handler) = 0;
    virtual int Reserved8() = 0;
    virtual int Reserved9() = 0;
    virtual BOOL Start() = 0;
    // A later OnListReady (or OnUsageChanged) reports the new state.
    virtual BOOL Refresh() = 0;
    virtual unsigned int GetCount() = 0;
    virtual int GetItem(unsigned int index, IProcessItem** out) = 0;
    virtual int Reserved14() = 0;
    virtual BOOL SetMarked(int index, BOOL marked) = 0;
    virtual BOOL IsMarked(int index) = 0;
    virtual BOOL GetClearMem() = 0;
    virtual BOOL SetClearMem(BOOL clearMem) = 0;
    virtual BOOL Accelerate() = 0;
    virtual unsigned long long GetMemoryBytes() = 0;
    virtual double GetUsagePercent() = 0;
    virtual BOOL OnListClosed() = 0;
};
