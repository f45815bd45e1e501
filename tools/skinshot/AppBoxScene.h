// appbox <page>: the skin's app box with fixture tiles, for the shots.
#pragma once
#include "skinshot/Scenes.h"

int AppBoxScene(const SceneArgs& args);
