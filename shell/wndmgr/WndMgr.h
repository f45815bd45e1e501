// CWndMgr: the process-wide window manager (GetWndMgr) with its factory.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "wndmgr/IWndMgr.h"
#include "wndmgr/InnerWndFactory.h"

class CWndMgr : public IWndMgr {
public:
    CWndMgr() = default;
    ~CWndMgr();
    // Not copyable: each pointer in the map stands for one reference, and a copy would release it
    // a second time.
    CWndMgr(const CWndMgr&) = delete;
    CWndMgr& operator=(const CWndMgr&) = delete;

    IInnerWndFactory* GetInnerWndFactory() override { return &m_factory; }
    int RegisterWnd(IInnerWnd* wnd, const wchar_t* name) override;
    int UnregisterWnd(const wchar_t* name) override;
    int HideAll() override;
    int HideAllExcept(const wchar_t* name) override;
    int GetCount() override { return int(m_names.size()); }
    IInnerWnd* GetAt(int index) override;
    IInnerWnd* FindWnd(const wchar_t* name) override;
    int RemoveAll() override;

private:
    int HideListed(const std::wstring* except);

    // Lower-cased names in registration order, duplicates included; GetCount and GetAt work on
    // this list.
    std::vector<std::wstring> m_names;
    // Owns one reference per entry, released by UnregisterWnd or RemoveAll.
    std::map<std::wstring, IInnerWnd*> m_windows;
    CInnerWndFactory m_factory;
};
