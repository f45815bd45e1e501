// Scenes of windows that need more than their description to be seen: the
// add-app window slid out beside the panel, the live-install dialog with a
// creator's texts, the guide beside a stand-in panel, the URL editor with
// its fields filled, and a drop-down list with its menu open.
#pragma once
#include "skinshot/Scenes.h"

// addapp: the panel of \MainWnd.xml with the add-app window beside it.
int AddAppScene(const SceneArgs& args);
// liveinstall <title> <text>: the dialog, its bar at 40 %.
int LiveInstallScene(const SceneArgs& args);
// guide: \Guide\InstructionWnd.xml over an unseen stand-in panel.
int GuideScene(const SceneArgs& args);
// urledit: \UrlEdit\UrlEditWnd.xml with a name and an address typed in.
int UrlEditScene(const SceneArgs& args);
// droplist: \DropList\DropList.xml with four rows in its open menu.
int DropListScene(const SceneArgs& args);
