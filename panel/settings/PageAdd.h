// CPageAdd: the settings window's page for the app box's add tile, one check
// box read when the page is built and written on "Save", which adds or
// removes the tile at once.
#pragma once
#include <string>

#include "layout/XDockPanel.h"

class CXCheckBox;

class CPageAdd : public CXDockPanel {
public:
    // {A47C2E91-5B3D-4F06-8C1E-D92B6F4A0E35} (an id of this program's own)
    static constexpr GUID ClassId = {
        0xA47C2E91, 0x5B3D, 0x4F06, {0x8C, 0x1E, 0xD9, 0x2B, 0x6F, 0x4A, 0x0E, 0x35}};

    CPageAdd() = default;
    ~CPageAdd() override;

    QL_ELEMENT_QUERY(CPageAdd, CXDockPanel)
    HRESULT SetParent(CXElement* parent) override;
    int OnPageCommand(std::wstring command, int param) override;

    CXCheckBox* GetShowAddCheck() const { return m_showAdd; }

private:
    CXCheckBox* m_showAdd = nullptr;  // "CheckShowAddBtn"
    bool m_built = false;
};
