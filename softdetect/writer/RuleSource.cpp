/*
 * Reads the rule source line by line and builds one SoftRule per [id] block. Parser::Run passes
 * each trimmed line to ParseLine, which opens a block or stores a value in the latest one; list
 * keys are split into fields and go to a method of their own. The first error ends the run and
 * drops all rules, so a caller gets either the full list or a message.
 */
#include "RuleSource.h"

#include <cstdlib>
#include <sstream>

namespace {

// Removing '\r' lets files with Windows line ends parse like the others, since getline cuts only
// at '\n'.
std::string Trim(const std::string& s) {
    const char* ws = " \t\r";
    size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

// Empty fields are kept because their position carries the meaning: "a||b" gives "a", "" and "b",
// and an empty value gives one empty field.
std::vector<std::string> SplitFields(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t bar = s.find('|', start);
        out.push_back(Trim(s.substr(start, bar == std::string::npos ? bar : bar - start)));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

// An empty text counts as 0, so optional numbers can be left out. Base 0 accepts 0x10 as 16, but
// also reads 010 as octal 8. Trailing characters, as in "12a", are refused.
bool ParseNumber(const std::string& s, uint32_t* out) {
    if (s.empty()) {
        *out = 0;
        return true;
    }
    char* end = nullptr;
    unsigned long v = strtoul(s.c_str(), &end, 0);
    if (*end || v > 0xFFFFFFFFul) return false;
    *out = uint32_t(v);
    return true;
}

// Names are matched with exact case; other text must be a number. An empty text therefore gives 0,
// which Reg refuses and Reg2 accepts as no version key.
bool ParseRoot(const std::string& s, uint32_t* out) {
    static const struct {
        const char* shortName;
        const char* longName;
        uint32_t value;
    } roots[] = {{"HKCR", "HKEY_CLASSES_ROOT", 0x80000000u},
                 {"HKCU", "HKEY_CURRENT_USER", 0x80000001u},
                 {"HKLM", "HKEY_LOCAL_MACHINE", 0x80000002u},
                 {"HKU", "HKEY_USERS", 0x80000003u}};
    for (const auto& r : roots) {
        if (s == r.shortName || s == r.longName) {
            *out = r.value;
            return true;
        }
    }
    return ParseNumber(s, out);
}

// Serves one Run only, since the rules and the line count are not reset.
class Parser {
public:
    RuleSourceResult Run(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            // Blank and comment lines are counted too, so the number in an error matches the line
            // in an editor.
            ++lineNo_;
            std::string t = Trim(line);
            // '#' starts a comment only at the beginning of a line. After a value it is part of
            // the value.
            if (t.empty() || t[0] == '#') continue;
            if (!ParseLine(t)) {
                result_.rules.clear();
                result_.error = "line " + std::to_string(lineNo_) + ": " + error_;
                return result_;
            }
        }
        return result_;
    }

private:
    // Returns false so that a caller can record the message and leave in one expression, as in
    // ParseNumber(...) || Fail(...).
    bool Fail(const std::string& what) {
        error_ = what;
        return false;
    }

    bool ParseLine(const std::string& t) {
        if (t.front() == '[') {
            uint32_t id = 0;
            // The test of the last character comes first, so a lone "[" never reaches t.size() -
            // 2. "[]" parses as 0 and is refused, as 0 is also the id of a decoded row without an
            // id cell.
            if (t.back() != ']' || !ParseNumber(Trim(t.substr(1, t.size() - 2)), &id) || !id)
                return Fail("expected [id] with a non-zero number");
            result_.rules.emplace_back();
            result_.rules.back().id = id;
            lastRegHasSecond_ = lastLinkHasSecond_ = false;
            return true;
        }
        // Only the first '=' separates, so values such as program arguments may contain more of
        // them.
        size_t eq = t.find('=');
        if (eq == std::string::npos) return Fail("expected key = value");
        // Guards the back() call below, which needs at least one rule.
        if (result_.rules.empty()) return Fail("a value before the first [id]");
        const std::string key = Trim(t.substr(0, eq));
        const std::string value = Trim(t.substr(eq + 1));
        SoftRule& rule = result_.rules.back();
        if (key == "name") {
            rule.name = value;
            return true;
        }
        if (key == "osver") return ParseNumber(value, &rule.osVer) || Fail("bad osver");
        if (key == "osbit") return ParseNumber(value, &rule.osBit) || Fail("bad osbit");
        std::vector<std::string> f = SplitFields(value);
        if (key == "reg") return Reg(rule, f);
        if (key == "reg2") return Reg2(rule, f);
        if (key == "link") return Link(rule, f);
        if (key == "link2") return Link2(rule, f);
        return Fail("unknown key '" + key + "'");
    }

    // Missing trailing fields become empty and surplus ones are an error. "HKLM | Software" has
    // two fields and grows to seven, which leaves the icon index at 0.
    bool Fields(std::vector<std::string>& f, size_t n) {
        if (f.size() > n) return Fail("more than " + std::to_string(n) + " fields");
        f.resize(n);
        return true;
    }

    bool Reg(SoftRule& rule, std::vector<std::string>& f) {
        if (!Fields(f, 7)) return false;
        RegRule r;
        if (!ParseRoot(f[0], &r.rootKey) || !r.rootKey) return Fail("bad root key");
        r.subKey = f[1];
        r.valueName = f[2];
        r.iconFile = f[3];
        if (!ParseNumber(f[4], &r.iconIndex)) return Fail("bad icon index");
        r.mainFile = f[5];
        r.arguments = f[6];
        rule.regRules.push_back(r);
        lastRegHasSecond_ = false;
        return true;
    }

    // Completes the latest reg of the block. Other keys may stand between the two, but a second
    // reg2 for the same reg is refused instead of overwriting the first.
    bool Reg2(SoftRule& rule, std::vector<std::string>& f) {
        if (rule.regRules.empty() || lastRegHasSecond_) return Fail("reg2 must follow its reg");
        if (!Fields(f, 4)) return false;
        // Fields are written straight into the stored rule. A failure halfway does no harm because
        // Run then discards all rules.
        RegRule& r = rule.regRules.back();
        r.requiredFile = f[0];
        if (!ParseRoot(f[1], &r.versionRootKey)) return Fail("bad version root key");
        r.versionSubKey = f[2];
        r.versionValueName = f[3];
        lastRegHasSecond_ = true;
        return true;
    }

    bool Link(SoftRule& rule, std::vector<std::string>& f) {
        if (!Fields(f, 5)) return false;
        LinkRule r;
        r.linkPath = f[0];
        if (r.linkPath.empty()) return Fail("a link rule needs a shortcut path");
        r.iconFile = f[1];
        if (!ParseNumber(f[2], &r.iconIndex)) return Fail("bad icon index");
        r.exeName = f[3];
        r.arguments = f[4];
        rule.linkRules.push_back(r);
        lastLinkHasSecond_ = false;
        return true;
    }

    bool Link2(SoftRule& rule, std::vector<std::string>& f) {
        if (rule.linkRules.empty() || lastLinkHasSecond_) return Fail("link2 must follow its link");
        if (!Fields(f, 4)) return false;
        LinkRule& r = rule.linkRules.back();
        r.extra1 = f[0];
        if (!ParseNumber(f[1], &r.extra2)) return Fail("bad number");
        r.extra3 = f[2];
        r.extra4 = f[3];
        lastLinkHasSecond_ = true;
        return true;
    }

    RuleSourceResult result_;
    int lineNo_ = 0;
    std::string error_;
    // True once the latest reg has its reg2. A new reg or a new block resets it, and
    // lastLinkHasSecond_ follows the same pattern for links.
    bool lastRegHasSecond_ = false;
    bool lastLinkHasSecond_ = false;
};

}  // namespace

RuleSourceResult ParseRuleSource(const std::string& text) {
    return Parser().Run(text);
}
