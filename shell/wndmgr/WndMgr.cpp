/*
 * Tracks windows in two structures: a list of names in registration order, which may repeat, and a
 * map that holds one referenced window per name. Counting and walking go by the list, while lookup
 * and ownership go by the map. Names are lower-cased on the way in, so letter case does not matter
 * to callers. Removal empties the structures before releasing, because a release can lead back
 * into the manager.
 */
#include "wndmgr/WndMgr.h"

#include <algorithm>

#include "TextUtil.h"
#include "singletons/Singletons.h"

CWndMgr::~CWndMgr() {
    RemoveAll();
}

int CWndMgr::RegisterWnd(IInnerWnd* wnd, const wchar_t* name) {
    if (!wnd || !name) return 0;
    const std::wstring key = ToLowerText(name);
    m_names.push_back(key);
    // Registering a second window under a taken name still returns 1 and lists the name again, but
    // the first window stays and the second gains no reference.
    if (m_windows.emplace(key, wnd).second) wnd->AddRef();
    return 1;
}

int CWndMgr::UnregisterWnd(const wchar_t* name) {
    if (!name) return 0;
    const std::wstring key = ToLowerText(name);
    m_names.erase(std::remove(m_names.begin(), m_names.end(), key), m_names.end());
    auto found = m_windows.find(key);
    if (found != m_windows.end()) {
        // Forgotten before the release, which may destroy the window and
        // reach the manager from its destructor.
        IInnerWnd* wnd = found->second;
        m_windows.erase(found);
        wnd->Release();
    }
    return 1;
}

int CWndMgr::HideListed(const std::wstring* except) {
    // Over a copy: a window's Hide may register or unregister windows.
    const std::vector<std::wstring> names = m_names;
    for (const std::wstring& name : names) {
        if (except && name == *except) continue;
        auto found = m_windows.find(name);
        // Looked up afresh for each name, since an earlier Hide may have unregistered this window.
        if (found == m_windows.end() || !found->second) continue;
        IInnerWnd* wnd = found->second;
        // Keeps the window alive through its own Hide, even if that unregisters it.
        wnd->AddRef();
        wnd->Hide();
        wnd->Release();
    }
    return 1;
}

int CWndMgr::HideAll() {
    return HideListed(nullptr);
}

int CWndMgr::HideAllExcept(const wchar_t* name) {
    // No name excepts nothing.
    if (!name) return HideAll();
    const std::wstring key = ToLowerText(name);
    return HideListed(&key);
}

IInnerWnd* CWndMgr::GetAt(int index) {
    if (index < 0 || size_t(index) >= m_names.size()) return nullptr;
    auto found = m_windows.find(m_names[size_t(index)]);
    return found == m_windows.end() ? nullptr : found->second;
}

IInnerWnd* CWndMgr::FindWnd(const wchar_t* name) {
    if (!name) return nullptr;
    auto found = m_windows.find(ToLowerText(name));
    return found == m_windows.end() ? nullptr : found->second;
}

int CWndMgr::RemoveAll() {
    // Emptied first: releasing destroys windows, whose code may still ask
    // the manager for others.
    std::map<std::wstring, IInnerWnd*> windows;
    windows.swap(m_windows);
    m_names.clear();
    for (auto& entry : windows) entry.second->Release();
    return 1;
}

IWndMgr* GetWndMgr() {
    static CWndMgr manager;
    return &manager;
}

int BroadcastCommandLine() {
    IWndMgr* manager = GetWndMgr();
    // The count is fixed here, so windows registered during the walk are not visited; if the list
    // shrinks, GetAt returns null for the indexes past its end.
    const int count = manager->GetCount();
    for (int i = 0; i < count; ++i) {
        IInnerWnd* wnd = manager->GetAt(i);
        if (!wnd) continue;
        wnd->AddRef();
        wnd->HandleCommandLine();
        wnd->Release();
    }
    return 1;
}
