// The app box's element classes, registered by class name with the
// toolkit's class registry. Quenlow.exe calls this at start-up before the
// first window is built.
#pragma once

void RegisterAppBoxClasses();
