// CPageApp: the panel's app page, the app box on the panel's first tab,
// built from the skin and wired to the page logic it owns. It turns the
// grid's events and the program's general notifications into calls of the
// logic, and saves the list when the panel hides.
#pragma once
#include <string>

#include "box/XAppBox.h"
#include "element/ObserverTemplates.h"
#include "logic/LogicAppEx.h"

class CPageApp : public CXAppBox {
public:
    // {63E8485E-F8E2-4D05-B34E-5BEF9B62D6E8}
    static constexpr GUID ClassId = {
        0x63E8485E, 0xF8E2, 0x4D05, {0xB3, 0x4E, 0x5B, 0xEF, 0x9B, 0x62, 0xD6, 0xE8}};
    // The layered window's repaint-now request.
    static const UINT kLayeredRepaintMessage = 3035;

    CPageApp();
    ~CPageApp() override;
    QL_ELEMENT_QUERY(CPageApp, CXAppBox)

    // Attaches, loads "\AppBox\PageApp.xml" into itself, listens to the
    // grid and attaches the logic (once).
    HRESULT SetParent(CXElement* parent) override;
    // "OnMainWndHide" (any letter case): OnPanelHidden.
    int OnPageCommand(std::wstring command, int param) override;

    // No slide snapshot shows any more, the host repaints, the list is saved.
    void OnPanelHidden();
    // Edit mode ends everywhere and every open sliding window slides back.
    void LeaveEditOnBlankPress();

    int OnBoxEvent(int id, CXFrame* sender, int param);
    int OnGeneralEvent(std::wstring name, int param);

    CLogicAppEx& GetLogic() { return m_logic; }

private:
    TXEventObserverObj<CPageApp> m_boxObserver;
    TGeneralObserverObj<CPageApp> m_generalObserver;
    CLogicAppEx m_logic;
    bool m_built = false;
};
