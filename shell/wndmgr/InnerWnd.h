// CInnerWnd: a layered window that the window manager knows by name. It
// registers itself when constructed with a manager; the manager's reference
// then keeps it alive until the manager drops it.
#pragma once
#include <string>

#include "window/LayerdWindow.h"
#include "wndmgr/IWndMgr.h"

class CInnerWnd : public CLayerdWindow, public IInnerWnd {
public:
    // {C7F1B0E4-5D2A-4B8E-9A61-3E0F2D7C4B19}
    static constexpr GUID ClassId = {
        0xC7F1B0E4, 0x5D2A, 0x4B8E, {0x9A, 0x61, 0x3E, 0x0F, 0x2D, 0x7C, 0x4B, 0x19}};

    CInnerWnd(IWndMgr* manager, const wchar_t* name);
    ~CInnerWnd() override;

    QL_ELEMENT_QUERY(CInnerWnd, CLayerdWindow)
    ULONG STDMETHODCALLTYPE AddRef() override { return CXElement::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CXElement::Release(); }

    HWND GetHWnd() override { return m_hWnd; }
    IInnerWnd* FindWnd(const wchar_t* name) override;
    int HandleCommandLine() override { return 1; }
    BOOL Show() override;
    int Hide() override;
    BOOL IsVisible() override { return ::IsWindowVisible(m_hWnd); }

    IWndMgr* GetManager() const { return m_manager; }
    const std::wstring& GetWndName() const { return m_wndName; }

protected:
    IWndMgr* m_manager = nullptr;
    std::wstring m_wndName;
};
