// Collects the shortcut files below a folder as relative paths.
#pragma once
#include <set>
#include <string>

// Adds every ".lnk" file below folder (which may end with a backslash) to
// links as its path relative to folder, in code page 936 with ASCII letters
// lower-cased. depth bounds the walk: depth 1 scans nothing, so the folder
// and at most depth - 2 levels below it are read. Paths that would not fit
// in MAX_PATH are passed over.
void ScanLinkFolder(const std::wstring& folder, const std::string& prefix,
                    std::set<std::string>& links, int depth);

constexpr int kLinkScanDepth = 60;
