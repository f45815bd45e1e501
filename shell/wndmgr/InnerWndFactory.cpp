#include "wndmgr/InnerWndFactory.h"

#include "TextUtil.h"
#include "builder/XmlBuilder.h"
#include "menu/MenuStore.h"
#include "resource/ResourcePackage.h"
#include "singletons/Singletons.h"
#include "singletons/SkinPaths.h"
#include "skin/SkinMgr.h"
#include "wndmgr/InnerWnd.h"
#include "wndmgr/WndMgr.h"

namespace {

const InnerWndDesc kInnerWnds[] = {
    {L"ZQTaskBarBtn", L"\\TaskBarBtn\\main.xml", "XTaskBarBtn", L"TaskBarBtn"},
    {L"ZQOrvaneWnd", L"\\MainWnd.xml", "MainWnd", L""},
    {L"ZQPicSelWnd", L"\\PicSelect\\PicSelWnd.xml", "PicSelWnd", L""},
    {L"ZQOneKeyAcceWnd", L"\\OnekeyAcce\\OneKeyAcce.xml", "OneKeyAcce", L""},
    {L"ZQAddAppWnd", L"\\AddAppWnd\\AddAppWnd.xml", "AddAppWnd", L""},
    {L"ZQMsgCenterWnd", L"\\MsgCenter\\MsgCenter.xml", "MsgCenter", L""},
    {L"ZQMsgAddWnd", L"\\MsgCenter\\MsgAdd.xml", "MsgAdd", L""},
    {L"ZQFloderWnd", L"\\AppBox\\FolderWnd.xml", "FolderWnd", L""},
};

constexpr DWORD kInnerWndExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

// Drops the window from the manager under the names it can be held by:
// its own and the one asked for.
void ForgetWindow(IWndMgr* manager, CInnerWnd* wnd, const wchar_t* name) {
    const std::wstring own = wnd->GetWndName();
    for (const wchar_t* n : {own.c_str(), name})
        if (manager->FindWnd(n) == static_cast<IInnerWnd*>(wnd)) manager->UnregisterWnd(n);
}

}  // namespace

const InnerWndDesc* FindInnerWndDesc(const wchar_t* name) {
    if (!name) return nullptr;
    for (const InnerWndDesc& desc : kInnerWnds)
        if (lstrcmpiW(desc.wndName, name) == 0) return &desc;
    return nullptr;
}

void PrepareMainWndSkin() {
    GetResourcePackage(L"")->Open(GetDefaultSkinPath().c_str());
    GetSkinMgr()->ApplyUserTheme();
    // The default package's menus join the button's in the one map; a
    // package without a menu store leaves the map as it was.
    LoadSkinMenus(GetSkinMenuMap(), L"");
}

IInnerWnd* CInnerWndFactory::CreateInnerWnd(const wchar_t* name, HWND parent) {
    if (!name) return nullptr;
    IWndMgr* manager = GetWndMgr();
    if (IInnerWnd* registered = manager->FindWnd(name)) return registered;
    const InnerWndDesc* desc = FindInnerWndDesc(ToLowerText(name).c_str());
    if (!desc) return nullptr;
    if (lstrcmpiW(desc->wndName, L"ZQOrvaneWnd") == 0) PrepareMainWndSkin();

    CXElement* element = nullptr;
    LoadElementFromFile(desc->xmlFile, desc->elementName, &element, desc->packageName);
    if (!element) return nullptr;
    CInnerWnd* wnd = QueryElement<CInnerWnd>(element);
    element->Release();
    if (!wnd) return nullptr;  // not a managed window class

    // A class that did not register itself is registered under the name
    // asked for, so the manager holds the reference that keeps it alive.
    if (!manager->FindWnd(name)) {
        bool held = false;
        for (int i = 0, n = manager->GetCount(); i < n && !held; ++i)
            held = manager->GetAt(i) == static_cast<IInnerWnd*>(wnd);
        if (!held) manager->RegisterWnd(wnd, name);
    }

    const RECT rect = wnd->GetCreateRect();
    if (!wnd->Create(parent, &rect, nullptr, WS_POPUP, kInnerWndExStyle)) {
        // A window without a handle is of no use to any caller: the manager
        // forgets it and the request fails, to be tried again next time.
        ForgetWindow(manager, wnd, name);
        wnd->Release();
        return nullptr;
    }
    wnd->HandleCommandLine();
    IInnerWnd* result = wnd;
    wnd->Release();
    return result;
}
