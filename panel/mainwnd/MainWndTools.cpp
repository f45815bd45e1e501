// The panel's buttons: option and shutdown menus, skin picker, edit mode and
// the screenshot tool.
#include "controls/XButton.h"
#include "mainwnd/MainWnd.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"

namespace {
// The option menu opens left of its button, so that it stays over the panel.
const int kOptionMenuShift = 45;
}  // namespace

int CMainWnd::OnButtonOption() {
    CXFrame* button = m_parts[kButtonOption];
    if (!button) return E_FAIL;
    const RECT rc = button->GetScreenRect();
    m_option.ShowOptionMenu(m_hWnd, rc.left - kOptionMenuShift, rc.bottom);
    return 0;
}

int CMainWnd::OnButtonSkin() {
    if (IInnerWnd* picker =
            GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQPicSelWnd", m_hWnd))
        picker->Show();
    return 0;
}

int CMainWnd::OnButtonEdit() {
    int& flag = m_option.EditFlag();
    flag = !flag;
    FireGeneralNotify(L"OnSetEdit", static_cast<int>(reinterpret_cast<INT_PTR>(&flag)));
    return 0;
}

int CMainWnd::OnBtnShutDown() {
    CXFrame* button = m_parts[kBtnShutDown];
    if (!button) return E_FAIL;
    const RECT rc = button->GetScreenRect();
    m_shutDown.ShowShutDownMenu(m_hWnd, rc.left, rc.top);
    return 0;
}

int CMainWnd::OnBtnSrcShot() {
    return m_srcShot.RunScreenShotTool();
}
