/*
 * Builds the page on its first attachment, holds one reference to the check box until destruction,
 * and copies the option into the box and, on Save, back.
 */
#include "settings/PageAdd.h"

#include "Options.h"
#include "builder/XmlBuilder.h"
#include "controls/XCheckBox.h"
#include "settings/SettingParts.h"

CPageAdd::~CPageAdd() {
    settingparts::Release(m_showAdd);
}

HRESULT CPageAdd::SetParent(CXElement* parent) {
    if (m_built) return CXDockPanel::SetParent(parent);
    // Set before AddChild, so a nested SetParent goes to the base class instead of building twice.
    m_built = true;
    if (parent) parent->AddChild(this);
    LoadElementInto(GetPackageName().c_str(), L"\\SettingCenter\\AddSetting.xml", "AddSetting",
                    this);
    m_showAdd = settingparts::Bind<CXCheckBox>(this, L"CheckShowAddBtn");
    if (m_showAdd) m_showAdd->SetCheck(GetAddButtonSwitch());
    return S_OK;
}

int CPageAdd::OnPageCommand(std::wstring command, int) {
    if (_wcsicmp(command.c_str(), L"Save") == 0 && m_showAdd)
        SetAddButtonSwitch(m_showAdd->GetCheck());
    return 0;
}
