#pragma once
// The start-button mode's strategy: the button stays hidden and nothing in
// the taskbar moves.
#include "LauncherStrategy.h"

class CLauncherStrategyStartBtn final : public ILauncherStrategy {
public:
    BOOL Attach(HWND button) override;
    launcher::TaskBarEdge GetTaskBarPos() override { return launcher::kEdgeNone; }
    BOOL AdjustTaskBar(int reason) override;
    BOOL Show() override { return Hide(); }
    BOOL Hide() override;
    void Destroy() override { delete this; }

private:
    HWND m_button = nullptr;
};
