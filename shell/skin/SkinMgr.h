// The skin manager: which packages the windows are built from and which
// background picture the panel shows. One object for the process, created at
// start-up; the user's theme is applied once, before the panel is built.
#pragma once
#include <windows.h>

#include <list>
#include <map>
#include <string>

#include "skin/SkinWnd.h"

class CZenpaImage;

class CSkinMgr {
public:
    CSkinMgr();
    ~CSkinMgr();
    CSkinMgr(const CSkinMgr&) = delete;
    CSkinMgr& operator=(const CSkinMgr&) = delete;

    // Reads [SkinSet] and loads the matching background; an unusable
    // choice is reset to the default skin.
    void ApplyUserTheme();
    // The theme becomes known when its id is not negative and its package
    // exists.
    BOOL SetSkin(int themeId, const std::wstring& skinName);
    // Writes UserSelThemeId "0" and forgets the current theme.
    void ResetThemeId();

    void AddSkinWnd(CSkinWnd* wnd);
    void RemoveSkinWnd(CSkinWnd* wnd);
    const std::list<CSkinWnd*>& GetSkinWnds() const { return m_skinWnds; }

    // The user's theme picture (package "UserSelect") and the default
    // skin's; neither has a bitmap until ApplyUserTheme chose one. No
    // reference is added.
    CZenpaImage* GetUserBackground() const { return m_userBackground; }
    CZenpaImage* GetDefaultBackground() const { return m_defaultBackground; }
    // The picture the panel shows: the user's when it has a bitmap, else the
    // default skin's; null when neither has one.
    CZenpaImage* GetCurrentBackground() const;
    const std::map<int, std::wstring>& GetThemes() const { return m_themes; }
    int GetCurrentThemeId() const { return m_currentThemeId; }

private:
    void ResetToDefault();
    void LoadDefaultIfNoUserPicture();

    CZenpaImage* m_userBackground;
    CZenpaImage* m_defaultBackground;
    std::list<CSkinWnd*> m_skinWnds;
    std::map<int, std::wstring> m_themes;
    int m_currentThemeId = 0;
};

// The process's skin manager, created on first use.
CSkinMgr* GetSkinMgr();
