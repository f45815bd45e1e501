#include "tools/LogicOption.h"

#include "notify/GeneralNotify.h"

namespace {
const wchar_t kAddApp[] = L"OnAddApp";
const wchar_t kChangeEdit[] = L"OnChangeEdit";
const wchar_t kSetEdit[] = L"OnSetEdit";
const wchar_t kLoading[] = L"OnLoading";
}  // namespace

CLogicOption::CLogicOption() : m_observer(this, &CLogicOption::OnGeneralEvent) {
    AddGeneralObserver(kAddApp, &m_observer);
    AddGeneralObserver(kChangeEdit, &m_observer);
    AddGeneralObserver(kSetEdit, &m_observer);
    AddGeneralObserver(kLoading, &m_observer);
}

CLogicOption::~CLogicOption() {
    RemoveGeneralObserver(kAddApp, &m_observer);
    RemoveGeneralObserver(kChangeEdit, &m_observer);
    RemoveGeneralObserver(kSetEdit, &m_observer);
    RemoveGeneralObserver(kLoading, &m_observer);
}

void CLogicOption::ShowOptionMenu(HWND, int, int) {}

int CLogicOption::OnGeneralEvent(std::wstring name, int param) {
    if (_wcsicmp(name.c_str(), kAddApp) == 0) {
        // The add tile and the blank menu ask; the app page opens its dialog.
        FireGeneralNotify(L"OnAddCustomApp", 0);
    } else if (_wcsicmp(name.c_str(), kChangeEdit) == 0) {
        m_editFlag = !m_editFlag;
    } else if (_wcsicmp(name.c_str(), kSetEdit) == 0) {
        // The parameter points to the new value; without one nothing changes.
        if (const int* value = reinterpret_cast<const int*>(static_cast<INT_PTR>(param)))
            m_editFlag = *value;
    } else if (_wcsicmp(name.c_str(), kLoading) == 0) {
        ShowLoadingWnd();
    }
    return 0;
}
