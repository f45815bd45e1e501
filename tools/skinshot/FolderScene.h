// folder <items> [edit] [hint]: the skin's folder window with fixture tiles,
// for the shots.
#pragma once
#include "skinshot/Scenes.h"

int FolderScene(const SceneArgs& args);
