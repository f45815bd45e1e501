// import [unticked|done]: the desktop-shortcut import window over desktops
// of the tool's own that hold shortcuts to a dozen of Wine's programs, as
// it opens, with its third tile unticked, or in its completion look.
#pragma once
#include "skinshot/Scenes.h"

int ImportScene(const SceneArgs& args);
