/*
 * Fills four check boxes from the stored settings when the page is first attached and writes them
 * back on Save. SetParent loads the description before BindParts looks the boxes up by name, and
 * each pointer found holds one reference until the destructor. A missing box stays null, and its
 * setting is then neither read nor written.
 */
#include "settings/PageCommon.h"

#include "Options.h"
#include "builder/XmlBuilder.h"
#include "contracts/AppManager.h"
#include "controls/XCheckBox.h"
#include "logic/LogicServices.h"
#include "settings/SettingParts.h"

namespace {
const wchar_t kPageFile[] = L"\\SettingCenter\\CommonSetting.xml";
const char kPageName[] = "CommonSetting";

IAppManager* AppManager() {
    AppLogicServices& services = GetAppLogicServices();
    // Null when no appManager function is set, so both callers check the result.
    return services.appManager ? services.appManager() : nullptr;
}
}  // namespace

CPageCommon::~CPageCommon() {
    settingparts::Release(m_boot);
    settingparts::Release(m_autoSort);
    settingparts::Release(m_desktopAcce);
    settingparts::Release(m_hoverLaunch);
}

HRESULT CPageCommon::SetParent(CXElement* parent) {
    if (m_built) return CXDockPanel::SetParent(parent);
    m_built = true;
    if (parent) parent->AddChild(this);
    LoadElementInto(GetPackageName().c_str(), kPageFile, kPageName, this);
    BindParts();
    return S_OK;
}

void CPageCommon::BindParts() {
    m_boot = settingparts::Bind<CXCheckBox>(this, L"CheckBoot");
    m_autoSort = settingparts::Bind<CXCheckBox>(this, L"CheckAutoSort");
    m_desktopAcce = settingparts::Bind<CXCheckBox>(this, L"CheckDesktopAcce");
    m_hoverLaunch = settingparts::Bind<CXCheckBox>(this, L"CheckHoverLaunch");
    if (m_boot) m_boot->SetCheck(GetStartFlag());
    if (m_hoverLaunch) m_hoverLaunch->SetCheck(GetHoverLaunch());
    if (m_autoSort) {
        IAppManager* manager = AppManager();
        // Without a manager the box starts unchecked; Save asks for the manager again and skips
        // the setting if there is still none.
        m_autoSort->SetCheck(manager && manager->GetAutoSort() ? 1 : 0);
    }
    if (m_desktopAcce) m_desktopAcce->SetCheck(GetDesktopAcceSwitch());
}

int CPageCommon::OnPageCommand(std::wstring command, int) {
    if (_wcsicmp(command.c_str(), L"Save") == 0) Save();
    return 0;
}

void CPageCommon::Save() {
    if (m_hoverLaunch) SetHoverLaunch(m_hoverLaunch->GetCheck());
    if (m_boot) SetStartFlag(m_boot->GetCheck());
    if (m_autoSort) {
        if (IAppManager* manager = AppManager()) {
            manager->SetAutoSort(m_autoSort->GetCheck() ? TRUE : FALSE);
            manager->Save();
        }
    }
    if (m_desktopAcce) SetDesktopAcceSwitch(m_desktopAcce->GetCheck());
    // One box feeds two calls, SetStartFlag above and SetAutorun here; BindParts fills it from
    // GetStartFlag alone.
    if (m_boot) SetAutorun(m_boot->GetCheck());
}
