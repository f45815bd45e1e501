// The app page's item menu: from a tile's right click to the menu's first
// UpdateLayeredWindow (the item fetched, the path rules, the skin's eight
// rows with their icons), beside the menu bench's bare 12-row menu measured
// in the same run.
#include <string>
#include <vector>

#include "Bench.h"
#include "box/XNBBox.h"
#include "contracts/AppManager.h"
#include "logic/LogicServices.h"
#include "menu/MenuStore.h"
#include "menu/OpenMenus.h"
#include "menu/XNBMenu.h"
#include "page/PageApp.h"
#include "resource/ResourcePackage.h"
#include "singletons/Singletons.h"
#include "tile/TileTimers.h"
#include "tile/XNBItem.h"
#include "window/LayerdWindow.h"

namespace {

// Holds a valid time only while g_seenPaint is true. The flag is cleared before each run.
LARGE_INTEGER g_painted;
bool g_seenPaint = false;

// Notes the first paint of the open menu and asks it to close.
BOOL WINAPI TimedUpdate(HWND hWnd, HDC screen, POINT* dest, SIZE* size, HDC src, POINT* at,
                        COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    // The real call comes first, so the time noted below includes the update itself. The leading
    // :: names the Win32 function.
    const BOOL ok = ::UpdateLayeredWindow(hWnd, screen, dest, size, src, at, key, blend, flags);
    const std::vector<CXNBMenu*>& menus = GetOpenMenus();
    // Updates of other windows, such as the panel, pass through untimed. Only the last menu in the
    // open list counts, and only its first update in a run.
    if (!g_seenPaint && !menus.empty() && hWnd == menus.back()->m_hWnd) {
        QueryPerformanceCounter(&g_painted);
        g_seenPaint = true;
        // Posted rather than sent, so the menu finishes this paint before it handles the request
        // to close.
        PostMessageW(hWnd, CXNBMenu::kCloseMessage, 0, 0);
    }
    return ok;
}

// Timer callback for a run whose menu has not closed after three seconds. It closes the last open
// menu and does nothing if there is none.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) {
    if (!GetOpenMenus().empty()) GetOpenMenus().back()->CloseMenu();
}

// Stands in for SetTimer: it echoes the id as the result but starts nothing, so no tile timer
// fires during a measurement.
UINT_PTR WINAPI NoTimer(HWND, UINT_PTR id, UINT, TIMERPROC) {
    return id;
}
BOOL WINAPI NoKill(HWND, UINT_PTR) {
    return TRUE;
}

void PumpAll() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

// Programs with paths the rules show every row for.
class MenuBenchItem final : public IAppItem {
public:
    // Id 7, for example, becomes "Program 7" with the path C:\Program Files\Tools\tool7.exe.
    explicit MenuBenchItem(DWORD id)
        : m_id(id),
          m_name(L"Program " + std::to_wstring(id)),
          m_path(L"C:\\Program Files\\Tools\\tool" + std::to_wstring(id) + L".exe") {}
    int QueryInterface(GUID, void**) override { return 0; }
    // The counts are fixed because the items live inside the manager's vector. Releasing one must
    // not free it.
    long AddRef() override { return 1; }
    long Release() override { return 1; }
    long ForceRelease() override { return 0; }
    long GetRefCount() override { return 1; }
    OVC_INTERFACE_RUNTIME_CLASS* GetRuntimeClass() override { return nullptr; }
    void* DeletingDestructor(unsigned int) override { return nullptr; }
    DWORD GetId() override { return m_id; }
    const wchar_t* GetName() override { return m_name.c_str(); }
    int Reserved9() override { return 0; }
    // Reports no icon: a null handle, with the flag cleared when the caller passed one.
    HANDLE GetIcon(BOOL* isBitmap, int) override {
        if (isBitmap) *isBitmap = FALSE;
        return nullptr;
    }
    int GetKind() override { return 1; }
    int Reserved12() override { return 0; }
    BOOL SetName(const wchar_t*) override { return FALSE; }
    int Reserved14() override { return 0; }
    const wchar_t* GetPath() override { return m_path.c_str(); }
    const wchar_t* GetArguments() override { return L""; }
    int Reserved17() override { return 0; }
    BOOL Run() override { return FALSE; }
    BOOL DoAction() override { return FALSE; }

private:
    DWORD m_id;
    std::wstring m_name, m_path;
};

class MenuBenchManager final : public IAppManager {
public:
    MenuBenchManager() {
        // Ids run from 1 without gaps, so an item's index is its id less one. The vector grows
        // only here, which keeps the pointers given out by GetItem valid for the manager's
        // lifetime.
        for (DWORD id = 1; id <= 15; ++id) m_items.emplace_back(id);
    }
    int QueryInterface(GUID, void**) override { return 0; }
    long AddRef() override { return 1; }
    long Release() override { return 1; }
    long ForceRelease() override { return 0; }
    long GetRefCount() override { return 1; }
    OVC_INTERFACE_RUNTIME_CLASS* GetRuntimeClass() override { return nullptr; }
    void* DeletingDestructor(unsigned int) override { return nullptr; }
    BOOL RegisterHandler(IAppMgrEventHandler*) override { return TRUE; }
    int Reserved8() override { return 0; }
    int Reserved9() override { return 0; }
    BOOL Start() override { return TRUE; }
    int Reserved11() override { return 0; }
    int GetCount() override { return int(m_items.size()); }
    // Writes at most count ids and returns how many it wrote: room for 4 gives 1 to 4, room for 20
    // gives 15, and a count of zero gives none.
    int GetIds(DWORD* buffer, int count) override {
        int n = 0;
        for (; n < count && n < int(m_items.size()); ++n) buffer[n] = DWORD(n + 1);
        return n;
    }
    int Reserved14() override { return 0; }
    BOOL GetItem(DWORD id, IAppItem** out) override {
        // Id 7 yields m_items[6]. Ids 0 and 16 fail, and *out is then left untouched.
        if (!out || id == 0 || id > m_items.size()) return FALSE;
        *out = &m_items[id - 1];
        return TRUE;
    }
    BOOL AddPath(const wchar_t*, DWORD_PTR, DWORD_PTR) override { return FALSE; }
    BOOL AddFile(const wchar_t*, DWORD_PTR, DWORD_PTR, DWORD*, BOOL*, int*) override {
        return FALSE;
    }
    BOOL RemoveItem(DWORD) override { return FALSE; }
    BOOL MoveItem(DWORD, int) override { return FALSE; }
    BOOL Save() override { return TRUE; }
    BOOL GetAutoSort() override { return FALSE; }
    BOOL SetAutoSort(BOOL) override { return TRUE; }

private:
    std::vector<MenuBenchItem> m_items;
};

// Points to the manager on the bench's stack, for the plain function below that has no other way
// to reach it. Valid only while that bench runs.
MenuBenchManager* g_manager = nullptr;
IAppManager* MenuBenchSource() {
    return g_manager;
}

// The figure of another bench of this program, run now.
double FigureOf(const std::string& bench, const std::string& label) {
    // Runs the named bench in full with a report of its own, so its figures do not mix with the
    // caller's. The label must match exactly, including the " (ms)" ending. Returns -1 if the
    // bench or the label is not found.
    for (auto& entry : BenchRegistry()) {
        if (entry.first != bench) continue;
        BenchReport other;
        entry.second(other);
        for (auto& figure : other.figures)
            if (figure.first == label) return figure.second;
    }
    return -1;
}

}  // namespace

QL_BENCH(item_menu_from_right_click) {
    // Replaced before any tile exists, so that no tile starts a real timer.
    SetTileTimerFns(&NoTimer, &NoKill);
    AppLogicServices saved = GetAppLogicServices();
    MenuBenchManager manager;
    g_manager = &manager;
    GetAppLogicServices().appManager = &MenuBenchSource;
    GetResourcePackage(L"")->Open(
        (std::wstring(L"Z:") + QL_BENCH_STAGE_DIR + L"\\Skin\\ZQ_DefaultSkin").c_str());
    // The menus come from the skin, so its package has to be open by now.
    LoadSkinMenus(GetSkinMenuMap(), L"");

    auto* panel = new CLayerdWindow();
    panel->AddRef();
    CXFrame* root = new CXFrame;
    panel->SetRootFrame(root);
    RECT rc = {100, 100, 800, 580};
    if (!panel->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW)) {
        // A figure of -1 marks something that could not be measured.
        report.figures.emplace_back("no window could be created (no display?)", -1);
        panel->Release();
        GetAppLogicServices() = saved;
        SetTileTimerFns(nullptr, nullptr);
        return;
    }
    ShowWindow(panel->m_hWnd, SW_SHOWNOACTIVATE);
    auto* page = new CPageApp;
    page->AddRef();
    page->SetRect(20, 90, 484, 440);
    page->SetParent(root);
    // Fills the grid from the manager's items. Without it the search for tile 7 below would find
    // nothing.
    page->GetLogic().RebuildPage();
    root->Layout();
    panel->UpdateLayered();
    PumpAll();

    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    // The tile of the program with id 7. If it is null the loop never starts, and the bench ends
    // with the "never painted" figure.
    CXNBItem* tile = page->GetGrid()->FindItemByData(7);
    // Installed after the panel's first rendering, just before the timed runs.
    SetUpdateLayeredWindowFn(&TimedUpdate);
    double best = 1e300;
    int painted = 0;
    for (int run = 0; tile && run < 20; ++run) {
        g_seenPaint = false;
        // A new timer for each run, so every menu gets the full three seconds.
        const UINT_PTR timer = SetTimer(nullptr, 0, 3000, &GiveUp);
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        BOOL handled = FALSE;
        // The message is handed straight to the tile, so neither the mouse position nor the input
        // queue affects the time.
        tile->OnMessage(tile, WM_RBUTTONUP, 0, 0, &handled);
        KillTimer(nullptr, timer);
        // Clears what the closed menu left in the queue, so a late close request or paint cannot
        // reach the next run.
        PumpAll();
        // A run closed by the timer without a paint has no valid time. It counts neither for the
        // best nor for the number of runs reported.
        if (!g_seenPaint) continue;
        ++painted;
        // Ticks to milliseconds: 50,000 ticks at 10,000,000 per second are 5 ms.
        const double ms =
            double(g_painted.QuadPart - start.QuadPart) * 1000.0 / double(freq.QuadPart);
        if (ms < best) best = ms;
    }
    SetUpdateLayeredWindowFn(nullptr);

    // The page is emptied while the manager behind it is still installed. The window goes next,
    // then the references to page and panel.
    page->GetGrid()->RemoveAllItems();
    DestroyWindow(panel->m_hWnd);
    page->Release();
    panel->Release();
    PumpAll();
    // The original source returns before g_manager is cleared, so the services never point to a
    // function that would give null.
    GetAppLogicServices() = saved;
    g_manager = nullptr;
    SetTileTimerFns(nullptr, nullptr);

    // The starting value is still there, so no run was painted.
    if (best >= 1e300) {
        report.figures.emplace_back("the item menu was never painted", -1);
        return;
    }
    report.Time("right click on a tile to the item menu painted (8 rows, best of " +
                    std::to_string(painted) + ")",
                best);
    // Run only now because that bench installs an update hook of its own and clears it at the end.
    // Called earlier, it would have removed this one's.
    const double bare = FigureOf("menu_open_12_rows", "TrackPopup call to the menu painted (ms)");
    // Fails when the other bench gave no figure (-1), and both comparison lines are then left out.
    if (bare > 0) {
        report.Time("bare 12-row menu, TrackPopup call to painted (same run)", bare);
        report.Ratio("item menu / bare 12-row menu", best / bare);
    }
}
