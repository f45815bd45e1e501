#include "builder/XmlNesting.h"

namespace {

// Walks a document with TinyXML's own reading rules: where the parser takes
// a quoted attribute value, a comment, a CDATA section, a declaration or an
// unknown "<!" or "<?" construct, the walk steps over the same bytes, and it
// steps over a multi-byte UTF-8 character as a whole (the parser does so even
// when the following bytes are '<' or a quote). The walk ends where the
// parser would end or fail; up to there it counts the parser's open elements.
class NestingWalk {
public:
    NestingWalk(const char* bytes, size_t size) : m_bytes(bytes), m_size(size) {}

    bool Within(int limit) const {
        int depth = 0;
        size_t i = SkipSpace(0);
        while (At(i) != 0) {
            if (At(i) != '<') {
                if (depth == 0) return true;  // the document level holds markup only
                i = Text(i);
            } else if (depth > 0 && Equal(i, "</", false)) {
                // The parser ends an element here or fails.
                i = EndTag(i);
                --depth;
            } else if (Equal(i, "<?xml", true)) {
                i = Declaration(i);
            } else if (Equal(i, "<!--", false)) {
                i = Comment(i);
            } else if (Equal(i, "<![CDATA[", false)) {
                i = CData(i);
            } else if (Equal(i, "<!", false)) {
                i = Unknown(i);
            } else if (IsAlpha(At(i + 1)) || At(i + 1) == '_') {
                if (depth >= limit) return false;
                bool empty = false;
                i = StartTag(i, &empty);
                if (i != kEnd && !empty) ++depth;
            } else {
                i = Unknown(i);
            }
            if (i == kEnd) return true;
            i = SkipSpace(i);
        }
        return true;
    }

private:
    static constexpr size_t kEnd = ~size_t(0);

    unsigned char At(size_t i) const {
        return i < m_size ? static_cast<unsigned char>(m_bytes[i]) : 0;
    }

    // The character classes of the C locale, as the parser uses them.
    static bool IsSpace(unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    static bool IsAsciiAlpha(unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    // Every byte from 127 on counts as a letter.
    static bool IsAlpha(unsigned char c) { return c >= 127 || IsAsciiAlpha(c); }
    static bool IsNameChar(unsigned char c) {
        return IsAlpha(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ':';
    }
    // The parser's UTF-8 lead-byte table: bytes it reads as one character.
    static size_t CharLength(unsigned char c) {
        if (c >= 0xC2 && c <= 0xDF) return 2;
        if (c >= 0xE0 && c <= 0xEF) return 3;
        if (c >= 0xF0 && c <= 0xF4) return 4;
        return 1;
    }
    static unsigned char Lower(unsigned char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
    }

    bool Equal(size_t i, const char* tag, bool ignoreCase) const {
        for (size_t k = 0; tag[k]; ++k) {
            const unsigned char c = At(i + k), t = static_cast<unsigned char>(tag[k]);
            if (c == 0) return false;
            if (ignoreCase ? Lower(c) != Lower(t) : c != t) return false;
        }
        return true;
    }

    // White space and the three byte-order-mark sequences the parser skips.
    size_t SkipSpace(size_t i) const {
        for (;;) {
            if (At(i) == 0xEF &&
                ((At(i + 1) == 0xBB && At(i + 2) == 0xBF) ||
                 (At(i + 1) == 0xBF && (At(i + 2) == 0xBE || At(i + 2) == 0xBF)))) {
                i += 3;
            } else if (IsSpace(At(i))) {
                ++i;
            } else {
                return i;
            }
        }
    }

    // Text content up to the next '<', which is where the result points.
    size_t Text(size_t i) const {
        i = SkipSpace(i);
        while (At(i) != 0 && At(i) != '<') i += IsSpace(At(i)) ? 1 : CharLength(At(i));
        if (At(i) == 0 || At(i + 1) == 0) return kEnd;
        return i;
    }

    // A quoted value, from the character after the opening quote.
    size_t Quoted(size_t i, unsigned char quote) const {
        while (At(i) != 0 && At(i) != quote) i += CharLength(At(i));
        if (At(i) == 0 || At(i + 1) == 0) return kEnd;
        return i + 1;
    }

    size_t Name(size_t i) const {
        if (!IsAlpha(At(i)) && At(i) != '_') return kEnd;
        while (IsNameChar(At(i))) ++i;
        return At(i) == 0 ? kEnd : i;
    }

    size_t Attribute(size_t i) const {
        i = SkipSpace(i);
        if ((i = Name(i)) == kEnd) return kEnd;
        i = SkipSpace(i);
        if (At(i) != '=') return kEnd;
        i = SkipSpace(i + 1);
        const unsigned char c = At(i);
        if (c == 0) return kEnd;
        if (c == '"' || c == '\'') return Quoted(i + 1, c);
        while (At(i) != 0 && !IsSpace(At(i)) && At(i) != '/' && At(i) != '>') {
            if (At(i) == '"' || At(i) == '\'') return kEnd;
            ++i;
        }
        return i;
    }

    size_t StartTag(size_t i, bool* empty) const {
        if ((i = Name(SkipSpace(i + 1))) == kEnd) return kEnd;
        for (;;) {
            i = SkipSpace(i);
            if (At(i) == 0) return kEnd;
            if (At(i) == '/') {
                if (At(i + 1) != '>') return kEnd;
                *empty = true;
                return i + 2;
            }
            if (At(i) == '>') return i + 1;
            if ((i = Attribute(i)) == kEnd || At(i) == 0) return kEnd;
        }
    }

    size_t EndTag(size_t i) const {
        i += 2;
        while (IsNameChar(At(i))) ++i;
        i = SkipSpace(i);
        return At(i) == '>' ? i + 1 : kEnd;
    }

    size_t Declaration(size_t i) const {
        i += 5;
        while (At(i) != 0) {
            if (At(i) == '>') return i + 1;
            i = SkipSpace(i);
            if (At(i) == 0) return kEnd;
            if (Equal(i, "version", true) || Equal(i, "encoding", true) ||
                Equal(i, "standalone", true)) {
                if ((i = Attribute(i)) == kEnd) return kEnd;
            } else {
                while (At(i) != 0 && At(i) != '>' && !IsSpace(At(i))) ++i;
            }
        }
        return kEnd;
    }

    size_t Comment(size_t i) const {
        i += 4;
        while (At(i) != 0 && !Equal(i, "-->", false)) ++i;
        return At(i) == 0 ? kEnd : i + 3;
    }

    size_t CData(size_t i) const {
        i += 9;
        while (At(i) != 0 && !Equal(i, "]]>", false)) ++i;
        if (At(i) == 0 || At(i + 3) == 0) return kEnd;
        return i + 3;
    }

    size_t Unknown(size_t i) const {
        ++i;
        while (At(i) != 0 && At(i) != '>') ++i;
        return At(i) == 0 ? kEnd : i + 1;
    }

    const char* m_bytes;
    size_t m_size;
};

}  // namespace

bool IsXmlNestingWithin(const char* bytes, size_t size, int limit) {
    if (!bytes) return true;
    return NestingWalk(bytes, size).Within(limit);
}
