// The scenes SkinShot can show. A scene builds and shows its window (and
// may run a modal loop); while it runs, the shot session's timer watches for
// the window and for the script's "done" mark.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct SceneArgs {
    std::wstring packageName;  // "" for the default package
    std::vector<std::wstring> words;
};

// Runs the scene named by the first word; returns the process exit code.
int RunScene(const SceneArgs& args);

// The window a scene shows; the session photographs it.
void SetSceneWindow(HWND window);
// The scene's window while it is shown, else null.
HWND GetSceneWindow();
// A window photographed with the scene's window (a pop-up beside it).
void AddSceneExtraWindow(HWND window);
// The screen rectangle around the scene's window and its visible extras.
RECT GetSceneRect(HWND window);
