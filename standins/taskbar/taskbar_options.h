#pragma once
#include <string>

// Edges numbered the way the shell's placement code numbers them.
enum class TaskbarEdge { Left = 1, Top = 2, Right = 3, Bottom = 4 };

enum class StartButtonStyle {
    Child,  // a child of the taskbar at its client origin (XP and Server 2003)
    Owned,  // a top-level "Button" owned by the taskbar (Vista and newer)
    None,   // no Start button at all (Windows 8)
};

enum class TaskbarLook {
    Vista,  // Vista and newer: no frame, an owned Start button
    XP,     // XP and Server 2003: a sizing frame on the side facing the screen's
            // centre, a wide child Start button, 30 pixels high
};

enum class GutterSide { None, Left, Right };

struct TaskbarOptions {
    TaskbarEdge edge = TaskbarEdge::Bottom;
    int thickness = 0;    // 0: the default for the edge and icon size
    int smallIcons = -1;  // -1: as the registry says; 0 or 1: written there
    StartButtonStyle startButton = StartButtonStyle::Owned;
    bool startButtonGiven = false;  // /startbutton given: the look does not choose it
    TaskbarLook look = TaskbarLook::Vista;
    bool gauge = false;                    // "PwrMgrTrayGaugeWindow" before the notification area
    GutterSide gutter = GutterSide::None;  // "ImmersiveGutter" strip at a screen side
    bool restartRunning = false;           // /restart: ask the running taskbar to restart
};

// Parses switches of the form /name or /name=value (also with '-'), names
// and values ignoring case; a later switch wins. Returns false and names the
// offending switch in *error for anything unknown or malformed.
bool ParseTaskbarOptions(const wchar_t* commandLine, TaskbarOptions* options, std::wstring* error);

// The switches that give a new taskbar process these options (without
// /restart), for starting again after a restart.
std::wstring FormatTaskbarOptions(const TaskbarOptions& options);

bool IsVerticalEdge(TaskbarEdge edge);
