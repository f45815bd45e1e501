// The module handle of ZQBase, kept by DllMain: the rule table lies beside
// the library, not beside the program that loaded it.
#pragma once
#include <windows.h>

HMODULE GetZQBaseModule();
