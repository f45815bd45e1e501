// CInnerWndFactory: builds the program's named windows from their skin
// descriptions, once each.
#pragma once
#include "wndmgr/IWndMgr.h"

class CInnerWndFactory : public IInnerWndFactory {
public:
    IInnerWnd* CreateInnerWnd(const wchar_t* name, HWND parent) override;
};

// One row of the factory's table.
struct InnerWndDesc {
    const wchar_t* wndName;
    const wchar_t* xmlFile;
    const char* elementName;
    const wchar_t* packageName;  // "" is the default package
};
// The row of the name (any letter case), or null.
const InnerWndDesc* FindInnerWndDesc(const wchar_t* name);

// What the panel needs before it is built: the default skin package opened,
// the user's theme applied and the default package's menus loaded.
void PrepareMainWndSkin();
