// One-key acceleration end to end: the staged program in a copy of its
// folder beside the stand-in taskbar, in a Wine prefix and with an
// application-data folder of its own, so the process manager can list and
// end nothing but this test's helpers. Acted on from outside: the pointer
// through SendInput, the command line through a second start.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Processes.h"
#include "ProgramCopy.h"
#include "TestFolder.h"
#include "fixtures/ImageWriter.h"
#include "taskbar_process.h"

namespace {

const DWORD kSettleMs = 10000;

RECT RectOf(HWND hwnd) {
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    return rc;
}

// The visible top-level window of the class that the process owns.
HWND VisibleWindowOf(const wchar_t* className, DWORD pid) {
    for (HWND w = FindWindowExW(nullptr, nullptr, className, nullptr); w;
         w = FindWindowExW(nullptr, w, className, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && IsWindowVisible(w)) return w;
    }
    return nullptr;
}

bool Mouse(int x, int y, DWORD flags = 0, DWORD data = 0) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = (x * 65536 + w - 1) / w;
    in.mi.dy = (y * 65536 + h - 1) / h;
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    in.mi.mouseData = data;
    const bool sent = SendInput(1, &in, sizeof(in)) == 1;
    Sleep(60);  // the program takes the move before the next one comes
    return sent;
}

void Click(POINT at) {
    Mouse(at.x, at.y);
    Mouse(at.x, at.y, MOUSEEVENTF_LEFTDOWN);
    Mouse(at.x, at.y, MOUSEEVENTF_LEFTUP);
}

COLORREF ScreenPixel(POINT at) {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return c;
}

bool Near(COLORREF a, COLORREF b) {
    return abs(GetRValue(a) - GetRValue(b)) < 12 && abs(GetGValue(a) - GetGValue(b)) < 12 &&
           abs(GetBValue(a) - GetBValue(b)) < 12;
}

// Names (without ".exe") of the running processes whose image lies under
// the Windows folder: Wine's own.
std::vector<std::wstring> WindowsFolderProcesses() {
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    std::vector<std::wstring> names;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W e = {};
    e.dwSize = sizeof e;
    for (BOOL more = Process32FirstW(snap, &e); more; more = Process32NextW(snap, &e)) {
        HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, e.th32ProcessID);
        if (!p) continue;
        wchar_t path[MAX_PATH * 2] = L"";
        DWORD size = MAX_PATH * 2;
        if (QueryFullProcessImageNameW(p, 0, path, &size) &&
            _wcsnicmp(path, windows, wcslen(windows)) == 0) {
            std::wstring name = e.szExeFile;
            const size_t dot = name.rfind(L'.');
            names.push_back(dot == std::wstring::npos ? name : name.substr(0, dot));
        }
        CloseHandle(p);
    }
    CloseHandle(snap);
    return names;
}

void SaveScreenshot(const std::wstring& path) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    GdiFlush();
    std::vector<fixtures::Bgra> pixels(size_t(w) * h);
    const DWORD* p = static_cast<const DWORD*>(bits);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {BYTE(p[i]), BYTE(p[i] >> 8), BYTE(p[i] >> 16), 255};
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    ReleaseDC(nullptr, screen);
    const std::string png = fixtures::MakePng(w, h, pixels, false);
    CreateDirectoryW(path.substr(0, path.rfind(L'\\')).c_str(), nullptr);
    WriteTextFile(path, png);
}

class AcceE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_copy.Ready());
        // The component keeps its files under APPDATA of the program's
        // environment, which it inherits from this one.
        CreateDirectoryW(m_appData.Path().c_str(), nullptr);
        SetEnvironmentVariableW(L"APPDATA", m_appData.Path().c_str());
        ASSERT_TRUE(m_taskbar.Start(L""));
        ASSERT_TRUE(StartHelper(L"QlAcceAlpha", &m_alpha));
        ASSERT_TRUE(StartHelper(L"QlAcceBeta", &m_beta));
        ASSERT_TRUE(m_program.Start(m_copy.Exe(), L""));
        m_button = e2e::WaitForProcessWindow(L"ZQTaskBarBtn", m_program.Pid(), m_program.Handle());
        ASSERT_NE(nullptr, m_button);
    }
    void TearDown() override { Mouse(5, 5); }

    bool StartHelper(const std::wstring& name, e2e::Process* process) {
        const std::wstring exe = m_helpers.File(name + L".exe");
        return CopyFileW(QL_SLEEPER_EXE, exe.c_str(), FALSE) && process->Start(exe, L"");
    }
    // A second start whose command line the running program takes over.
    void HandOver(const wchar_t* args) {
        e2e::Process second;
        ASSERT_TRUE(second.Start(m_copy.Exe(), args));
        EXPECT_EQ(0u, second.WaitForExit());
    }
    std::string Log() const { return ReadFileBytes(m_appData.File(L"Quenlow\\DUZavu.log")); }
    // The names of the last list the component logged, in row order.
    std::vector<std::wstring> LastList() const {
        const std::string log = Log();
        const size_t at = log.rfind("list: ");
        std::vector<std::wstring> names;
        if (at == std::string::npos) return names;
        std::string line = log.substr(at + 6, log.find('\n', at) - at - 6);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = 0;
        while (start < line.size()) {
            size_t end = line.find(", ", start);
            if (end == std::string::npos) end = line.size();
            const std::string item = line.substr(start, end - start);
            const std::string name = item.substr(item.find(' ') + 1);
            names.push_back(std::wstring(name.begin(), name.end()));
            start = end + 2;
        }
        return names;
    }
    int RowOf(const std::wstring& name) const {
        const std::vector<std::wstring> list = LastList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == name) return static_cast<int>(i);
        return -1;
    }
    // Screen points of the pop-up's parts, by the skin's layout: the strip
    // 284 x 36 (bar at 8..100, button 60 x 24 six pixels from the right),
    // then a 22-pixel title and rows of 30 whose check box starts 10 pixels
    // in, inside a scroll frame 2 pixels from the left.
    POINT BarPoint() const { return {m_acce.left + 54, m_acce.top + 18}; }
    POINT ButtonPoint() const { return {m_acce.left + 284 - 36, m_acce.top + 18}; }
    POINT ButtonFillPoint() const { return {m_acce.left + 248, m_acce.top + 8}; }
    POINT ListPoint() const { return {m_acce.left + 200, m_acce.top + 40}; }
    POINT RowPoint(int row) const {
        return {m_acce.left + 2 + 10 + 9, m_acce.top + 58 + row * 30 + 10};
    }

    e2e::ProgramCopy m_copy{L"acce"};
    TestFolder m_appData{L"appdata"};
    TestFolder m_helpers{L"helpers"};
    FakeTaskbarProcess m_taskbar;
    e2e::Process m_alpha, m_beta, m_program;
    HWND m_button = nullptr;
    RECT m_acce = {};
};

}  // namespace

TEST_F(AcceE2E, ThePopUpBesideThePanelEndsTheTickedProgramsByClickAndByCommandLine) {
    HandOver(L"/Start=CmdStart");
    HWND panel = nullptr, acce = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            panel = VisibleWindowOf(L"ZQOrvaneWnd", m_program.Pid());
            acce = VisibleWindowOf(L"ZQOneKeyAcceWnd", m_program.Pid());
            return panel && acce;
        },
        kSettleMs))
        << "the panel and its pop-up never showed";
    const RECT panelRect = RectOf(panel);
    m_acce = RectOf(acce);
    EXPECT_EQ(panelRect.left + 310, m_acce.left);
    EXPECT_EQ(panelRect.top, m_acce.top);
    EXPECT_EQ(284, m_acce.right - m_acce.left);
    EXPECT_EQ(136, m_acce.bottom - m_acce.top);

    // The pop-up shows on the panel, not behind it: its button's own blue.
    EXPECT_TRUE(WaitUntil([&] { return Near(ScreenPixel(ButtonFillPoint()), RGB(45, 140, 240)); },
                          kSettleMs))
        << std::hex << ScreenPixel(ButtonFillPoint());

    // The component lists both helpers and nothing of Wine's, the stand-in
    // taskbar or the program itself.
    ASSERT_TRUE(WaitUntil([&] { return RowOf(L"QlAcceAlpha") >= 0 && RowOf(L"QlAcceBeta") >= 0; },
                          kSettleMs))
        << Log();
    std::vector<std::wstring> unwanted = WindowsFolderProcesses();
    unwanted.push_back(L"ZQFakeTaskbar");
    unwanted.push_back(L"ZQFakeTaskbar64");
    unwanted.push_back(L"Quenlow");
    for (const std::wstring& name : LastList())
        for (const std::wstring& bad : unwanted)
            EXPECT_NE(0, _wcsicmp(name.c_str(), bad.c_str()))
                << std::string(name.begin(), name.end());

    // The pointer on the bar unfolds the list.
    Mouse(BarPoint().x, BarPoint().y);
    const int alphaRow = RowOf(L"QlAcceAlpha");
    ASSERT_TRUE(alphaRow >= 0 && alphaRow < 2) << "Alpha is not in the two rows shown";
    // Unfolded: the list's own background covers the panel's caption band.
    EXPECT_TRUE(
        WaitUntil([&] { return Near(ScreenPixel(ListPoint()), RGB(31, 42, 54)); }, kSettleMs))
        << std::hex << ScreenPixel(ListPoint());
    SaveScreenshot(std::wstring(QL_SCREENSHOT_DIR) + L"\\acce-list.png");
    Click(RowPoint(alphaRow));
    Click(ButtonPoint());
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_alpha.Handle(), kSettleMs)) << Log();
    EXPECT_TRUE(m_beta.Running());
    // The button turns back from its pushed look once the bar has risen.
    Mouse(m_acce.left - 40, m_acce.bottom + 40);
    EXPECT_TRUE(WaitUntil([&] { return Near(ScreenPixel(ButtonFillPoint()), RGB(45, 140, 240)); },
                          kSettleMs))
        << std::hex << ScreenPixel(ButtonFillPoint());

    // Beta ticked, the list folded; the command line accelerates it.
    Mouse(BarPoint().x, BarPoint().y);
    const int betaRow = RowOf(L"QlAcceBeta");
    ASSERT_TRUE(betaRow >= 0 && betaRow < 2) << "Beta is not in the two rows shown";
    Click(RowPoint(betaRow));
    Mouse(m_acce.left - 40, m_acce.bottom + 40);
    HandOver(L"/Start=AcceStart");
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(m_beta.Handle(), kSettleMs)) << Log();
    EXPECT_TRUE(m_program.Running());
    SaveScreenshot(std::wstring(QL_SCREENSHOT_DIR) + L"\\acce-after.png");
}
