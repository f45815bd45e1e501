/*
 * Walks a folder tree depth first and gathers its shortcuts into one set, with the real path and
 * the relative path growing side by side through the recursion.
 */
#include "LinkScanner.h"

#include <windows.h>
#include <shlwapi.h>

#include "TextCodec.h"

void ScanLinkFolder(const std::wstring& folder, const std::string& prefix,
                    std::set<std::string>& links, int depth) {
    if (depth <= 1 || folder.empty()) return;
    std::wstring base = folder;
    if (base.back() != L'\\') base.push_back(L'\\');
    std::string relBase = prefix;
    if (!relBase.empty()) relBase.push_back('\\');
    // The search pattern adds one character and still needs its terminator.
    if (base.size() + 1 >= MAX_PATH) return;

    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((base + L"*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = fd.cFileName;
        if (name.empty() || name == L"." || name == L"..") continue;
        const std::wstring full = base + name;
        if (full.size() >= MAX_PATH) continue;
        const std::string rel = relBase + WideToRuleText(name);
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            ScanLinkFolder(full, rel, links, depth - 1);
        } else if (lstrcmpiW(PathFindExtensionW(name.c_str()), L".lnk") == 0) {
            // Below prefix Tools, App.LNK is stored as tools\app.lnk; the set absorbs repeats.
            links.insert(LowerRuleText(rel));
        }
    } while (FindNextFileW(find, &fd));
    FindClose(find);
}
