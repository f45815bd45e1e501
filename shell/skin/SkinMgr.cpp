/*
 * Decides which background picture is in force. ApplyUserTheme reads the stored id and value,
 * loads the user's picture from a theme package or a plain file, and falls back to the default
 * skin's picture when that fails. Both image objects exist from construction on, and
 * GetCurrentBackground chooses between them by which has a bitmap.
 */
#include "skin/SkinMgr.h"

#include <shlwapi.h>

#include <vector>

#include "Options.h"
#include "TextUtil.h"
#include "draw/ZenpaImage.h"
#include "resource/ResourcePackage.h"
#include "singletons/Singletons.h"
#include "skin/SkinSettings.h"
#include "skin/ThemePackages.h"

namespace {
const wchar_t kUserPackage[] = L"UserSelect";
const wchar_t kBackgroundFile[] = L"\\BackGround_Default.png";
}  // namespace

CSkinMgr::CSkinMgr() : m_userBackground(new CZenpaImage), m_defaultBackground(new CZenpaImage) {
    m_userBackground->AddRef();
    m_userBackground->SetPackageName(kUserPackage);
    m_defaultBackground->AddRef();
}

CSkinMgr::~CSkinMgr() {
    m_userBackground->Release();
    m_defaultBackground->Release();
}

BOOL CSkinMgr::SetSkin(int themeId, const std::wstring& skinName) {
    if (themeId < 0 || !SkinPackageExists(skinName)) return FALSE;
    m_themes[themeId] = skinName;
    return TRUE;
}

void CSkinMgr::ResetThemeId() {
    SetUserSelThemeId(0);
    m_currentThemeId = 0;
}

void CSkinMgr::ResetToDefault() {
    ResetThemeId();
    WriteThemeValue(std::wstring());
    m_defaultBackground->LoadFile(kBackgroundFile);
}

void CSkinMgr::LoadDefaultIfNoUserPicture() {
    // A theme without a readable picture keeps its settings, but the panel
    // still gets the default skin's picture instead of none.
    if (!m_userBackground->GetBitmap()) m_defaultBackground->LoadFile(kBackgroundFile);
}

void CSkinMgr::ApplyUserTheme() {
    SetSkin(0, L"ZQ_DefaultSkin");
    const int id = ReadThemeId();
    m_currentThemeId = id;
    if (id > 0) {
        const std::wstring value = ReadThemeValue();
        std::wstring skinName;
        if (!value.empty()) {
            const std::vector<std::wstring> parts = SplitString(value, L"/");
            // A value such as "7/Blue/x" gives "Blue"; any other number of parts leaves the name
            // empty, which SetSkin refuses, so the settings are reset.
            if (parts.size() == 3) skinName = parts[1];
        }
        if (SetSkin(id, skinName)) {
            // The user picture loads by package name, so the package has to be open under that
            // name first.
            GetResourcePackage(kUserPackage)->Open(GetUserSkinFolder(skinName).c_str());
            m_userBackground->LoadFile(kBackgroundFile);
            LoadDefaultIfNoUserPicture();
        } else {
            ResetToDefault();
        }
    } else if (id == -1) {
        const std::wstring value = ReadThemeValue();
        if (!value.empty() && PathFileExistsW(value.c_str())) {
            if (GetGdiplusState().started) m_userBackground->SetBitmap(LoadHBitmapFromFile(value));
            LoadDefaultIfNoUserPicture();
        } else {
            ResetToDefault();
        }
    } else {
        // Id 0 lands here, and so does any id below -1; the stored settings are left as they are.
        m_defaultBackground->LoadFile(kBackgroundFile);
    }
}

CZenpaImage* CSkinMgr::GetCurrentBackground() const {
    if (m_userBackground->GetBitmap()) return m_userBackground;
    if (m_defaultBackground->GetBitmap()) return m_defaultBackground;
    return nullptr;
}

void CSkinMgr::AddSkinWnd(CSkinWnd* wnd) {
    if (wnd) m_skinWnds.push_back(wnd);
}

void CSkinMgr::RemoveSkinWnd(CSkinWnd* wnd) {
    m_skinWnds.remove(wnd);
}

CSkinMgr* GetSkinMgr() {
    // Not deleted here, so windows destroyed late in the exit can still take themselves off its
    // list.
    static CSkinMgr* mgr = new CSkinMgr;
    return mgr;
}
