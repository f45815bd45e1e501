// Decoded rows of the rule table. Plain data without Windows types so that
// the table writer and the build-time generator share them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One registry rule: the REG half locates the program's folder and files,
// the REG2 half names a required file and where a version text is kept.
// Texts are code page 936 bytes, empty when absent.
struct RegRule {
    uint32_t rootKey = 0;  // a predefined key such as HKEY_LOCAL_MACHINE
    std::string subKey;
    std::string valueName;
    std::string iconFile;
    uint32_t iconIndex = 0;
    std::string mainFile;
    std::string arguments;
    // REG2
    std::string requiredFile;
    uint32_t versionRootKey = 0;
    std::string versionSubKey;
    std::string versionValueName;
};

// One shortcut rule: a shortcut relative to a Start-menu programs folder.
struct LinkRule {
    std::string linkPath;
    std::string iconFile;
    uint32_t iconIndex = 0;
    std::string exeName;
    std::string arguments;
    // LINK2: carried in the table, read by nothing.
    std::string extra1;
    uint32_t extra2 = 0;
    std::string extra3;
    std::string extra4;
};

struct SoftRule {
    uint32_t id = 0;
    std::string name;  // code page 936
    uint32_t osVer = 0;
    uint32_t osBit = 0;
    std::vector<RegRule> regRules;
    std::vector<LinkRule> linkRules;
};

// Column names of the rule table.
namespace rulecol {
constexpr const char16_t* kId = u"ID";
constexpr const char16_t* kName = u"NAME";
constexpr const char16_t* kOsVer = u"OSVER";
constexpr const char16_t* kOsBit = u"OSBIT";
constexpr const char16_t* kReg = u"REG";
constexpr const char16_t* kLink = u"LINK";
constexpr const char16_t* kReg2 = u"REG2";
constexpr const char16_t* kLink2 = u"LINK2";
}  // namespace rulecol
