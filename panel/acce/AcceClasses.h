// Registers the one-key acceleration classes with the class registry:
// "COneKeyAcceWnd", "CXAppCheckBox", "CXAppDockPanel", "CXProgressCtrlAC",
// "CToolTipExWnd" and "COneKeyShareWnd". Called once at start-up, before the
// panel is built.
#pragma once

void RegisterAcceClasses();
