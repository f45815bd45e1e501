#include "skinshot/PopupScenes.h"

#include <string>
#include <vector>

#include "addapp/AddAppWnd.h"
#include "builder/XmlBuilder.h"
#include "childwnd/XLayerEdit.h"
#include "controls/XProgressCtrl.h"
#include "droplist/XDropListCtrl.h"
#include "float/XMenu.h"
#include "popups/InstructionWnd.h"
#include "popups/LiveInstallDlg.h"
#include "popups/UrlEditWnd.h"
#include "singletons/Singletons.h"
#include "text/XText.h"
#include "tree/XTreeCtrl.h"
#include "tree/XTreeItem.h"
#include "window/LayerdWindow.h"
#include "wndmgr/IWndMgr.h"
#include "wndmgr/InnerWnd.h"

namespace {

// The description's window as its class, with one reference, or null.
template <class T>
T* Build(const SceneArgs& args, const wchar_t* file, const char* name) {
    CXElement* built = nullptr;
    if (LoadElementFromFile(file, name, &built, args.packageName.c_str()) != S_OK || !built)
        return nullptr;
    T* window = QueryElement<T>(built);
    built->Release();
    return window;
}

// Made at its description's rectangle, layered windows as the program
// makes its pop-ups.
HWND Make(CXWindow* window, HWND owner, bool layered) {
    const RECT rc = window->GetCreateRect();
    return window->Create(owner, &rc, L"", WS_POPUP, layered ? 0x80088 : WS_EX_TOOLWINDOW);
}

void ShowLayered(CLayerdWindow* window) {
    ShowWindow(window->m_hWnd, SW_SHOW);
    window->UpdateLayered();
}

// The thread's messages for a while, so that the shown windows settle.
void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void RunUntilClosed(HWND hwnd) {
    MSG msg;
    while (IsWindow(hwnd) && IsWindowVisible(hwnd) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A panel the guide can watch: registered under the panel's name, shown,
// and off the screen.
class UnseenPanel : public CInnerWnd {
public:
    UnseenPanel() : CInnerWnd(GetWndMgr(), L"ZQOrvaneWnd") {
        DisableLayeredMode();
        const RECT rc = {-3000, -3000, -2990, -2990};
        Create(nullptr, &rc, nullptr, WS_POPUP, WS_EX_TOOLWINDOW);
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    }
};

}  // namespace

int AddAppScene(const SceneArgs& args) {
    CLayerdWindow* panel = Build<CLayerdWindow>(args, L"\\MainWnd.xml", "MainWnd");
    if (!panel) return 3;
    // Room on the right only, so the window comes out of the right edge.
    const RECT panelRect = {60, 200, 60 + 678, 200 + 440};
    HWND panelHwnd = panel->Create(nullptr, &panelRect, L"", WS_POPUP, 0x80088);
    if (!panelHwnd) {
        panel->Release();
        return 3;
    }
    ShowLayered(panel);
    IInnerWnd* built = GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQAddAppWnd", panelHwnd);
    CAddAppWnd* addApp = dynamic_cast<CAddAppWnd*>(built);
    if (!addApp) {
        panel->Release();
        return 3;
    }
    addApp->Show();
    // Slid all the way out at once, as its timer would in 25 ticks.
    for (int i = 0; i < 100 && addApp->IsSliding(); ++i)
        SendMessageW(addApp->GetHWnd(), WM_TIMER, CSlidelipWnd::kSlideOutTimer, 0);
    addApp->UpdateLayered();
    AddSceneExtraWindow(addApp->GetHWnd());
    SetSceneWindow(panelHwnd);
    RunUntilClosed(panelHwnd);
    GetWndMgr()->RemoveAll();
    if (IsWindow(panelHwnd)) DestroyWindow(panelHwnd);
    panel->Release();
    return 0;
}

int LiveInstallScene(const SceneArgs& args) {
    CLiveInstallDlg* dialog = new CLiveInstallDlg;
    dialog->AddRef();
    dialog->SetPackageName(args.packageName.c_str());
    LiveInstallTexts texts;
    if (args.words.size() > 1) texts.title = args.words[1];
    if (args.words.size() > 2) texts.content = args.words[2];
    dialog->SetTexts(texts);
    const RECT rc = {300, 300, 300, 300};  // the description gives the size
    HWND hwnd = dialog->Create(nullptr, &rc, L"", WS_POPUP, 0x80088);
    if (!hwnd) {
        dialog->Release();
        return 3;
    }
    if (dialog->GetProgCtrl()) dialog->GetProgCtrl()->SetPos(0.4f);
    ShowLayered(dialog);
    SetSceneWindow(hwnd);
    RunUntilClosed(hwnd);
    dialog->Release();
    return 0;
}

int GuideScene(const SceneArgs& args) {
    new UnseenPanel;  // the window manager holds it
    CInstructionWnd* guide =
        Build<CInstructionWnd>(args, L"\\Guide\\InstructionWnd.xml", "InstructionWnd");
    HWND hwnd = guide ? Make(guide, nullptr, true) : nullptr;
    if (!hwnd) {
        if (guide) guide->Release();
        GetWndMgr()->RemoveAll();
        return 3;
    }
    guide->CenterWindow();
    ShowLayered(guide);
    SetSceneWindow(hwnd);
    RunUntilClosed(hwnd);
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    guide->Release();
    GetWndMgr()->RemoveAll();
    return 0;
}

int UrlEditScene(const SceneArgs& args) {
    CUrlEditWnd* editor = Build<CUrlEditWnd>(args, L"\\UrlEdit\\UrlEditWnd.xml", "UrlEditWnd");
    HWND hwnd = editor ? Make(editor, nullptr, true) : nullptr;
    if (!hwnd) {
        if (editor) editor->Release();
        return 3;
    }
    editor->CenterWindow();
    if (editor->GetEditName()) editor->GetEditName()->SetText(L"Project docs");
    if (editor->GetEditUrl()) editor->GetEditUrl()->SetText(L"https://docs.example.org/start");
    ShowLayered(editor);
    // Wine stacks a topmost window above the pop-ups it owns once it is
    // shown (Windows never does): the fields' pop-ups are put back on top.
    PumpFor(300);
    for (CXLayerEdit* edit : {editor->GetEditName(), editor->GetEditUrl()})
        if (edit && edit->GetPopupHwnd())
            SetWindowPos(edit->GetPopupHwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    SetSceneWindow(hwnd);
    RunUntilClosed(hwnd);
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    editor->Release();
    return 0;
}

int DropListScene(const SceneArgs& args) {
    CXWindow* window = Build<CXWindow>(args, L"\\DropList\\DropList.xml", "DropListHost");
    if (!window) return 3;
    CXFrame* frame = nullptr;
    CXDropListCtrl* list = nullptr;
    if (window->GetRootFrame() &&
        window->GetRootFrame()->FindFrameByName(L"List", &frame) == S_OK && frame) {
        list = QueryElement<CXDropListCtrl>(frame);
        frame->Release();
    }
    RECT rc = window->GetCreateRect();
    OffsetRect(&rc, 300, 260);
    HWND hwnd = list ? window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW) : nullptr;
    if (!hwnd) {
        if (list) list->Release();
        window->Release();
        return 3;
    }
    ShowWindow(hwnd, SW_SHOW);
    PumpFor(100);  // laid out first, so the menu opens below the list
    // The list's user gives the menu its rows, in the menu's look.
    CXMenu* menu = list->GetMenu();
    const wchar_t* const entries[] = {L"Built-in browser", L"Text editor", L"Image viewer",
                                      L"Other..."};
    for (const wchar_t* text : entries) {
        CXTreeItem* row = new CXTreeItem;
        row->SetText(text);
        row->SetRect(0, 0, 0, menu->GetRowHeight());
        row->SetNormalBackground(menu->GetItemBkgNormal());
        row->SetHoverBackground(menu->GetItemBkgOn());
        if (CXText* label = row->GetLabel()) label->SetColor(menu->GetTextClrNormal());
        menu->GetTree()->AppendFrame(row);
    }
    BOOL handled = FALSE;
    list->OnMessage(list, XWM_CLICK, 0, 0, &handled);  // opens the menu below the list
    if (menu->m_hWnd) AddSceneExtraWindow(menu->m_hWnd);
    SetSceneWindow(hwnd);
    RunUntilClosed(hwnd);
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
    list->Release();
    window->Release();
    return 0;
}
