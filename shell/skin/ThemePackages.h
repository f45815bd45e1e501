// Where the user's theme packages live. Package paths have no ".uiz": the
// package opener adds it.
#pragma once
#include <string>

// A skin name names a package file of those folders only: it is not empty
// and holds no path separator, no ":" and no "..", which would point the
// package anywhere else.
bool IsUsableSkinName(const std::wstring& skinName);
// A theme package "<name>.uiz" of a usable name exists in the software manager's "ORV\Skin"
// folder or in the user's "ZQSkin" folder.
bool SkinPackageExists(const std::wstring& skinName);
// The user's "ZQSkin\<name>" package path; themes always open from there.
// "" for a name that is not usable.
std::wstring GetUserSkinFolder(const std::wstring& skinName);
