// The app page as the panel holds it: a shown host window whose root frame
// holds the page (464 x 350 at (20, 20)), built from the packed default skin,
// over a scripted app manager whose data the page shows after Attach.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageLogicFixture.h"
#include "classes/AppBoxClasses.h"
#include "grid/XNBPage.h"
#include "page/PageApp.h"
#include "window/XWindow.h"

// Counts the messages of one number sent to one window of this thread.
class SentMessageCounter {
public:
    SentMessageCounter(HWND hwnd, UINT msg) {
        // The hook callback is a static function with no context argument, so it finds the counter
        // through Self(), which is filled before the hook goes in. Only one counter may live at a
        // time: a second would take over the slot, and its destructor would leave the first one
        // counting nothing.
        Self() = this;
        m_hwnd = hwnd;
        m_msg = msg;
        // This hook type runs before a sent message reaches its window procedure. Posted messages
        // do not pass through it, so they are not counted.
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
    }
    ~SentMessageCounter() {
        UnhookWindowsHookEx(m_hook);
        Self() = nullptr;
    }
    int count = 0;

private:
    static SentMessageCounter*& Self() {
        static SentMessageCounter* self = nullptr;
        return self;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && Self() && m->hwnd == Self()->m_hwnd && m->message == Self()->m_msg)
            ++Self()->count;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HWND m_hwnd = nullptr;
    UINT m_msg = 0;
    HHOOK m_hook = nullptr;
};

class PageWindowTest : public ::testing::Test {
protected:
    // m_use gets the address of m_fake, so m_fake has to stay declared before it: it is then built
    // first and destroyed last.
    PageWindowTest() : m_use(&m_fake) {}

    static std::wstring DefaultSkinPath() {
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring folder(path);
        // Keeps the text up to and including the last backslash. C:\out\bin\t.exe gives
        // C:\out\bin\, and the skin is then looked up two folders higher, as
        // C:\skins\ZQ_DefaultSkin.
        folder.resize(folder.find_last_of(L'\\') + 1);
        return folder + L"..\\..\\skins\\ZQ_DefaultSkin";
    }

    void SetUp() override {
        RegisterAppBoxClasses();
        ASSERT_EQ(S_OK, GetResourcePackage(L"")->Open(DefaultSkinPath().c_str()));
        m_options = TempFolder(L"page-options");
        SetOptionsFolderOverride(m_options);
        GetAppLogicServices().messageBox = &AnswerBox;
        GetAppLogicServices().openFileName = &AnswerDialog;
        // These lists live outside the fixture, so answers left over from an earlier test would be
        // used here if they were not cleared.
        AskedBoxes().clear();
        BoxAnswers().clear();
        ChosenFile().clear();
        FlagDuringDialog() = -1;

        m_window = new CXWindow();
        m_window->AddRef();
        m_root = new CXFrame;
        m_window->SetRootFrame(m_root);
        RECT rc = {100, 100, 600, 500};
        m_hwnd = m_window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
        ASSERT_NE(nullptr, m_hwnd);
        m_page = new CPageApp;
        m_page->AddRef();
        m_page->SetRect(20, 20, 484, 370);
        m_page->SetParent(m_root);
        ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
        PumpPending();
    }
    void TearDown() override {
        // The window is destroyed while the page and window objects are still referenced, and the
        // fixture's two references are given back after that. The check covers a test that has
        // already destroyed the window.
        if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        m_page->Release();
        m_window->Release();
        PumpPending();
        GetAppLogicServices().messageBox = DefaultAppLogicServices().messageBox;
        GetAppLogicServices().openFileName = DefaultAppLogicServices().openFileName;
        SetOptionsFolderOverride(std::wstring());
        RemoveFolder(m_options);
    }

    // Programs 1..n, shown as the manager's first report shows them.
    void Fill(int n) {
        for (int i = 1; i <= n; ++i) m_fake.AddProgram(DWORD(i), L"App" + std::to_wstring(i));
        // A failed assert leaves Fill alone, not the test that called it.
        ASSERT_NE(nullptr, m_fake.Handler());
        m_fake.Handler()->OnDataLoaded();
        m_root->Layout();
        PumpPending();
    }

    CXNBBox* Grid() const { return m_page->GetGrid(); }
    CXNBItem* Tile(DWORD id) const { return Grid()->FindItemByData(static_cast<int>(id)); }
    // The ids come in the order of the grid's list, not read from its pages.
    std::vector<int> TileIds() const {
        std::vector<int> ids;
        for (int i = 0; i < Grid()->GetItemCount(); ++i)
            ids.push_back(Grid()->GetItem(i)->GetData());
        return ids;
    }

    FakeAppManager m_fake;
    UseFakeAppManager m_use;
    std::wstring m_options;
    CXWindow* m_window = nullptr;
    CXFrame* m_root = nullptr;
    CPageApp* m_page = nullptr;
    HWND m_hwnd = nullptr;
};
