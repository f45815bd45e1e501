// Where the program's own skin packages lie (the opener adds ".uiz").
#pragma once
#include <string>

// Skin\ZQ_TaskBar beside the program.
std::wstring GetTaskBarSkinPath();
// Skin\ZQ_DefaultSkin beside the program.
std::wstring GetDefaultSkinPath();
