#pragma once
// A fixture for placements inside this test process: the stand-in taskbar
// at the bottom of a 1280 x 1024 screen with large icons (Start button
// 0..54, notification area from 1120), an empty StartButtonDock key, our
// button (44 x 36, so it goes to y 986) and other programs' docked buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "PlacementTestSupport.h"
#include "taskbar_process.h"

struct DockValues {
    bool exists = false;
    DWORD handler = 0;
    DWORD handlerType = 0;
    std::wstring cls;
    DWORD clsSize = 0;
    std::wstring company;
    DWORD companySize = 0;
};

class DockedTaskbar : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void StartTaskbar(const wchar_t* switches);

    // A top-level window of its own class, shown without activation.
    HWND MakeWindow(const std::wstring& cls, const RECT& r, bool topmost = true);
    // A subkey as another program writes it.
    static void WriteEntry(int index, const std::wstring& cls, DWORD handler);
    static DockValues ReadEntry(int index, REGSAM view = KEY_WOW64_32KEY);
    static std::vector<int> EntryIndexes();

    HWND tray() const { return bar_ ? bar_->tray() : nullptr; }
    RECT TrayRect() const;
    HWND Band() const;

    HWND button_ = nullptr;
    std::vector<HWND> windows_;

private:
    std::unique_ptr<DockKeyScope> dock_;
    std::unique_ptr<SmallIconsScope> smallIcons_;
    std::unique_ptr<FakeTaskbarProcess> bar_;
};
