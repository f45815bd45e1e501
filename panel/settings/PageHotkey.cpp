#include "settings/PageHotkey.h"

#include <commctrl.h>
#include <imm.h>

#include "OSVersion.h"
#include "Options.h"
#include "Paths.h"
#include "builder/XmlBuilder.h"
#include "childwnd/XLayerHotkey.h"
#include "hotkey/HotkeyMgr.h"
#include "settings/SettingParts.h"
#include "version/ModuleVersion.h"

namespace {

const wchar_t kPageFile[] = L"\\SettingCenter\\HotkeySetting.xml";
const char kPageName[] = "HotkeySetting";

// The fields by hotkey id, in the order the page fills them.
struct FieldRow {
    int id;
    const wchar_t* name;
};
const FieldRow kFieldRows[] = {
    {kHotkeyShowZQ, L"HotkeyShowORV"},
    {kHotkeyShowUrl, L"HotkeyShowUrl"},
    {kHotkeyScreenShot, L"HotkeyScreenShot"},
};
const wchar_t* const kLabels[] = {L"TextShowORV", L"TextShowUrl", L"TextScrShot"};

bool IsFieldId(int id) {
    return id >= 0 && id < kHotkeyCount;
}

// The system's input method would turn key presses into text; a hotkey
// field wants the keys themselves.
void SwitchInputMethodOff(HWND hwnd) {
    if (!hwnd) return;
    if (HIMC context = ImmGetContext(hwnd)) {
        ImmAssociateContext(hwnd, nullptr);
        ImmReleaseContext(hwnd, context);
    }
}

}  // namespace

int HotkeyLabelTopMargin(int osCode) {
    return osCode < kOSVista ? 10 : 5;
}

CPageHotkey::CPageHotkey() {
    m_font = ::CreateFontW(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
}

CPageHotkey::~CPageHotkey() {
    // The fields' windows use the font: they go first.
    Detach();
    for (CXLayerHotkey*& field : m_fields) settingparts::Release(field);
    settingparts::Release(m_urlPanel);
    if (m_font) ::DeleteObject(m_font);
}

CXLayerHotkey* CPageHotkey::GetField(int id) const {
    return IsFieldId(id) ? m_fields[id] : nullptr;
}

HRESULT CPageHotkey::SetParent(CXElement* parent) {
    if (m_built) return CXDockPanel::SetParent(parent);
    m_built = true;
    if (parent) parent->AddChild(this);
    LoadElementInto(GetPackageName().c_str(), kPageFile, kPageName, this);
    BindParts();
    return S_OK;
}

void CPageHotkey::ShowHotkey(int id) {
    CXLayerHotkey* field = GetField(id);
    if (!field) return;
    const DWORD packed = CHotkeyMgr::GetInstance().GetHotkey(id);
    field->SetHotkey(static_cast<BYTE>(packed & 0xFFFF), static_cast<BYTE>(packed >> 16));
}

void CPageHotkey::BindParts() {
    for (const FieldRow& row : kFieldRows) {
        CXLayerHotkey* field = settingparts::Bind<CXLayerHotkey>(this, row.name);
        m_fields[row.id] = field;
        if (!field) continue;
        ShowHotkey(row.id);
        field->SetFont(m_font);
        // A key without modifiers gets Shift+Ctrl+Alt.
        field->SetRules(HKCOMB_NONE, HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT);
        // The system control's own window: the field's window is the pop-up
        // around it, whose input context never reaches the control.
        SwitchInputMethodOff(field->GetHotkeyHwnd());
    }

    DetectOSVersion();  // once per process; the program has run it already
    const int top = HotkeyLabelTopMargin(GetOSVersionCode());
    for (const wchar_t* name : kLabels) {
        if (CXFrame* label = settingparts::Bind<CXFrame>(this, name)) {
            label->SetMargin(kHotkeyLabelLeftMargin, top, 0, 0);
            label->Release();
        }
    }

    m_urlPanel = settingparts::Bind<CXFrame>(this, L"UrlPanel");
    if (m_urlPanel && IsModuleVersionAtLeast(GetCorvellFilePath(L"ORV\\ORVCore.dll").c_str()) == 1)
        m_urlPanel->SetVisible(TRUE);
}

int CPageHotkey::OnPageCommand(std::wstring command, int) {
    if (_wcsicmp(command.c_str(), L"Save") != 0) return 0;
    SaveHotkey(kHotkeyShowZQ);
    SaveHotkey(kHotkeyScreenShot);
    // The web-tab field counts only while its row is shown: a change the
    // user cannot see would otherwise be applied.
    if (m_urlPanel && m_urlPanel->IsOwnVisible()) SaveHotkey(kHotkeyShowUrl);
    return 0;
}

void CPageHotkey::SaveHotkey(int id) {
    CXLayerHotkey* field = GetField(id);
    // Without its control a field reads no hotkey at all: nothing to change.
    if (!field || !field->GetHotkeyCtrl()) return;
    BYTE key = 0, modifiers = 0;
    field->GetHotkeyParts(&key, &modifiers);
    CHotkeyMgr::GetInstance().ChangeHotkey(id, PackHotkey(modifiers, key));
    ShowHotkey(id);
}
