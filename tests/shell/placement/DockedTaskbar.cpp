/*
 * Builds and clears the surroundings for placement tests: windows of this process, a separate
 * taskbar process and registry entries for docked buttons. SetUp prepares the scopes and the
 * button; a test then calls StartTaskbar with its own switches before it uses tray(), TrayRect()
 * or Band(). TearDown works backwards: windows, taskbar, then the scopes.
 */
#include "DockedTaskbar.h"

#include <algorithm>

#include "placement/StartButtonDock.h"

void DockedTaskbar::SetUp() {
    // A failed check leaves SetUp before the scopes exist. GoogleTest then skips the test body but
    // still runs TearDown, which copes with the null pointers.
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280) << "the cases are for a 1280 x 1024 screen";
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024) << "the cases are for a 1280 x 1024 screen";
    dock_.reset(new DockKeyScope());
    smallIcons_.reset(new SmallIconsScope());
    button_ = MakeWindow(L"QLPlacementTestButton", RECT{0, 0, 44, 36});
    ShowWindow(button_, SW_HIDE);
}

void DockedTaskbar::StartTaskbar(const wchar_t* switches) {
    bar_.reset(new FakeTaskbarProcess(PlacementTaskbarExe()));
    ASSERT_TRUE(bar_->Start(switches));
}

void DockedTaskbar::TearDown() {
    // A test may have destroyed some of these itself, hence the IsWindow check.
    for (HWND w : windows_)
        if (IsWindow(w)) DestroyWindow(w);
    windows_.clear();
    if (bar_) {
        EXPECT_EQ(bar_->Close(), 0);
    }
    bar_.reset();
    smallIcons_.reset();
    dock_.reset();
}

HWND DockedTaskbar::MakeWindow(const std::wstring& cls, const RECT& r, bool topmost) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = cls.c_str();
    // Registering a class name again fails, which does no harm: the first registration stays for
    // the life of the process and CreateWindowExW uses it.
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | (topmost ? WS_EX_TOPMOST : 0),
                             cls.c_str(), L"", WS_POPUP, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(w, SW_SHOWNA);
    windows_.push_back(w);
    return w;
}

void DockedTaskbar::WriteEntry(int index, const std::wstring& cls, DWORD handler) {
    const std::wstring path = std::wstring(kStartButtonDockKey) + L"\\" + std::to_wstring(index);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"ButtonHandler", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&handler),
                   sizeof(handler));
    // REG_SZ sizes are in bytes and include the terminator: a five-letter class name gives (5 + 1)
    // * 2 = 12.
    RegSetValueExW(key, L"ButtonClassName", 0, REG_SZ, reinterpret_cast<const BYTE*>(cls.c_str()),
                   static_cast<DWORD>((cls.size() + 1) * sizeof(wchar_t)));
    const wchar_t company[] = L"Elsewhere Ltd";
    RegSetValueExW(key, L"Company", 0, REG_SZ, reinterpret_cast<const BYTE*>(company),
                   sizeof(company));
    RegCloseKey(key);
}

DockValues DockedTaskbar::ReadEntry(int index, REGSAM view) {
    DockValues v;
    const std::wstring path = std::wstring(kStartButtonDockKey) + L"\\" + std::to_wstring(index);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return v;
    v.exists = true;
    DWORD size = sizeof(v.handler);
    RegQueryValueExW(key, L"ButtonHandler", nullptr, &v.handlerType,
                     reinterpret_cast<BYTE*>(&v.handler), &size);
    wchar_t text[300] = L"";
    DWORD type = 0;
    // Offering 598 of the 600 bytes keeps the last character zero, so text is terminated even if
    // the stored string is not.
    v.clsSize = sizeof(text) - sizeof(wchar_t);
    if (RegQueryValueExW(key, L"ButtonClassName", nullptr, &type, reinterpret_cast<BYTE*>(text),
                         &v.clsSize) == ERROR_SUCCESS)
        v.cls = text;
    wchar_t company[300] = L"";
    v.companySize = sizeof(company) - sizeof(wchar_t);
    if (RegQueryValueExW(key, L"Company", nullptr, &type, reinterpret_cast<BYTE*>(company),
                         &v.companySize) == ERROR_SUCCESS)
        v.company = company;
    RegCloseKey(key);
    return v;
}

std::vector<int> DockedTaskbar::EntryIndexes() {
    std::vector<int> out;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kStartButtonDockKey, 0, KEY_READ | KEY_WOW64_32KEY,
                      &key) != ERROR_SUCCESS)
        return out;
    wchar_t name[64];
    for (DWORD i = 0;; ++i) {
        // The call overwrites length with the name's length, so it is set anew each round.
        DWORD length = 64;
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        out.push_back(_wtoi(name));
    }
    RegCloseKey(key);
    // Enumeration order need not be numeric; 10 may come before 2.
    std::sort(out.begin(), out.end());
    return out;
}

RECT DockedTaskbar::TrayRect() const {
    RECT r = {};
    GetWindowRect(tray(), &r);
    return r;
}

HWND DockedTaskbar::Band() const {
    // Needs a started taskbar: with a null parent FindWindowExW searches the top-level windows
    // instead.
    return FindWindowExW(tray(), nullptr, L"ReBarWindow32", nullptr);
}
