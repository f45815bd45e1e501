#include "tools/LogicOption.h"

#include "notify/GeneralNotify.h"

namespace {
const wchar_t kImport[] = L"OnImport";
const wchar_t kAddApp[] = L"OnAddApp";
const wchar_t kInstOk[] = L"OnInstOk";
const wchar_t kChangeEdit[] = L"OnChangeEdit";
const wchar_t kSetEdit[] = L"OnSetEdit";
}  // namespace

CLogicOption::CLogicOption() : m_observer(this, &CLogicOption::OnGeneralEvent), m_sink(this) {
    m_sink.m_handlers[WM_TIMER] = &CLogicOption::OnSinkTimer;
    m_sink.Create();
    AddGeneralObserver(kImport, &m_observer);
    AddGeneralObserver(kAddApp, &m_observer);
    AddGeneralObserver(kInstOk, &m_observer);
    AddGeneralObserver(kChangeEdit, &m_observer);
    AddGeneralObserver(kSetEdit, &m_observer);
}

CLogicOption::~CLogicOption() {
    m_sink.m_handlers.clear();
    m_sink.m_owner = nullptr;
    RemoveGeneralObserver(kImport, &m_observer);
    RemoveGeneralObserver(kAddApp, &m_observer);
    RemoveGeneralObserver(kInstOk, &m_observer);
    RemoveGeneralObserver(kChangeEdit, &m_observer);
    RemoveGeneralObserver(kSetEdit, &m_observer);
}

void CLogicOption::ShowOptionMenu(HWND, int, int) {}

int CLogicOption::OnGeneralEvent(std::wstring name, int param) {
    if (_wcsicmp(name.c_str(), kImport) == 0) {
        ShowImportIconWnd(reinterpret_cast<HWND>(static_cast<INT_PTR>(param)));
    } else if (_wcsicmp(name.c_str(), kInstOk) == 0) {
        OnInstOk(param);
    } else if (_wcsicmp(name.c_str(), kAddApp) == 0) {
        // The add tile and the blank menu ask; the app page opens its dialog.
        FireGeneralNotify(L"OnAddCustomApp", 0);
    } else if (_wcsicmp(name.c_str(), kChangeEdit) == 0) {
        m_editFlag = !m_editFlag;
    } else if (_wcsicmp(name.c_str(), kSetEdit) == 0) {
        // The parameter points to the new value; without one nothing changes.
        if (const int* value = reinterpret_cast<const int*>(static_cast<INT_PTR>(param)))
            m_editFlag = *value;
    }
    return 0;
}
