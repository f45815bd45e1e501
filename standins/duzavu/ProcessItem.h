// One listed program as the acceleration window's rows hold it.
#pragma once

#include <memory>

#include "ProcessState.h"
#include "contracts/ProcessManager.h"
#include "ovc/OVCObject.h"

class CProcessItem final : public ovc::OVCObject<CProcessItem, IProcessItem> {
    OVC_DECLARE_RUNTIME_CLASS(CProcessItem)
public:
    CProcessItem(std::shared_ptr<ProcessState> state, int index);

    static bool AnswersId(const GUID& id);
    static IOVCInterface* CreateForId(const GUID&) { return nullptr; }

    int GetIndex() override { return m_index; }
    int Reserved8() override { return 0; }
    const wchar_t* GetName() override;
    HICON GetIcon(int* out, int size) override;
    BOOL IsMarked() override;

private:
    std::shared_ptr<ProcessState> m_state;
    int m_index;
    // Copied when the item is made: the list may change while a row holds it.
    std::wstring m_key;
    std::wstring m_name;
    std::wstring m_path;
};
