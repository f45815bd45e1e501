#pragma once
#include <windows.h>

#include "taskbar_options.h"

// Explorer's taskbar "Shell_TrayWnd" with its Start button (or none, as on
// Windows 8), task band, notification area and, on request, battery gauge
// and start-screen gutter, in the look of Vista and newer or of XP.
// It lays its parts out along its edge whenever it is sized or moved (also
// on a WM_SIZE with no size, which Explorer takes as "lay out again"),
// moving the band with SetWindowPos as Explorer does; it never raises
// itself, and keeps a top-level Start button above itself.
class TrayWindow {
public:
    TrayWindow(const TaskbarOptions& options, bool smallIcons);
    ~TrayWindow();
    TrayWindow(const TrayWindow&) = delete;
    TrayWindow& operator=(const TrayWindow&) = delete;

    // Builds and shows every window; returns a FakeTaskbarExitCode.
    int Create(HINSTANCE instance);

    // The options a restarted taskbar needs to come back where this one is.
    const TaskbarOptions& options() const { return options_; }
    bool restartRequested() const { return restartRequested_; }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    bool CreateParts(HINSTANCE instance);
    bool IsFoundFirst() const;
    void Layout();
    void RaiseStartButton();
    void PaintFrame();
    bool IsStartButtonAboveTray() const;
    void MoveToEdge(TaskbarEdge edge);
    int Thickness(TaskbarEdge edge) const;

    TaskbarOptions options_;
    bool smallIcons_;
    UINT restartMessage_ = 0;
    UINT moveToEdgeMessage_ = 0;
    bool restartRequested_ = false;
    bool inLayout_ = false;
    bool inRaise_ = false;
    HWND tray_ = nullptr;
    HWND start_ = nullptr;
    HWND band_ = nullptr;
    HWND notify_ = nullptr;
    HWND gauge_ = nullptr;
    HWND gutter_ = nullptr;
};
