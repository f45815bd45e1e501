#pragma once
// The Windows 8 placement: no Start button and no docked buttons; the
// button sits at the start of the taskbar, which may lie beside the start
// screen's gutter, and the task band runs from the button to the
// notification area.
#include "LauncherStrategy.h"
#include "SharedMemory.h"

class CLauncherStrategyWin8 final : public ILauncherStrategy {
public:
    CLauncherStrategyWin8();
    ~CLauncherStrategyWin8();

    BOOL Attach(HWND button) override;
    launcher::TaskBarEdge GetTaskBarPos() override;
    BOOL AdjustTaskBar(int reason) override;
    BOOL Show() override;
    BOOL Hide() override;
    void Destroy() override { delete this; }

    HWND GetButton() const { return m_button; }

private:
    HWND m_button = nullptr;
    CSharedMemory m_memory;
};
