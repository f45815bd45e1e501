// The taskbar button's element classes, registered by class name before the
// button's skin description is built.
#pragma once

void RegisterTaskBarBtnClasses();
