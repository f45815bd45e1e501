// CXAppDockPanel: one row of the acceleration list: a CXAppCheckBox with
// the program's icon and name. Ticking or clearing it marks or unmarks the
// process manager's item; the very first tick ever shows a balloon saying
// the choice is remembered.
#pragma once
#include <string>

#include "layout/XDockPanel.h"

class CXAppCheckBox;
class IProcessManager;

class CXAppDockPanel : public CXDockPanel {
public:
    // {C7BA5775-AB3A-4D19-84C8-F4CB12A4DCDD}
    static constexpr GUID ClassId = {
        0xC7BA5775, 0xAB3A, 0x4D19, {0x84, 0xC8, 0xF4, 0xCB, 0x12, 0xA4, 0xDC, 0xDD}};

    CXAppDockPanel();
    ~CXAppDockPanel() override;
    QL_ELEMENT_QUERY(CXAppDockPanel, CXDockPanel)
    // Attaches to the parent and builds the check box (once); E_FAIL when
    // there is no process manager to tell of ticks.
    HRESULT SetParent(CXElement* parent) override;
    void OnVisibleChanged() override;

    void SetName(const std::wstring& name);
    const std::wstring& GetRowName() const { return m_name; }
    void SetTip(const std::wstring& text);
    void SetIndex(int index) { m_index = index; }
    int GetIndex() const { return m_index; }
    CXAppCheckBox* GetCheckBox() const { return m_box; }  // no added reference
    IProcessManager* GetManager() const { return m_manager; }
    HWND GetHintWindow() const { return m_hint; }
    // Destroys the balloon, if any; the list calls it before it drops rows.
    void DropCheckHint();

private:
    int OnCheckEvent(int id, CXFrame* sender, int param);
    void OnCheckChanged();
    void ShowCheckHint();

    CXAppCheckBox* m_box = nullptr;
    IProcessManager* m_manager = nullptr;
    TXEventObserverObj<CXAppDockPanel> m_observer;
    std::wstring m_name;
    int m_index = -1;
    HWND m_hint = nullptr;
};
