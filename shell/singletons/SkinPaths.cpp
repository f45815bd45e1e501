/*
 * Builds the two skin package paths relative to the program's location.
 */
#include "singletons/SkinPaths.h"

#include "Paths.h"

std::wstring GetTaskBarSkinPath() {
    return GetExeRelativePath(L"..\\Skin\\ZQ_TaskBar");
}

std::wstring GetDefaultSkinPath() {
    return GetExeRelativePath(L"..\\Skin\\ZQ_DefaultSkin");
}
