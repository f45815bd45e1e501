// CPageHotkey: the settings window's hotkey page: the panel's hotkey (id 0),
// the screenshot hotkey (id 1) and, in the row "UrlPanel" that shows only
// beside a new enough software manager, the web-tab hotkey (id 2). The
// fields show the hotkey manager's hotkeys; "Save" asks the manager to
// change each one and then shows the hotkey in effect, the old one when the
// change was refused.
#pragma once
#include <windows.h>

#include <string>

#include "layout/XDockPanel.h"

class CXLayerHotkey;

class CPageHotkey : public CXDockPanel {
public:
    // {D5E29A47-1C6B-4B83-9F70-2A8C4E61B9D2} (an id of this program's own)
    static constexpr GUID ClassId = {
        0xD5E29A47, 0x1C6B, 0x4B83, {0x9F, 0x70, 0x2A, 0x8C, 0x4E, 0x61, 0xB9, 0xD2}};

    CPageHotkey();
    ~CPageHotkey() override;

    QL_ELEMENT_QUERY(CPageHotkey, CXDockPanel)
    HRESULT SetParent(CXElement* parent) override;
    int OnPageCommand(std::wstring command, int param) override;

    // The field of a hotkey id (0, 1, 2; no added reference), or null.
    CXLayerHotkey* GetField(int id) const;
    CXFrame* GetUrlPanel() const { return m_urlPanel; }
    HFONT GetFont() const { return m_font; }

private:
    void BindParts();
    void ShowHotkey(int id);
    void SaveHotkey(int id);

    CXLayerHotkey* m_fields[3] = {};  // by hotkey id, one reference each
    CXFrame* m_urlPanel = nullptr;    // "UrlPanel"
    HFONT m_font = nullptr;
    bool m_built = false;
};

// The top margin of the hotkey labels: 10 before Vista, 5 from Vista on.
int HotkeyLabelTopMargin(int osCode);
// The left margin of the hotkey labels.
const int kHotkeyLabelLeftMargin = 25;
