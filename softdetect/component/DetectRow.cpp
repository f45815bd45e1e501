// One rule row against the registry and the shortcuts (registry rules first,
// then shortcut rules), and the recording of a found program.
#include <shlwapi.h>

#include "SoftDetector.h"
#include "SoftInfo.h"
#include "rules/FileVersion.h"
#include "rules/RegistryValue.h"
#include "rules/SystemInfo.h"
#include "rules/TextCodec.h"

namespace {

// folder + file, false when the result would not fit in MAX_PATH.
bool JoinPath(const std::wstring& folder, const std::wstring& file, std::wstring* out) {
    out->clear();
    // The 2 leaves room for a separator and the closing null: with MAX_PATH at 260, a folder of
    // 200 characters takes a file of 58, but not of 59.
    if (folder.size() + file.size() + 2 > MAX_PATH) return false;
    wchar_t buf[MAX_PATH] = L"";
    if (!PathCombineW(buf, folder.c_str(), file.c_str())) return false;
    *out = buf;
    return true;
}

// Tries the 32-bit registry view, then the 64-bit one. A value that parses to empty text counts as
// missing, so the second view still gets its turn.
std::wstring ReadInBothViews(std::wstring (*parse)(const std::vector<uint8_t>&), uint32_t root,
                             const std::string& subKey, const std::string& valueName) {
    const std::wstring sub = RuleTextToWide(subKey), value = RuleTextToWide(valueName);
    for (RegistryView view : {kRegView32, kRegView64}) {
        std::vector<uint8_t> data;
        if (ReadRegistryData(view, root, sub, value, &data)) {
            std::wstring text = parse(data);
            if (!text.empty()) return text;
        }
    }
    return {};
}

bool FileExists(const std::wstring& path) {
    // Also true for an existing folder, not just for a file.
    return !path.empty() && PathFileExistsW(path.c_str());
}

// Each rule starts from empty working values, so nothing of a rule that
// failed ends up in the record of a later one.
bool MatchRegRule(const RegRule& r, FoundSoft* f) {
    *f = FoundSoft();
    const std::wstring folder = ReadInBothViews(ParseRegPathData, r.rootKey, r.subKey, r.valueName);
    // The folder value is required even when the rule names no main file; such a rule can match
    // with an empty main path.
    if (folder.empty()) return false;
    if (!r.mainFile.empty()) {
        if (!JoinPath(folder, RuleTextToWide(r.mainFile), &f->mainPath)) return false;
        // A path containing *NULL* passes without a file on disk; AddDetectedSoft later leaves
        // both path and arguments out of the record.
        if (f->mainPath.find(L"*NULL*") == std::wstring::npos && !FileExists(f->mainPath)) {
            f->mainPath.clear();
            return false;
        }
    }
    if (!r.arguments.empty()) f->arguments = RuleTextToWide(r.arguments);
    if (!r.requiredFile.empty()) {
        if (!JoinPath(folder, RuleTextToWide(r.requiredFile), &f->requiredPath) ||
            !FileExists(f->requiredPath)) {
            f->requiredPath.clear();
            return false;
        }
    }
    // Provisional: DetectRow replaces it with the file's own version when the rule names a
    // required file.
    f->version =
        ReadInBothViews(ParseRegVersionData, r.versionRootKey, r.versionSubKey, r.versionValueName);
    // The result is not checked on purpose of matching: an icon path that is too long stays empty
    // and the rule still succeeds.
    if (!r.iconFile.empty()) JoinPath(folder, RuleTextToWide(r.iconFile), &f->iconPath);
    f->iconIndex = int(r.iconIndex);
    return true;
}

}  // namespace

// Matches when the shortcut resolves, its target exists and, if the rule gives a program name, the
// target's file name equals it in any letter case. The working values are reset first, so a failed
// registry rule leaves nothing behind.
bool CSoftDetector::MatchLinkRule(const LinkRule& l, FoundSoft* found) {
    FoundSoft& f = *found;
    f = FoundSoft();
    std::wstring target, arguments, iconPath;
    int iconIndex = 0;
    if (!ResolveRuleLink(l.linkPath, &target, &arguments, &iconPath, &iconIndex)) return false;
    if (!FileExists(target)) return false;
    if (!l.exeName.empty() &&
        lstrcmpiW(PathFindFileNameW(target.c_str()), RuleTextToWide(l.exeName).c_str()) != 0)
        return false;
    f.mainPath = target;
    // Makes DetectRow read the version from the target file.
    f.requiredPath = target;
    // Arguments in the rule win over those stored in the shortcut.
    f.arguments = l.arguments.empty() ? arguments : RuleTextToWide(l.arguments);
    if (!l.iconFile.empty()) {
        wchar_t folder[MAX_PATH];
        lstrcpynW(folder, target.c_str(), MAX_PATH);
        PathRemoveFileSpecW(folder);
        const std::wstring icon = RuleTextToWide(l.iconFile);
        f.iconPath.clear();
        // The rule's icon is taken relative to the target's folder. If the joined path would not
        // fit, the icon path stays empty and the match still holds.
        if (wcslen(folder) + icon.size() + 2 <= MAX_PATH && PathAppendW(folder, icon.c_str()))
            f.iconPath = folder;
        f.iconIndex = int(l.iconIndex);
    } else {
        f.iconPath = iconPath;
        f.iconIndex = iconIndex;
    }
    return true;
}

BOOL CSoftDetector::DetectRow(size_t row) {
    const SoftRule& rule = m_rules.GetRule(row);
    // Zero in either field means no restriction, so the row applies to every system.
    if (rule.osVer && !GetOSVersionMask(uint16_t(rule.osVer))) return FALSE;
    if (rule.osBit && !((rule.osBit & 0xFF) & BitnessBit())) return FALSE;

    FoundSoft f;
    bool matched = false;
    for (const RegRule& r : rule.regRules) {
        // The assignment inside the condition is intended: the first matching rule ends the loop
        // and leaves its values in f. Shortcut rules are tried only when no registry rule matched.
        if ((matched = MatchRegRule(r, &f))) break;
    }
    if (!matched) {
        for (const LinkRule& l : rule.linkRules) {
            if ((matched = MatchLinkRule(l, &f))) break;
        }
    }
    if (!matched) return FALSE;
    if (!f.requiredPath.empty()) f.version = GetFileVersionText(f.requiredPath);
    AddDetectedSoft(rule.id, RuleTextToWide(rule.name), f.mainPath, f.arguments, f.iconPath,
                    f.iconIndex, f.version, rule.osVer, rule.osBit);
    return TRUE;
}

void CSoftDetector::AddDetectedSoft(uint32_t id, const std::wstring& name,
                                    const std::wstring& mainPath, const std::wstring& arguments,
                                    const std::wstring& iconPath, int iconIndex,
                                    const std::wstring& version, uint32_t osVer, uint32_t osBit) {
    // Held from the duplicate check to the final insert, so two threads cannot both record the
    // same id. The first record of an id is kept and later ones are dropped.
    CLock lock(m_lock);
    if (m_detectedIds.count(id)) return;
    CSoftInfo* info = CSoftInfo::CreateInstance();
    info->m_id = id;
    info->m_name = name;
    if (mainPath.find(L"*NULL*") == std::wstring::npos) {
        info->SetPath(mainPath.c_str());
        info->m_arguments = arguments;
    }
    info->m_iconPath = iconPath;
    info->m_iconIndex = iconIndex;
    if (!version.empty()) info->m_version = version;
    info->m_osVer = osVer;
    info->m_osBit = osBit;
    try {
        m_results.push_back(info);
    } catch (...) {
        // If the list cannot grow, the new record is released here and the error passed on. The id
        // is marked only after the push, so a failed attempt does not block a later one.
        info->Release();
        throw;
    }
    m_detectedIds.insert(id);
}
