// The windows the option logic opens: the modal settings window, the sliding
// message windows beside the panel and the feedback forum.
#include "Programs.h"
#include "modal/ModalWindows.h"
#include "singletons/Singletons.h"
#include "slide/SlidelipWnd.h"
#include "tools/LogicOption.h"
#include "tools/ModalSkinWindow.h"
#include "web/WebAddresses.h"
#include "wndmgr/IWndMgr.h"

namespace {

// The managed sliding window of that name beside the parent: slid back when
// it is out, else shown with every other sliding window slid back.
void ToggleSlideWnd(const wchar_t* name, HWND parent) {
    IWndMgr* manager = GetWndMgr();
    IInnerWndFactory* factory = manager ? manager->GetInnerWndFactory() : nullptr;
    IInnerWnd* wnd = factory ? factory->CreateInnerWnd(name, parent) : nullptr;
    // Whatever class the skin names: only a sliding window slides.
    CSlidelipWnd* slide = dynamic_cast<CSlidelipWnd*>(wnd);
    if (!slide) return;
    if (slide->IsShown())
        slide->SlideBack();
    else
        ShowOnlySlideWnd(GetSlideWndRegistry(), slide);
}

}  // namespace

void CLogicOption::ShowSettingWnd(HWND owner) {
    if (GetFileDialogOpenFlag() || IsModalWindowOpen()) return;
    RunModalSkinWindow(L"\\SettingCenter\\SettingCenter.xml", "SettingWnd", owner);
}

void CLogicOption::ToggleMsgCenterWnd(HWND parent) {
    ToggleSlideWnd(L"ZQMsgCenterWnd", parent);
}

void CLogicOption::ToggleMsgAddWnd(HWND parent) {
    ToggleSlideWnd(L"ZQMsgAddWnd", parent);
}

void CLogicOption::OpenFeedbackPage() {
    OpenUrlWithExplorer(GetFeedbackForumAddress().c_str());
}
