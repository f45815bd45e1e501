// The folder window as the program builds it: the window manager's factory
// makes it from the packed default skin, owned by a shown window that plays
// the panel (678 x 440 at (300, 200)), over a scripted app manager. The
// zoom's pauses are skipped and every UpdateLayeredWindow is recorded (and
// still made), so the frames can be counted and the windows' pixels read.
// The panel can host the app page, for tiles that leave a folder.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageLogicFixture.h"
#include "animation/AnimateWnd.h"
#include "animation/AnimateWndRegistry.h"
#include "animation/XAnimationEx.h"
#include "childwnd/XLayerEdit.h"
#include "classes/AppBoxClasses.h"
#include "folder/FolderWnd.h"
#include "grid/XNBPage.h"
#include "page/PageApp.h"
#include "scroll/XScrollFrame.h"
#include "scroll/XVScrollBar.h"
#include "statictext/XStatic.h"
#include "window/LayerdWindow.h"
#include "window/XWindow.h"

// One UpdateLayeredWindow as the window saw it.
struct LayeredUpdate {
    HWND hwnd;
    POINT at;  // {-1, -1}: the window's own place
    SIZE size;
    int alpha;
};

inline std::vector<LayeredUpdate>& LayeredUpdates() {
    static std::vector<LayeredUpdate> updates;
    return updates;
}

inline BOOL WINAPI RecordLayeredUpdate(HWND hwnd, HDC screen, POINT* at, SIZE* size, HDC source,
                                       POINT* sourceAt, COLORREF key, BLENDFUNCTION* blend,
                                       DWORD flags) {
    LayeredUpdate u = {hwnd, at ? *at : POINT{-1, -1}, size ? *size : SIZE{0, 0},
                       blend ? blend->SourceConstantAlpha : -1};
    LayeredUpdates().push_back(u);
    return UpdateLayeredWindow(hwnd, screen, at, size, source, sourceAt, key, blend, flags);
}

inline void NoAnimatePause(DWORD) {}

class FolderWndTest : public ::testing::Test {
protected:
    static const int kPanelX = 300, kPanelY = 200, kPanelW = 678, kPanelH = 440;

    FolderWndTest() : m_use(&m_fake) {}

    static std::wstring DefaultSkinPath() {
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring folder(path);
        folder.resize(folder.find_last_of(L'\\') + 1);
        return folder + L"..\\..\\skins\\ZQ_DefaultSkin";
    }

    void SetUp() override {
        // A window shown under the cursor answers it: the cursor goes away.
        SetCursorPos(2, 2);
        RegisterAppBoxClasses();
        ASSERT_EQ(S_OK, GetResourcePackage(L"")->Open(DefaultSkinPath().c_str()));
        m_options = TempFolder(L"folder-options");
        SetOptionsFolderOverride(m_options);
        GetAppLogicServices().messageBox = &AnswerBox;
        AskedBoxes().clear();
        BoxAnswers().clear();
        SetAnimateSleepFn(&NoAnimatePause);
        SetUpdateLayeredWindowFn(&RecordLayeredUpdate);
        LayeredUpdates().clear();

        m_panel = new CXWindow();
        m_panel->AddRef();
        m_panelRoot = new CXFrame;
        m_panel->SetRootFrame(m_panelRoot);
        RECT rc = {kPanelX, kPanelY, kPanelX + kPanelW, kPanelY + kPanelH};
        m_panelHwnd = m_panel->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(nullptr, m_panelHwnd);
        ShowWindow(m_panelHwnd, SW_SHOWNOACTIVATE);
        PumpPending();
    }

    void TearDown() override {
        m_standInPanel.reset();
        // The manager's reference is the window's last: it goes with it.
        GetWndMgr()->UnregisterWnd(L"ZQFloderWnd");
        m_folder = nullptr;
        if (m_page) {
            m_page->Release();
            m_page = nullptr;
        }
        if (IsWindow(m_panelHwnd)) DestroyWindow(m_panelHwnd);
        m_panel->Release();
        PumpPending();
        SetAnimateSleepFn(nullptr);
        SetUpdateLayeredWindowFn(nullptr);
        GetAppLogicServices().messageBox = DefaultAppLogicServices().messageBox;
        SetOptionsFolderOverride(std::wstring());
        RemoveFolder(m_options);
    }

    // The folder window through the factory, owned by the panel.
    CFolderWnd* Folder() {
        if (!m_folder) {
            IInnerWnd* wnd =
                GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQFloderWnd", m_panelHwnd);
            m_folder = dynamic_cast<CFolderWnd*>(wnd);
        }
        return m_folder;
    }
    HWND FolderHwnd() { return Folder() ? Folder()->m_hWnd : nullptr; }

    // The app page on the panel at (70, 80), as the panel's first tab holds
    // it, filled from the manager; the panel is registered under its name.
    void ShowAppPage() {
        m_standInPanel.reset(new StandInWnd(L"ZQOrvaneWnd", m_panelHwnd));
        m_page = new CPageApp;
        m_page->AddRef();
        m_page->SetRect(70, 80, 606, 426);
        m_page->SetParent(m_panelRoot);
        ASSERT_NE(nullptr, m_fake.Handler());
        m_fake.Handler()->OnDataLoaded();
        m_panelRoot->Layout();
        PumpPending();
    }
    CXNBBox* Grid() const { return m_page ? m_page->GetGrid() : nullptr; }
    CXNBItem* PageTile(DWORD id) const {
        return Grid() ? Grid()->FindItemByData(static_cast<int>(id)) : nullptr;
    }

    // A folder of `count` programs, ids folderId + 1 ...
    void AddFolder(DWORD folderId, int count, const std::wstring& name = L"Tools") {
        m_fake.AddFolderItem(folderId, name);
        for (int i = 1; i <= count; ++i)
            m_fake.AddProgram(folderId + DWORD(i), L"Child" + std::to_wstring(i), folderId);
    }

    // What the page logic fires to open a folder.
    void Open(DWORD folderId, int editMode = 0, POINT origin = {400, 300}) {
        ASSERT_NE(nullptr, Folder());
        FireGeneralNotify(L"OnSetPoint", static_cast<int>(reinterpret_cast<INT_PTR>(&origin)));
        FireGeneralNotify(L"OnShowFolder", static_cast<int>(folderId));
        FireGeneralNotify(L"OnSetEdit", static_cast<int>(reinterpret_cast<INT_PTR>(&editMode)));
        PumpPending();
    }

    CXNBItem* Tile(DWORD id) { return Folder()->FindTileById(id); }
    std::vector<int> TileIds() {
        std::vector<int> ids;
        CXNBPage* page = Folder()->GetPage();
        for (int i = 0; i < page->GetFrameCount(); ++i) ids.push_back(page->GetFrame(i)->GetData());
        return ids;
    }
    // A point of a frame on the screen, relative to its top left.
    static POINT On(CXFrame* frame, int dx, int dy) {
        const RECT r = frame->GetScreenRect();
        return POINT{r.left + dx, r.top + dy};
    }
    static POINT Centre(CXFrame* frame) {
        const RECT r = frame->GetScreenRect();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Puts the cursor at a screen point and sends the mouse message to the
    // window there, the way the system would (or to the capture window).
    static void MouseTo(HWND hwnd, UINT msg, POINT screen, WPARAM keys = 0) {
        SetCursorPos(screen.x, screen.y);
        POINT client = screen;
        ScreenToClient(hwnd, &client);
        SendMessageW(hwnd, msg, keys, MAKELPARAM(client.x, client.y));
    }
    void Click(POINT screen) {
        MouseTo(FolderHwnd(), WM_MOUSEMOVE, screen);
        MouseTo(FolderHwnd(), WM_LBUTTONDOWN, screen, MK_LBUTTON);
        MouseTo(FolderHwnd(), WM_LBUTTONUP, screen);
        PumpPending();
    }

    // The updates of the folder window's animation pop-up.
    std::vector<LayeredUpdate> PopUpUpdates() {
        CAnimateWnd* popup = GetAnimateWndRegistry().GetAnimateWnd(FolderHwnd());
        std::vector<LayeredUpdate> out;
        for (const LayeredUpdate& u : LayeredUpdates())
            if (popup && u.hwnd == popup->m_hWnd) out.push_back(u);
        return out;
    }

    FakeAppManager m_fake;
    UseFakeAppManager m_use;
    std::wstring m_options;
    CXWindow* m_panel = nullptr;
    CXFrame* m_panelRoot = nullptr;
    HWND m_panelHwnd = nullptr;
    CFolderWnd* m_folder = nullptr;  // the window manager's
    CPageApp* m_page = nullptr;
    std::unique_ptr<StandInWnd> m_standInPanel;
};
