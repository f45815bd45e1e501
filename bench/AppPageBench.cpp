// The app page with 15, 60 and 150 programs with icons: RebuildPage (tiles
// made, each icon converted by GDI+ to an alpha bitmap) and one layered
// repaint of a panel-sized window holding the page, beside drawing the same
// icons with DrawIconEx into a DIB of the page's size in the same run.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Bench.h"
#include "box/XNBBox.h"
#include "contracts/AppManager.h"
#include "logic/AlphaIcon.h"
#include "logic/LogicServices.h"
#include "page/PageApp.h"
#include "paint/Dib.h"
#include "resource/ResourcePackage.h"
#include "tile/TileTimers.h"
#include "window/LayerdWindow.h"

namespace {

// Measures how long the app page takes to fill itself and to be painted, for three numbers of
// programs. BenchManager supplies the programs and owns their icons; the page's logic reaches it
// through the appManager service, which BenchSource answers from CurrentManager. Each round makes
// a manager, a panel and a page, takes its timings, and takes the page down before the manager and
// its icons go. The system's own icon drawing and the bare icon conversions run over the same
// icons, so the page's cost can be set against them.
const int kPageW = 464, kPageH = 350;
const int kPanelW = 700, kPanelH = 480;

void PumpAll() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

UINT_PTR WINAPI NoTimer(HWND, UINT_PTR id, UINT, TIMERPROC) {
    return id;
}
BOOL WINAPI NoKill(HWND, UINT_PTR) {
    return TRUE;
}
// Answers at once without showing anything, so no message box can stop the run and wait for a
// user.
int NoBox(const wchar_t*, int, const wchar_t*, const wchar_t*, const wchar_t*, HWND) {
    return 2;
}

// A 48 x 48 icon with per-pixel alpha (a round program icon on a clear
// ground), as a program's icon comes from its file.
HICON MakeProgramIcon(int seed) {
    BITMAPV5HEADER h = {};
    h.bV5Size = sizeof h;
    h.bV5Width = 48;
    // A negative height makes the rows run from the top down, so px[y * 48 + x] below is the pixel
    // in row y counted from the top.
    h.bV5Height = -48;
    h.bV5Planes = 1;
    h.bV5BitCount = 32;
    h.bV5Compression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS,
                                     &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    DWORD* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const int dx = x - 24, dy = y - 24;
            // A disc of radius 22 around (24, 24), edge excluded: (24, 3) gives 441 < 484 and is
            // filled, (24, 2) gives 484 and stays clear.
            const bool inside = dx * dx + dy * dy < 22 * 22;
            // For seed 5 at x = 10, y = 10, red is 265 % 256 = 9, and green and blue are 50.
            px[y * 48 + x] = inside ? 0xFF000000u | DWORD((seed * 53) % 256) << 16 |
                                          DWORD((x * 5) % 256) << 8 | DWORD((y * 5) % 256)
                                    : 0;
        }
    HBITMAP mask = CreateBitmap(48, 48, 1, 1, nullptr);
    ICONINFO info = {TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so the icon does not need them any longer.
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}

// Just enough of an app manager: n programs, each with its own icon.
class BenchItem final : public IAppItem {
public:
    BenchItem(DWORD id, HICON icon)
        : m_id(id), m_icon(icon), m_name(L"Program " + std::to_wstring(id)) {}
    int QueryInterface(GUID, void**) override { return 0; }
    // The counts are constant because the manager's vector owns the items; no Release ever deletes
    // one.
    long AddRef() override { return 1; }
    long Release() override { return 1; }
    long ForceRelease() override { return 0; }
    long GetRefCount() override { return 1; }
    OVC_INTERFACE_RUNTIME_CLASS* GetRuntimeClass() override { return nullptr; }
    void* DeletingDestructor(unsigned int) override { return nullptr; }
    DWORD GetId() override { return m_id; }
    const wchar_t* GetName() override { return m_name.c_str(); }
    int Reserved9() override { return 0; }
    HANDLE GetIcon(BOOL* isBitmap, int) override {
        // FALSE marks the handle as an icon and not a bitmap. It remains the manager's, which
        // destroys it in its destructor.
        if (isBitmap) *isBitmap = FALSE;
        return m_icon;
    }
    int GetKind() override { return 1; }
    int Reserved12() override { return 0; }
    BOOL SetName(const wchar_t*) override { return FALSE; }
    int Reserved14() override { return 0; }
    const wchar_t* GetPath() override { return L""; }
    const wchar_t* GetArguments() override { return L""; }
    int Reserved17() override { return 0; }
    BOOL Run() override { return FALSE; }
    BOOL DoAction() override { return FALSE; }

private:
    DWORD m_id;
    HICON m_icon;
    std::wstring m_name;
};

class BenchManager final : public IAppManager {
public:
    explicit BenchManager(int count) {
        for (int i = 0; i < count; ++i) {
            m_icons.push_back(MakeProgramIcon(i));
            // Ids start at 1 and follow the icons' order. The vector may move its items while it
            // grows, which is harmless here, as GetItem can hand out no pointer before the
            // constructor is done.
            m_items.emplace_back(DWORD(i + 1), m_icons.back());
        }
    }
    ~BenchManager() {
        // Each item holds only a copy of its icon's handle, so nothing may draw from an item after
        // this.
        for (HICON icon : m_icons) DestroyIcon(icon);
    }
    const std::vector<HICON>& Icons() const { return m_icons; }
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
    // Writes at most count ids and returns how many it wrote: a buffer for 20 gets 1 to 15 when
    // there are 15 programs.
    int GetIds(DWORD* buffer, int count) override {
        int n = 0;
        for (; n < count && n < int(m_items.size()); ++n) buffer[n] = DWORD(n + 1);
        return n;
    }
    int Reserved14() override { return 0; }
    BOOL GetItem(DWORD id, IAppItem** out) override {
        // Id 0 and ids past the end are refused; id 15 of 15 gives m_items[14]. The pointer handed
        // out is borrowed and lasts as long as the manager.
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
    std::vector<HICON> m_icons;
    std::vector<BenchItem> m_items;
};

// Returns a reference so that the case can set the pointer for each round; BenchSource is a plain
// function and can carry no manager of its own.
BenchManager*& CurrentManager() {
    static BenchManager* manager = nullptr;
    return manager;
}
IAppManager* BenchSource() {
    return CurrentManager();
}

}  // namespace

QL_BENCH(apppage_rebuild_and_repaint) {
    SetTileTimerFns(&NoTimer, &NoKill);
    // A copy of the services as they were, put back at the end because the table is shared by the
    // whole program.
    AppLogicServices saved = GetAppLogicServices();
    GetAppLogicServices().appManager = &BenchSource;
    GetAppLogicServices().messageBox = &NoBox;
    // The program's own skin, so the tiles draw their badges, bars and
    // default images as the panel shows them.
    GetResourcePackage(L"")->Open(
        (std::wstring(L"Z:") + QL_BENCH_STAGE_DIR + L"\\Skin\\ZQ_DefaultSkin").c_str());
    // At 15 tiles to a page these are one, four and ten full pages.
    for (int count : {15, 60, 150}) {
        BenchManager manager(count);
        CurrentManager() = &manager;
        auto* panel = new CLayerdWindow();
        panel->AddRef();
        CXFrame* root = new CXFrame;
        panel->SetRootFrame(root);
        RECT rc = {100, 100, 100 + kPanelW, 100 + kPanelH};
        if (!panel->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW)) {
            report.figures.emplace_back("no window could be created (no display?)", -1);
            panel->Release();
            break;
        }
        ShowWindow(panel->m_hWnd, SW_SHOWNOACTIVATE);
        auto* page = new CPageApp;
        page->AddRef();
        page->SetRect(20, 90, 20 + kPageW, 90 + kPageH);
        page->SetParent(root);
        CLogicAppEx& logic = page->GetLogic();

        // The layout is part of the figure, and each of the five runs fills the page anew.
        const double rebuild = BenchBestMs(5, [&] {
            logic.RebuildPage();
            root->Layout();
        });
        const double repaint = BenchBestMs(10, [&] { panel->UpdateLayered(); });
        // The same icons drawn by the system into a page-sized DIB.
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        HBITMAP dib = Create32BitDIB(kPageW, kPageH);
        HGDIOBJ old = SelectObject(mem, dib);
        const double drawIcons = BenchBestMs(10, [&] {
            int i = 0;
            for (HICON icon : manager.Icons()) {
                // Icons past the fifteenth start again at the first cell, so all of them land in
                // the DIB. Icon 22 goes to cell 7, column 2 of row 1, and is drawn at x = 208, y =
                // 129.
                const int cell = i++ % 15;
                DrawIconEx(mem, 5 + 92 * (cell % 5) + 19, 15 + 106 * (cell / 5) + 8, icon, 48, 48,
                           0, nullptr, DI_NORMAL);
            }
            // GDI may batch its calls; without the flush the clock could stop before the icons are
            // drawn.
            GdiFlush();
        });
        SelectObject(mem, old);
        DeleteObject(dib);
        DeleteDC(mem);

        // The GDI+ conversions alone, as the rebuild makes them.
        const double convert = BenchBestMs(5, [&] {
            // The caller owns the converted bitmap, and deleting it at once keeps 150 icons over
            // five runs from piling up handles.
            for (HICON icon : manager.Icons()) DeleteObject(CreateAlphaBitmapFromIcon(icon));
        });

        const std::string n = std::to_string(count) + " programs";
        report.Time("RebuildPage with " + n + " (best of 5)", rebuild);
        report.Time("the icons' GDI+ conversions alone, " + n + " (best of 5)", convert);
        report.Time("one layered repaint of the panel with " + n + " (best of 10)", repaint);
        report.Time("DrawIconEx of the " + n + "' icons into a 464x350 DIB (best of 10)",
                    drawIcons);
        report.Ratio("RebuildPage / DrawIconEx, " + n, drawIcons > 0 ? rebuild / drawIcons : 0);
        report.Ratio("repaint / DrawIconEx, " + n, drawIcons > 0 ? repaint / drawIcons : 0);

        // The tiles go first, then the window, then the page and the panel. Messages still waiting
        // are dispatched while the manager is alive, and only then is its pointer cleared.
        page->GetGrid()->RemoveAllItems();
        DestroyWindow(panel->m_hWnd);
        page->Release();
        panel->Release();
        PumpAll();
        CurrentManager() = nullptr;
    }
    GetAppLogicServices() = saved;
    SetTileTimerFns(nullptr, nullptr);
}
