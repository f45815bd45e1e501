#include "tools/LogicOption.h"

#include "notify/GeneralNotify.h"

namespace {

HWND AsWindow(int param) {
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(param));
}

}  // namespace

// Subscribed in this order; a name is matched without regard to case. One
// row a notification.
// clang-format off
const CLogicOption::NotificationRow CLogicOption::kNotifications[] = {
    {L"OnSetting", &CLogicOption::OnSetting},
    {L"OnImport", &CLogicOption::OnImport},
    {L"OnAddApp", &CLogicOption::OnAddApp},
    {L"OnLoading", &CLogicOption::OnLoading},
    {L"OnMsgCenter", &CLogicOption::OnMsgCenter},
    {L"OnMsgAdd", &CLogicOption::OnMsgAdd},
    {L"OnMsgShow", &CLogicOption::OnMsgShow},
    {L"OnInstOk", &CLogicOption::OnInstOk},
    {L"OnChangeEdit", &CLogicOption::OnChangeEdit},
    {L"OnSetEdit", &CLogicOption::OnSetEdit},
};
// clang-format on

CLogicOption::CLogicOption() : m_observer(this, &CLogicOption::OnGeneralEvent), m_sink(this) {
    m_sink.m_handlers[WM_TIMER] = &CLogicOption::OnSinkTimer;
    m_sink.Create();
    for (const NotificationRow& row : kNotifications) AddGeneralObserver(row.name, &m_observer);
}

CLogicOption::~CLogicOption() {
    m_sink.m_handlers.clear();
    m_sink.m_owner = nullptr;
    for (const NotificationRow& row : kNotifications) RemoveGeneralObserver(row.name, &m_observer);
}

int CLogicOption::OnGeneralEvent(std::wstring name, int param) {
    for (const NotificationRow& row : kNotifications) {
        if (_wcsicmp(name.c_str(), row.name) == 0) {
            (this->*row.handler)(param);
            break;
        }
    }
    return 0;
}

void CLogicOption::OnSetting(int param) {
    ShowSettingWnd(AsWindow(param));
}

void CLogicOption::OnImport(int param) {
    ShowImportIconWnd(AsWindow(param));
}

void CLogicOption::OnAddApp(int) {
    // The add tile and the blank menu ask; the app page opens its dialog.
    FireGeneralNotify(L"OnAddCustomApp", 0);
}

void CLogicOption::OnMsgCenter(int param) {
    ToggleMsgCenterWnd(AsWindow(param));
}

void CLogicOption::OnMsgAdd(int param) {
    ToggleMsgAddWnd(AsWindow(param));
}

void CLogicOption::OnMsgShow(int) {
    // The panel tells when it shows; no message window waits for it.
}

void CLogicOption::OnChangeEdit(int) {
    m_editFlag = !m_editFlag;
}

void CLogicOption::OnSetEdit(int param) {
    // The parameter points to the new value; without one nothing changes.
    if (const int* value = reinterpret_cast<const int*>(static_cast<INT_PTR>(param)))
        m_editFlag = *value;
}
