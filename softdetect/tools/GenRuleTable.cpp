// Build-time generator of ZQBase.dat: reads the readable rule source,
// converts its texts from UTF-8 to code page 936 and writes the table.
// Runs on the build machine (iconv from the C library).
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "RuleSource.h"
#include "RuleTableWriter.h"

namespace {

// Converts the text in one iconv call and throws when a character has no CP936 form, so a text is
// never written with characters missing.
std::string ToCp936(const std::string& utf8) {
    if (utf8.empty()) return {};
    iconv_t cd = iconv_open("CP936", "UTF-8");
    if (cd == iconv_t(-1)) throw std::runtime_error("iconv has no CP936");
    // CP936 needs at most two bytes per character and UTF-8 at least one, so this is always
    // enough. A 3-byte Chinese character gets 10 bytes, uses 2, and the resize below cuts 10 - 8 =
    // 2.
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = &out[0];
    size_t outLeft = out.size();
    size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    // Closed before the result is tested, so that the throw does not leak the descriptor.
    iconv_close(cd);
    if (r == size_t(-1)) throw std::runtime_error("text not representable in CP936: " + utf8);
    out.resize(out.size() - outLeft);
    return out;
}

// Works in place and must run once per rule, since a second pass would read CP936 bytes as UTF-8.
// It has to precede the writing because the stored text lengths count converted bytes.
void Convert(SoftRule& rule) {
    rule.name = ToCp936(rule.name);
    for (auto& r : rule.regRules) {
        for (std::string* s : {&r.subKey, &r.valueName, &r.iconFile, &r.mainFile, &r.arguments,
                               &r.requiredFile, &r.versionSubKey, &r.versionValueName})
            *s = ToCp936(*s);
    }
    for (auto& l : rule.linkRules) {
        for (std::string* s :
             {&l.linkPath, &l.iconFile, &l.exeName, &l.arguments, &l.extra1, &l.extra3, &l.extra4})
            *s = ToCp936(*s);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s <rules source> <table out>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    RuleSourceResult parsed = ParseRuleSource(text.str());
    if (!parsed.error.empty()) {
        fprintf(stderr, "%s: %s\n", argv[1], parsed.error.c_str());
        return 1;
    }
    // The reader's lookup by id returns the first match, so a second rule with the same id could
    // not be found through it. Such a source is refused.
    std::set<uint32_t> ids;
    try {
        for (auto& rule : parsed.rules) {
            if (!ids.insert(rule.id).second) {
                fprintf(stderr, "%s: id %u is used twice\n", argv[1], rule.id);
                return 1;
            }
            Convert(rule);
        }
        NxfImage image = WriteRuleTable(parsed.rules);
        // Opened only when the whole image exists, so a failed conversion or an oversized row
        // leaves an earlier table file untouched.
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.bytes.data()),
                  std::streamsize(image.bytes.size()));
        // This also catches a file that could not be opened, because writing to such a stream
        // keeps it in the failed state.
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
