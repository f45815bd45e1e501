#pragma once
// The placement for every Windows version but 8: the button follows the
// Start button, or the docked button before ours, and the task band starts
// after it (after the docked button following ours, when the hook keeps it)
// and ends at the battery gauge or the notification area.
#include "LauncherStrategy.h"
#include "SharedMemory.h"
#include "StartButtonDock.h"

class CLauncherStrategyNormal final : public ILauncherStrategy {
public:
    CLauncherStrategyNormal();
    ~CLauncherStrategyNormal();

    BOOL Attach(HWND button) override;
    launcher::TaskBarEdge GetTaskBarPos() override;
    BOOL AdjustTaskBar(int reason) override;
    BOOL Show() override;
    BOOL Hide() override;
    void Destroy() override { delete this; }

    HWND GetButton() const { return m_button; }
    // The docked buttons before and after ours, as last refreshed by a
    // taskbar or band move.
    HWND GetNeighbour() const { return m_before; }
    HWND GetFollower() const { return m_after; }
    CStartButtonDock& GetDock() { return m_dock; }

private:
    HWND m_button = nullptr;
    CSharedMemory m_memory;
    HWND m_before = nullptr;
    HWND m_after = nullptr;
    CStartButtonDock m_dock;
};
