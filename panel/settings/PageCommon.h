// CPageCommon: the settings window's general page: start with Windows, open
// the panel on hover, automatic sorting of the app box and the desktop-menu
// acceleration switch, each a check box read when the page is built and
// written on "Save".
#pragma once
#include <string>

#include "layout/XDockPanel.h"

class CXCheckBox;

class CPageCommon : public CXDockPanel {
public:
    // {3B8D6F21-7A4C-4E95-B1D3-0C5E9A2F7B64} (an id of this program's own)
    static constexpr GUID ClassId = {
        0x3B8D6F21, 0x7A4C, 0x4E95, {0xB1, 0xD3, 0x0C, 0x5E, 0x9A, 0x2F, 0x7B, 0x64}};

    CPageCommon() = default;
    ~CPageCommon() override;

    QL_ELEMENT_QUERY(CPageCommon, CXDockPanel)
    // Attaching the page builds its content from its description, once.
    HRESULT SetParent(CXElement* parent) override;
    // "Save" (any case) writes the page's settings; other commands are
    // ignored.
    int OnPageCommand(std::wstring command, int param) override;

    CXCheckBox* GetBootCheck() const { return m_boot; }
    CXCheckBox* GetAutoSortCheck() const { return m_autoSort; }
    CXCheckBox* GetDesktopAcceCheck() const { return m_desktopAcce; }
    CXCheckBox* GetHoverLaunchCheck() const { return m_hoverLaunch; }

private:
    void BindParts();
    void Save();

    CXCheckBox* m_boot = nullptr;         // "CheckBoot"
    CXCheckBox* m_autoSort = nullptr;     // "CheckAutoSort"
    CXCheckBox* m_desktopAcce = nullptr;  // "CheckDesktopAcce"
    CXCheckBox* m_hoverLaunch = nullptr;  // "CheckHoverLaunch"
    bool m_built = false;
};
