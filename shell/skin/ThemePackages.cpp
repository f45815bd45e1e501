/*
 * Checks a skin name before building a package path from it, and looks for the package in two
 * folders, the software manager's first.
 */
#include "skin/ThemePackages.h"

#include <shlwapi.h>

#include "OptionsFile.h"
#include "Paths.h"

bool IsUsableSkinName(const std::wstring& skinName) {
    // "Blue" passes, "..\Blue" and "C:Blue" fail, and so does "a..b", since two dots in a row are
    // refused anywhere in the name.
    return !skinName.empty() && skinName.find_first_of(L"\\/:") == std::wstring::npos &&
           skinName.find(L"..") == std::wstring::npos;
}

bool SkinPackageExists(const std::wstring& skinName) {
    if (!IsUsableSkinName(skinName)) return false;
    const std::wstring corvell = GetCorvellDir();
    if (!corvell.empty()) {
        const std::wstring path =
            AppendPath(corvell, (L"ORV\\Skin\\" + skinName + L".uiz").c_str());
        if (!path.empty() && PathFileExistsW(path.c_str())) return true;
    }
    const std::wstring user = GetUserSkinFolder(skinName);
    return !user.empty() && PathFileExistsW((user + L".uiz").c_str());
}

std::wstring GetUserSkinFolder(const std::wstring& skinName) {
    if (!IsUsableSkinName(skinName)) return std::wstring();
    return AppendPath(GetOptionsFolder(), (L"ZQSkin\\" + skinName).c_str());
}
