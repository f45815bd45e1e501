// Shortcut rules: the shortcut folders are scanned once per full detection,
// and a rule's shortcut is read from the first folder that holds it.
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "Shortcut.h"
#include "SoftDetector.h"
#include "rules/FsRedirection.h"
#include "rules/LinkScanner.h"
#include "rules/SystemInfo.h"
#include "rules/TextCodec.h"

namespace {

// Keeps a shell-link object alive while redirection is off, so that the
// shortcut readers' own objects are made from libraries already loaded
// from the 32-bit system folder.
class ShellLinkWarmup {
public:
    ShellLinkWarmup() {
        hr_ = CoInitialize(nullptr);
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&link_))))
            link_ = nullptr;
    }
    ~ShellLinkWarmup() {
        if (link_) link_->Release();
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    ShellLinkWarmup(const ShellLinkWarmup&) = delete;
    ShellLinkWarmup& operator=(const ShellLinkWarmup&) = delete;

private:
    HRESULT hr_;
    IShellLinkW* link_ = nullptr;
};

}  // namespace

void CSoftDetector::RefreshLinkFolders() {
    if (!m_rescanLinks) return;
    m_linkFolders.clear();
    for (int i = 0; i < kShellFolderCount; ++i)
        ScanLinkFolder(ShellFolderPath(i), "", m_linkFolders[i], kLinkScanDepth);
    m_rescanLinks = 0;
}

BOOL CSoftDetector::ResolveRuleLink(const std::string& linkPath, std::wstring* target,
                                    std::wstring* arguments, std::wstring* iconPath,
                                    int* iconIndex) {
    if (linkPath.empty() || !iconIndex) return FALSE;
    const auto& redirection = RedirectionPathMap();  // built before redirection is ever off
    RefreshLinkFolders();

    const std::wstring pathW = RuleTextToWide(linkPath);
    const std::wstring fileW = PathFindFileNameW(pathW.c_str());
    const std::string pathKey = LowerRuleText(linkPath);
    const std::string fileKey = LowerRuleText(WideToRuleText(fileW));
    for (int i = 0; i < kShellFolderCount; ++i) {
        const bool desktop = i >= 2;
        if (!m_linkFolders[i].count(desktop ? fileKey : pathKey)) continue;
        const std::wstring full = ShellFolderPath(i) + (desktop ? fileW : pathW);
        if (full.size() >= MAX_PATH) continue;

        std::wstring t, a, icon;
        int index = 0;
        bool ok = false, redirected = false;
        {
            ShellLinkWarmup warmup;
            FsRedirectionOff off;
            redirected = off.Disabled();
            ok = ResolveShortcut(full.c_str(), t, a) && !t.empty();
            if (ok && !GetShortcutIconLocation(full.c_str(), &icon, &index))
                icon.clear(), index = 0;
        }
        if (!ok) continue;
        *target = redirected ? ApplyRedirectionMap(t, redirection) : t;
        *arguments = a;
        *iconPath = icon;
        *iconIndex = index;
        return TRUE;
    }
    return FALSE;
}
