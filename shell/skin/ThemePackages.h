// Where the user's theme packages live. Package paths have no ".uiz": the
// package opener adds it.
#pragma once
#include <string>

// A theme package "<name>.uiz" exists in the software manager's "ORV\Skin"
// folder or in the user's "ZQSkin" folder.
bool SkinPackageExists(const std::wstring& skinName);
// The user's "ZQSkin\<name>" package path; themes always open from there.
std::wstring GetUserSkinFolder(const std::wstring& skinName);
