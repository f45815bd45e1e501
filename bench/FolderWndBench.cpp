// The folder window over a panel-sized layered window holding the app page
// (three programs and a folder of nine): from the folder tile's click to the
// last frame of the opening zoom (the folder loaded, the snapshot and 15
// frames with their 15 ms pauses; the first opening also builds the window
// from the skin), and the closing zoom, beside the nominal 15 x 15 ms, the
// opening's drawing without the pauses and one UpdateLayeredWindow of the
// window's size in the same run. The UI thread is blocked all the while.
#include <string>

#include "Bench.h"
#include "FakeAppManager.h"
#include "animation/AnimateWnd.h"
#include "box/XNBBox.h"
#include "classes/AppBoxClasses.h"
#include "folder/FolderWnd.h"
#include "logic/LogicServices.h"
#include "page/PageApp.h"
#include "paint/Dib.h"
#include "resource/ResourcePackage.h"
#include "singletons/Singletons.h"
#include "tile/XNBItem.h"
#include "window/LayerdWindow.h"

namespace {

const int kPanelW = 678, kPanelH = 440, kPanelX = 200, kPanelY = 150;
const DWORD kFolderId = 100;

void PumpAll() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

void NoPause(DWORD) {}

// The panel as the window manager knows it, so that the page's logic finds
// the folder window's owner.
class BenchPanelWnd final : public IInnerWnd {
public:
    explicit BenchPanelWnd(HWND hwnd) : m_hwnd(hwnd) {
        GetWndMgr()->RegisterWnd(this, L"ZQOrvaneWnd");
    }
    ~BenchPanelWnd() { GetWndMgr()->UnregisterWnd(L"ZQOrvaneWnd"); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        if (out) *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HWND GetHWnd() override { return m_hwnd; }
    IInnerWnd* FindWnd(const wchar_t* name) override { return GetWndMgr()->FindWnd(name); }
    int HandleCommandLine() override { return 0; }
    BOOL Show() override { return TRUE; }
    int Hide() override { return 1; }
    BOOL IsVisible() override { return TRUE; }

private:
    HWND m_hwnd;
};

FakeAppManager*& CurrentManager() {
    static FakeAppManager* manager = nullptr;
    return manager;
}
IAppManager* BenchSource() {
    return CurrentManager();
}

}  // namespace

QL_BENCH(folder_window_zoom) {
    RegisterAppBoxClasses();
    AppLogicServices saved = GetAppLogicServices();
    FakeAppManager manager;
    for (DWORD i = 1; i <= 3; ++i) manager.AddProgram(i, L"Program " + std::to_wstring(i));
    manager.AddFolderItem(kFolderId, L"Tools");
    for (DWORD i = 1; i <= 9; ++i)
        manager.AddProgram(kFolderId + i, L"Tool " + std::to_wstring(i), kFolderId);
    CurrentManager() = &manager;
    GetAppLogicServices().appManager = &BenchSource;
    GetResourcePackage(L"")->Open(QL_BENCH_DEFAULT_SKIN);

    auto* panel = new CLayerdWindow();
    panel->AddRef();
    CXFrame* root = new CXFrame;
    panel->SetRootFrame(root);
    RECT rc = {kPanelX, kPanelY, kPanelX + kPanelW, kPanelY + kPanelH};
    if (!panel->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW)) {
        report.figures.emplace_back("no window could be created (no display?)", -1);
        panel->Release();
        GetAppLogicServices() = saved;
        return;
    }
    ShowWindow(panel->m_hWnd, SW_SHOWNOACTIVATE);
    BenchPanelWnd registered(panel->m_hWnd);
    auto* page = new CPageApp;
    page->AddRef();
    page->SetRect(12, 84, 548, 430);
    page->SetParent(root);
    if (manager.Handler()) manager.Handler()->OnDataLoaded();
    root->Layout();
    PumpAll();
    CXNBItem* folderTile = page->GetGrid()->FindItemByData(static_cast<int>(kFolderId));

    CFolderWnd* folder = nullptr;
    auto open = [&] {
        folderTile->FireEvent(CXNBItem::kClickEvent, 0);
        if (!folder) folder = dynamic_cast<CFolderWnd*>(GetWndMgr()->FindWnd(L"ZQFloderWnd"));
    };
    auto close = [&] {
        if (folder) folder->AnimateHide();
    };
    const double first = BenchBestMs(1, open);
    PumpAll();
    close();
    PumpAll();
    double opening = 1e300, closing = 1e300;
    for (int i = 0; i < 5; ++i) {
        const double o = BenchBestMs(1, open);
        PumpAll();
        const double c = BenchBestMs(1, close);
        PumpAll();
        if (o < opening) opening = o;
        if (c < closing) closing = c;
    }
    SetAnimateSleepFn(&NoPause);
    double drawing = 1e300;
    for (int i = 0; i < 5; ++i) {
        const double o = BenchBestMs(1, open);
        close();
        PumpAll();
        if (o < drawing) drawing = o;
    }
    SetAnimateSleepFn(nullptr);

    double update = -1;
    if (folder) {
        RECT w;
        GetWindowRect(folder->m_hWnd, &w);
        const int fw = w.right - w.left, fh = w.bottom - w.top;
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = Create32BitDIB(fw, fh);
        HGDIOBJ old = SelectObject(mem, bmp);
        // Into the closed window: nothing of it shows.
        update = BenchBestMs(20, [&] {
            POINT dest = {w.left, w.top}, src = {0, 0};
            SIZE size = {fw, fh};
            BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            UpdateLayeredWindow(folder->m_hWnd, screen, &dest, &size, mem, &src, 0, &blend,
                                ULW_ALPHA);
        });
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
    }

    report.Time("first click to the last opening frame (window built)", first);
    report.Time("click to the last opening frame (best of 5)", opening);
    report.Time("closing zoom, cleared and saved (best of 5)", closing);
    report.Time("nominal pauses 15 x 15 ms", 225.0);
    report.Time("click to the last frame without pauses (best of 5)", drawing);
    report.Time("UpdateLayeredWindow of the window's size (best of 20)", update);

    GetWndMgr()->UnregisterWnd(L"ZQFloderWnd");
    page->GetGrid()->RemoveAllItems();
    DestroyWindow(panel->m_hWnd);
    page->Release();
    panel->Release();
    PumpAll();
    CurrentManager() = nullptr;
    GetAppLogicServices() = saved;
}
