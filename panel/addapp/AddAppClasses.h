// The add-app window's classes, registered for skin descriptions.
#pragma once

// Registers "CAddAppWnd" and "CAddAppItem".
void RegisterAddAppClasses();
