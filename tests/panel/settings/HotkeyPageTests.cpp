// The hotkey page over the hotkey manager, built inside a plain window of
// the test: its fields show the manager's hotkeys with the page's font and
// rules and without an input method, its labels take the version's
// margins, the web-tab row shows only beside a new enough core library, and
// "Save" changes only what the manager accepts. Hotkeys are global to the
// display: these cases run one at a time.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <imm.h>

#include <map>
#include <string>
#include <vector>

#include "AppPathsScope.h"  // BuildPath
#include "OSVersion.h"
#include "Options.h"
#include "OptionsScope.h"
#include "Paths.h"
#include "PanelFixture.h"
#include "SettingsTestSupport.h"
#include "TestFolder.h"
#include "builder/ClassRegistry.h"
#include "childwnd/XLayerHotkey.h"
#include "hotkey/HotkeyMgr.h"
#include "layout/XDockPanel.h"
#include "notify/GeneralNotify.h"
#include "resource/ResourcePackage.h"
#include "settings/PageHotkey.h"
#include "settings/SettingClasses.h"
#include "settings/SettingWnd.h"
#include "singletons/SkinPaths.h"

using namespace paneltest;
using namespace settingtest;

namespace {

// A settings page of a tab inside a window of the test's own.
class HostedPage {
public:
    explicit HostedPage(int data) {
        // Away from the window: a frame under the mouse is held by the
        // window's hover tracking.
        SetCursorPos(1270, 1010);
        m_window = new CXWindow;
        m_window->AddRef();
        CXDockPanel* root = new CXDockPanel;
        m_window->SetRootFrame(root);
        const RECT rc = {200, 200, 660, 520};
        m_window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ShowWindow(m_window->m_hWnd, SW_SHOWNOACTIVATE);
        page = CreateSettingPage(data);
        if (page) {
            page->SetParent(root);
            page->SetDockType(4);
        }
        Pump();
    }
    ~HostedPage() { Close(); }
    void Close() {
        if (page) page->Release();
        page = nullptr;
        if (m_window) {
            DestroyWindow(m_window->m_hWnd);
            m_window->Release();
        }
        m_window = nullptr;
        Pump();
    }
    CPageHotkey* Hotkeys() const { return dynamic_cast<CPageHotkey*>(page); }
    CXFrame* Find(const wchar_t* name) const {
        CXFrame* frame = nullptr;
        if (page) page->FindFrameByName(name, &frame);
        if (frame) frame->Release();
        return frame;
    }
    CXFrame* page = nullptr;

private:
    CXWindow* m_window = nullptr;
};

// True when some window holds the hotkey: another window of this process
// cannot register it then.
bool IsTaken(UINT modifiers, UINT vk) {
    if (!RegisterHotKey(nullptr, 0xBEE, modifiers, vk)) return true;
    UnregisterHotKey(nullptr, 0xBEE);
    return false;
}

struct Gate {
    static BOOL No() { return FALSE; }
    static bool Panel() { return true; }
};

// The manager over the case's own options file, its press gate open and
// never building a panel; the default skin as the default package.
class HotkeyPage : public ::testing::Test {
protected:
    void SetUp() override {
        mgr().UnregisterAll();
        for (int id = 0; id < kHotkeyCount; ++id) mgr().ChangeHotkey(id, 0);
        mgr().SetPressGate({&Gate::No, &Gate::No, &Gate::Panel});
        GetResourcePackage(L"")->Open(GetDefaultSkinPath().c_str());
    }
    void TearDown() override {
        mgr().UnregisterAll();
        mgr().SetPressGate(CHotkeyMgr::DefaultPressGate());
    }
    static CHotkeyMgr& mgr() { return CHotkeyMgr::GetInstance(); }
    // Stores and registers the three hotkeys as the taskbar button does.
    void Register(DWORD showPanel, DWORD screenShot, DWORD showUrl) {
        const DWORD values[] = {showPanel, screenShot, showUrl};
        for (int id = 0; id < kHotkeyCount; ++id) {
            SetHotkeyModifier(id, static_cast<int>(values[id] >> 16));
            SetHotkeyVirtualKey(id, static_cast<int>(values[id] & 0xFFFF));
        }
        mgr().RegisterShowPanelHotkey();
        mgr().RegisterShowUrlHotkey();
        mgr().RegisterScreenShotHotkey();
    }
    static WORD Word(DWORD packed) {
        return MAKEWORD(static_cast<BYTE>(packed & 0xFF), static_cast<BYTE>(packed >> 16));
    }
    static void Type(CXLayerHotkey* field, DWORD packed) {
        SendMessageW(field->GetHotkeyHwnd(), HKM_SETHOTKEY, Word(packed), 0);
    }

    OptionsScope m_options;
};

const DWORD kCtrlShiftQ = PackHotkey(HOTKEYF_CONTROL | HOTKEYF_SHIFT, 'Q');
const DWORD kAltShiftS = PackHotkey(HOTKEYF_ALT | HOTKEYF_SHIFT, 'S');
const DWORD kCtrlAltU = PackHotkey(HOTKEYF_CONTROL | HOTKEYF_ALT, 'U');

}  // namespace

TEST(HotkeyLabels, TopMarginByWindowsVersion) {
    const int rows[][2] = {{kOSWin2000, 10}, {kOSWinXP, 10}, {kOSWin2003, 10},
                           {kOSVista, 5},    {kOSWin7, 5},   {kOSWin81, 5}};
    for (const auto& row : rows) EXPECT_EQ(row[1], HotkeyLabelTopMargin(row[0])) << row[0];
}

// The fields show the manager's three hotkeys with the page's font, take
// Shift+Ctrl+Alt for a key pressed alone and have no input method; the
// labels get the margins of the running version.
TEST_F(HotkeyPage, FieldsShowTheManagersHotkeys) {
    Register(kCtrlShiftQ, kAltShiftS, kCtrlAltU);
    // The system gives a new window an input context: switching it off is
    // what the page has to do.
    {
        CXWindow* plain = new CXWindow;
        plain->AddRef();
        const RECT rc = {0, 0, 10, 10};
        HWND hwnd = plain->Create(nullptr, &rc, L"", WS_POPUP, 0);
        HIMC context = ImmGetContext(hwnd);
        EXPECT_NE(nullptr, context) << "a window has an input context to begin with";
        if (context) ImmReleaseContext(hwnd, context);
        plain->Release();
    }

    HostedPage host(CSettingWnd::kHotkeyPage);
    CPageHotkey* page = host.Hotkeys();
    ASSERT_NE(nullptr, page);
    const DWORD expected[] = {kCtrlShiftQ, kAltShiftS, kCtrlAltU};
    for (int id = 0; id < kHotkeyCount; ++id) {
        SCOPED_TRACE(id);
        CXLayerHotkey* field = page->GetField(id);
        ASSERT_NE(nullptr, field);
        HWND hwnd = field->GetHotkeyHwnd();
        ASSERT_NE(nullptr, hwnd);
        EXPECT_EQ(Word(expected[id]), field->GetHotkey());
        EXPECT_EQ(reinterpret_cast<LRESULT>(page->GetFont()), SendMessageW(hwnd, WM_GETFONT, 0, 0));
        EXPECT_EQ(nullptr, ImmGetContext(hwnd)) << "the control itself has no input method";
    }
    // A key pressed alone gets all three modifiers.
    HWND panelField = page->GetField(kHotkeyShowZQ)->GetHotkeyHwnd();
    SendMessageW(panelField, WM_KEYDOWN, 'K', 0);
    EXPECT_EQ(MAKEWORD('K', HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT),
              static_cast<WORD>(SendMessageW(panelField, HKM_GETHOTKEY, 0, 0)));

    DetectOSVersion();
    const RECT margin = {kHotkeyLabelLeftMargin, HotkeyLabelTopMargin(GetOSVersionCode()), 0, 0};
    for (const wchar_t* name : {L"TextShowORV", L"TextShowUrl", L"TextScrShot"}) {
        CXFrame* label = host.Find(name);
        ASSERT_NE(nullptr, label);
        const RECT m = label->GetMargin();
        EXPECT_TRUE(EqualRect(&margin, &m))
            << m.left << "," << m.top << "," << m.right << "," << m.bottom;
    }
}

namespace {

// The page beside a security product whose folder holds the given module
// as its core library (none: no file), through a redirected machine key.
// Whether the web-tab row shows.
bool UrlPanelShownBeside(const wchar_t* module) {
    TestFolder product(L"product");
    const std::wstring orv = product.File(L"Corvell\\ORV");
    EXPECT_TRUE(CreateFolderTree(orv));
    if (module) {
        EXPECT_TRUE(CopyFileW((TestExeDir() + L"\\" + module + L".dll").c_str(),
                              (orv + L"\\ORVCore.dll").c_str(), FALSE));
    }
    MachineKeyScope machine;
    EXPECT_TRUE(machine.ok());
    EXPECT_TRUE(machine.SetSecurityProductDir(product.Path()));
    EXPECT_EQ(orv + L"\\ORVCore.dll", GetCorvellFilePath(L"ORV\\ORVCore.dll"));
    HostedPage host(CSettingWnd::kHotkeyPage);
    CPageHotkey* page = host.Hotkeys();
    EXPECT_NE(nullptr, page);
    CXFrame* row = page ? page->GetUrlPanel() : nullptr;
    EXPECT_NE(nullptr, row);
    return row && row->IsOwnVisible();
}

}  // namespace

// One case per module: the version read is kept per path and process.
TEST_F(HotkeyPage, UrlRowShownBesideCoreLibrary2_0_0_1030) {
    EXPECT_TRUE(UrlPanelShownBeside(L"ql_ver_2_0_0_1030"));
}

TEST_F(HotkeyPage, UrlRowHiddenBesideCoreLibrary2_0_0_1029) {
    EXPECT_FALSE(UrlPanelShownBeside(L"ql_ver_2_0_0_1029"));
}

TEST_F(HotkeyPage, UrlRowHiddenWithoutCoreLibrary) {
    EXPECT_FALSE(UrlPanelShownBeside(nullptr));
}

namespace {

// Another program holding a hotkey for the life of the object.
class HeldElsewhere {
public:
    HeldElsewhere(UINT modifiers, UINT vk) {
        const std::wstring ready = UniqueName(L"hkready"), done = UniqueName(L"hkdone");
        m_ready = CreateEventW(nullptr, TRUE, FALSE, ready.c_str());
        m_done = CreateEventW(nullptr, TRUE, FALSE, done.c_str());
        std::wstring cmd = L"\"" + BuildPath(QL_HOTKEYHOLDER_EXE) + L"\" " +
                           std::to_wstring(modifiers) + L" " + std::to_wstring(vk) + L" " + ready +
                           L" " + done;
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        if (CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                           &m_process)) {
            HANDLE waits[] = {m_ready, m_process.hProcess};
            m_holds = WaitForMultipleObjects(2, waits, FALSE, 30000) == WAIT_OBJECT_0;
        }
    }
    ~HeldElsewhere() {
        SetEvent(m_done);
        if (m_process.hProcess) {
            WaitForSingleObject(m_process.hProcess, 10000);
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
        CloseHandle(m_ready);
        CloseHandle(m_done);
    }
    bool holds() const { return m_holds; }

private:
    HANDLE m_ready = nullptr, m_done = nullptr;
    PROCESS_INFORMATION m_process = {};
    bool m_holds = false;
};

void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = key;
        inputs.push_back(in);
    }
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT in = {};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = *--it;
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

struct Heard : IGeneralObserver {
    std::vector<std::wstring> names;
    int OnNotify(std::wstring name, int) override {
        names.push_back(name);
        return 0;
    }
};

}  // namespace

// "Save" asks the manager for each change and shows the hotkey in effect
// afterwards: unchanged values keep every registration, another id's value
// and a key another program holds are refused (the old hotkey stays and
// still fires), a free key is registered and written, and the web-tab
// field counts only while its row shows.
TEST_F(HotkeyPage, SaveChangesOnlyWhatTheManagerAccepts) {
    Register(kCtrlShiftQ, kAltShiftS, kCtrlAltU);
    HostedPage host(CSettingWnd::kHotkeyPage);
    CPageHotkey* page = host.Hotkeys();
    ASSERT_NE(nullptr, page);
    CXLayerHotkey* panelField = page->GetField(kHotkeyShowZQ);
    CXLayerHotkey* shotField = page->GetField(kHotkeyScreenShot);
    CXLayerHotkey* urlField = page->GetField(kHotkeyShowUrl);
    ASSERT_TRUE(panelField && shotField && urlField);
    ASSERT_FALSE(page->GetUrlPanel()->IsOwnVisible()) << "no security product here";
    const std::string ini = ReadFileBytes(m_options.IniPath());

    // Unchanged: everything stays registered and stored.
    page->OnPageCommand(L"save", 0);
    EXPECT_TRUE(IsTaken(MOD_CONTROL | MOD_SHIFT, 'Q'));
    EXPECT_TRUE(IsTaken(MOD_ALT | MOD_SHIFT, 'S'));
    EXPECT_TRUE(IsTaken(MOD_CONTROL | MOD_ALT, 'U'));
    EXPECT_EQ(ini, ReadFileBytes(m_options.IniPath()));

    // The panel's hotkey typed into the screenshot field: refused.
    Type(shotField, kCtrlShiftQ);
    page->OnPageCommand(L"Save", 0);
    EXPECT_EQ(kAltShiftS, mgr().GetHotkey(kHotkeyScreenShot));
    EXPECT_EQ(Word(kAltShiftS), shotField->GetHotkey()) << "the field shows the old one again";
    EXPECT_TRUE(IsTaken(MOD_ALT | MOD_SHIFT, 'S'));

    // A free key: registered, stored, the old one let go.
    const DWORD ctrlAltK = PackHotkey(HOTKEYF_CONTROL | HOTKEYF_ALT, 'K');
    Type(panelField, ctrlAltK);
    page->OnPageCommand(L"Save", 0);
    EXPECT_EQ(ctrlAltK, mgr().GetHotkey(kHotkeyShowZQ));
    EXPECT_EQ(Word(ctrlAltK), panelField->GetHotkey());
    EXPECT_TRUE(IsTaken(MOD_CONTROL | MOD_ALT, 'K'));
    EXPECT_FALSE(IsTaken(MOD_CONTROL | MOD_SHIFT, 'Q'));
    EXPECT_EQ(HOTKEYF_CONTROL | HOTKEYF_ALT, GetHotkeyModifier(kHotkeyShowZQ));
    EXPECT_EQ('K', GetHotkeyVirtualKey(kHotkeyShowZQ));

    // A key another program holds: refused, and the old hotkey still fires.
    {
        HeldElsewhere other(MOD_CONTROL | MOD_SHIFT, 'J');
        ASSERT_TRUE(other.holds());
        Type(shotField, PackHotkey(HOTKEYF_CONTROL | HOTKEYF_SHIFT, 'J'));
        page->OnPageCommand(L"Save", 0);
        EXPECT_EQ(kAltShiftS, mgr().GetHotkey(kHotkeyScreenShot));
        EXPECT_EQ(Word(kAltShiftS), shotField->GetHotkey());
        EXPECT_EQ(HOTKEYF_ALT | HOTKEYF_SHIFT, GetHotkeyModifier(kHotkeyScreenShot));
        EXPECT_EQ('S', GetHotkeyVirtualKey(kHotkeyScreenShot));
        Heard heard;
        AddGeneralObserver(L"OnSrcShot", &heard);
        PressKeys({VK_MENU, VK_SHIFT, 'S'});
        EXPECT_TRUE(PumpUntil([&] { return !heard.names.empty(); }, 5000))
            << "the old screenshot hotkey still fires";
        RemoveGeneralObserver(L"OnSrcShot", &heard);
    }

    // The web-tab field: not while its row is hidden, then once it shows.
    const DWORD ctrlAltV = PackHotkey(HOTKEYF_CONTROL | HOTKEYF_ALT, 'V');
    Type(urlField, ctrlAltV);
    page->OnPageCommand(L"Save", 0);
    EXPECT_EQ(kCtrlAltU, mgr().GetHotkey(kHotkeyShowUrl));
    EXPECT_EQ('U', GetHotkeyVirtualKey(kHotkeyShowUrl));
    page->GetUrlPanel()->SetVisible(TRUE);
    Type(urlField, ctrlAltV);
    page->OnPageCommand(L"Save", 0);
    EXPECT_EQ(ctrlAltV, mgr().GetHotkey(kHotkeyShowUrl));
    EXPECT_EQ('V', GetHotkeyVirtualKey(kHotkeyShowUrl));
    EXPECT_TRUE(IsTaken(MOD_CONTROL | MOD_ALT, 'V'));

    // Other commands change nothing.
    Type(panelField, kCtrlShiftQ);
    page->OnPageCommand(L"OnMainWndHide", 0);
    EXPECT_EQ(ctrlAltK, mgr().GetHotkey(kHotkeyShowZQ));
}

namespace {

// A hotkey field whose hotkey control is missing, as a field of a broken
// or foreign build would be.
class BareHotkey : public CXLayerHotkey {
public:
    BareHotkey() { m_hotkey = nullptr; }
};

}  // namespace

// A field without its control reads no hotkey: its hotkey is left alone
// (it would otherwise be changed to whatever the unread key was), the
// other field is saved.
TEST_F(HotkeyPage, AFieldWithoutItsControlIsSkipped) {
    RegisterElementClass("CTestBareHotkey", CreateElementOfClass<BareHotkey>);
    GetResourcePackage(L"")->Open(FixturePath(L"barefield").c_str());  // a folder
    Register(kCtrlShiftQ, kAltShiftS, 0);
    HostedPage host(CSettingWnd::kHotkeyPage);
    CPageHotkey* page = host.Hotkeys();
    ASSERT_NE(nullptr, page);
    ASSERT_NE(nullptr, page->GetField(kHotkeyShowZQ));
    ASSERT_EQ(nullptr, page->GetField(kHotkeyShowZQ)->GetHotkeyCtrl());
    const DWORD ctrlAltP = PackHotkey(HOTKEYF_CONTROL | HOTKEYF_ALT, 'P');
    Type(page->GetField(kHotkeyScreenShot), ctrlAltP);

    page->OnPageCommand(L"Save", 0);
    EXPECT_EQ(kCtrlShiftQ, mgr().GetHotkey(kHotkeyShowZQ));
    EXPECT_TRUE(IsTaken(MOD_CONTROL | MOD_SHIFT, 'Q'));
    EXPECT_EQ(HOTKEYF_CONTROL | HOTKEYF_SHIFT, GetHotkeyModifier(kHotkeyShowZQ));
    EXPECT_EQ('Q', GetHotkeyVirtualKey(kHotkeyShowZQ));
    EXPECT_EQ(ctrlAltP, mgr().GetHotkey(kHotkeyScreenShot));
}

namespace {

// Watches a field's control: whether the page's font still existed when
// the control's window went.
struct FontWatch {
    static std::map<HWND, WNDPROC>& Procs() {
        static std::map<HWND, WNDPROC> procs;
        return procs;
    }
    static HFONT font;
    static int destroyed, fontAlive;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        const WNDPROC old = Procs()[hwnd];
        if (msg == WM_DESTROY) {
            ++destroyed;
            if (GetObjectType(font) == OBJ_FONT) ++fontAlive;
        }
        return CallWindowProcW(old, hwnd, msg, wp, lp);
    }
};
HFONT FontWatch::font = nullptr;
int FontWatch::destroyed = 0;
int FontWatch::fontAlive = 0;

}  // namespace

// The page's font outlives the fields' windows and goes with the page, also
// when the page goes while its window stays (taken out of the tree and
// released).
TEST_F(HotkeyPage, TheFontGoesAfterTheFieldsWindows) {
    HostedPage host(CSettingWnd::kHotkeyPage);
    CPageHotkey* page = host.Hotkeys();
    ASSERT_NE(nullptr, page);
    FontWatch::font = page->GetFont();
    ASSERT_EQ(OBJ_FONT, static_cast<int>(GetObjectType(FontWatch::font)));
    std::vector<HWND> fields;
    for (int id = 0; id < kHotkeyCount; ++id) {
        HWND hwnd = page->GetField(id)->GetHotkeyHwnd();
        ASSERT_NE(nullptr, hwnd);
        fields.push_back(hwnd);
        FontWatch::Procs()[hwnd] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FontWatch::Proc)));
    }
    page->GetParentFrame()->RemoveFrame(page);
    ASSERT_EQ(1u, page->GetRefCount()) << "the test's reference is the last";
    CXFrame* last = host.page;
    host.page = nullptr;
    last->Release();
    for (HWND hwnd : fields) EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(3, FontWatch::destroyed);
    EXPECT_EQ(3, FontWatch::fontAlive) << "each field's window went while the font was there";
    EXPECT_EQ(0u, GetObjectType(FontWatch::font)) << "the font went with the page";
}
