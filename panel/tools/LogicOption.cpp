#include "tools/LogicOption.h"

#include "notify/GeneralNotify.h"

namespace {
const wchar_t kChangeEdit[] = L"OnChangeEdit";
const wchar_t kSetEdit[] = L"OnSetEdit";
}  // namespace

CLogicOption::CLogicOption() : m_observer(this, &CLogicOption::OnGeneralEvent) {
    AddGeneralObserver(kChangeEdit, &m_observer);
    AddGeneralObserver(kSetEdit, &m_observer);
}

CLogicOption::~CLogicOption() {
    RemoveGeneralObserver(kChangeEdit, &m_observer);
    RemoveGeneralObserver(kSetEdit, &m_observer);
}

void CLogicOption::ShowOptionMenu(HWND, int, int) {}

int CLogicOption::OnGeneralEvent(std::wstring name, int param) {
    if (_wcsicmp(name.c_str(), kChangeEdit) == 0) {
        m_editFlag = !m_editFlag;
    } else if (_wcsicmp(name.c_str(), kSetEdit) == 0) {
        // The parameter points to the new value; without one nothing changes.
        if (const int* value = reinterpret_cast<const int*>(static_cast<INT_PTR>(param)))
            m_editFlag = *value;
    }
    return 0;
}
