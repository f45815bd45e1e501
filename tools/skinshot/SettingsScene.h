// settings <tab data> and menu <name>: the settings window on one of its
// tabs, and a menu of the package's menu store, for the shots.
#pragma once
#include "skinshot/Scenes.h"

int SettingsScene(const SceneArgs& args);
int MenuScene(const SceneArgs& args);
