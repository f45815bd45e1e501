// The import window as the option logic builds it from the default skin
// (the built package folder), over two desktops of the test's own and a
// scripted app manager. The window is created but never shown: every case
// drives it through its events and messages.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "FakeAppManager.h"
#include "Shortcut.h"
#include "TestFolder.h"
#include "builder/XmlBuilder.h"
#include "classes/AppBoxClasses.h"
#include "controls/XButton.h"
#include "controls/XCheckBox.h"
#include "desktop/DesktopShortcuts.h"
#include "element/Observers.h"
#include "import/ImportIconItem.h"
#include "import/ImportIconWnd.h"
#include "import/ImportPaths.h"
#include "notify/GeneralNotify.h"
#include "logic/LogicServices.h"
#include "resource/ResourcePackage.h"
#include "text/XText.h"

namespace importtest {

inline std::wstring DefaultSkinPath() {
    return TestExeDir() + L"\\..\\..\\skins\\ZQ_DefaultSkin";
}

inline std::wstring System32(const wchar_t* name) {
    wchar_t dir[MAX_PATH] = {};
    GetSystemDirectoryW(dir, MAX_PATH);
    return std::wstring(dir) + L"\\" + name;
}

// Rewrites a shortcut's icon location (CreateShortcut gives it the target's).
inline bool SetLinkIcon(const std::wstring& lnk, const std::wstring& iconFile, int index) {
    CoInitialize(nullptr);
    IShellLinkW* link = nullptr;
    bool ok = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            ok = SUCCEEDED(file->Load(lnk.c_str(), STGM_READWRITE)) &&
                 SUCCEEDED(link->SetIconLocation(iconFile.c_str(), index)) &&
                 SUCCEEDED(file->Save(lnk.c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return ok;
}

// Pumps this thread's messages (and the posted notifications with them).
inline void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DispatchPostedGeneralNotify();
}

class RefreshCounter : public IGeneralObserver {
public:
    RefreshCounter() { AddGeneralObserver(L"OnRefresh", this); }
    ~RefreshCounter() { RemoveGeneralObserver(L"OnRefresh", this); }
    int OnNotify(std::wstring, int) override { return ++count; }
    int count = 0;
};

class ImportWindowTest : public ::testing::Test {
protected:
    ImportWindowTest() : m_use(&m_fake) {}

    void SetUp() override {
        RegisterAppBoxClasses();
        ASSERT_EQ(S_OK, GetResourcePackage(L"")->Open(DefaultSkinPath().c_str()));
        Current() = this;
        m_oldFolders = SetDesktopFoldersFn(&Folders);
    }
    void TearDown() override {
        CloseWindow();
        SetDesktopFoldersFn(m_oldFolders);
        Current() = nullptr;
        Pump();
    }

    // A program file in the test's folder: a copy of a system program (with
    // its icons) or, without a source, of this test program (without any).
    std::wstring Program(const std::wstring& name, const wchar_t* copyOf = L"notepad.exe") {
        const std::wstring path = m_programs.File(name);
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::wstring from = copyOf ? System32(copyOf) : std::wstring(self);
        EXPECT_TRUE(CopyFileW(from.c_str(), path.c_str(), FALSE));
        return path;
    }
    std::wstring Link(const TestFolder& desktop, const std::wstring& name,
                      const std::wstring& target) {
        const std::wstring lnk = desktop.File(name + L".lnk");
        EXPECT_TRUE(CreateShortcut(lnk.c_str(), target.c_str()));
        return lnk;
    }

    // Builds and creates the window far off the screen, where the cursor
    // never is.
    CImportIconWnd* OpenWindow(bool pump = true) {
        CloseWindow();
        CXElement* element = nullptr;
        EXPECT_EQ(S_OK, LoadElementFromFile(L"\\ImportIcon\\ImportIcon.xml", "ImportIconWnd",
                                            &element, L""));
        if (!element) return nullptr;
        m_wnd = QueryElement<CImportIconWnd>(element);
        element->Release();
        if (!m_wnd) return nullptr;
        RECT rc = m_wnd->GetCreateRect();
        OffsetRect(&rc, -4000, -4000);
        m_hwnd = m_wnd->Create(nullptr, &rc, L"", WS_POPUP, 0x80088);
        EXPECT_NE(nullptr, m_hwnd);
        if (pump) Pump();
        return m_wnd;
    }
    void CloseWindow() {
        if (m_hwnd && IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        m_hwnd = nullptr;
        if (m_wnd) m_wnd->Release();
        m_wnd = nullptr;
    }

    std::vector<CImportIconItem*> Tiles() const { return m_wnd->Tiles(); }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (CImportIconItem* tile : Tiles()) names.push_back(tile->GetToolTip());
        return names;
    }
    CImportIconItem* Tile(const std::wstring& name) const {
        for (CImportIconItem* tile : Tiles())
            if (tile->GetToolTip() == name) return tile;
        return nullptr;
    }
    // A click as the window delivers it to a frame.
    void Click(CXFrame* frame) {
        ASSERT_NE(nullptr, frame);
        m_wnd->SendToElement(0x5F6, 0, 0, nullptr, frame);
        Pump();
    }
    CXFrame* Part(const wchar_t* name) const {
        CXFrame* found = nullptr;
        m_wnd->GetRootFrame()->FindFrameByName(name, &found);
        if (found) found->Release();  // the tree keeps it
        return found;
    }
    bool ImportEnabled() const { return m_wnd->GetImportButton()->IsEnabled() != FALSE; }
    int CheckAllState() const { return m_wnd->GetCheckAll()->GetCheck(); }

    static ImportWindowTest*& Current() {
        static ImportWindowTest* current = nullptr;
        return current;
    }
    static DesktopFolders Folders() {
        return DesktopFolders{Current()->m_common.Path(), Current()->m_user.Path()};
    }

    TestFolder m_common{L"impcommon"};
    TestFolder m_user{L"impuser"};
    TestFolder m_programs{L"impprog"};
    FakeAppManager m_fake;
    UseFakeAppManager m_use;
    DesktopFoldersFn m_oldFolders = nullptr;
    CImportIconWnd* m_wnd = nullptr;
    HWND m_hwnd = nullptr;
};

}  // namespace importtest
