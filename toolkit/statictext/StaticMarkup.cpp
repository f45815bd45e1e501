// Mark-up reading of CXStatic: <font> runs with bold, colour and link.
#include <cwchar>

#include "statictext/XStatic.h"

namespace {

void AppendPlain(const std::wstring& text, size_t from, size_t to, std::vector<XStaticGlyph>* out) {
    for (size_t i = from; i < to && i < text.size(); ++i) {
        XStaticGlyph g;
        g.ch = text[i];
        out->push_back(g);
    }
}

// The text between the first double quote at or after `from` and the next
// one; false when either quote is missing.
bool QuotedAfter(const std::wstring& run, size_t from, size_t* begin, size_t* end) {
    const size_t open = run.find(L'"', from);
    if (open == std::wstring::npos) return false;
    const size_t close = run.find(L'"', open + 1);
    if (close == std::wstring::npos) return false;
    *begin = open + 1;
    *end = close;
    return true;
}

}  // namespace

std::vector<XStaticGlyph> CXStatic::ParseMarkup(const std::wstring& text) {
    static const wchar_t kOpen[] = L"<font";
    static const wchar_t kClose[] = L"</font>";
    std::vector<XStaticGlyph> out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find(kOpen, pos);
        if (open == std::wstring::npos) {
            AppendPlain(text, pos, text.size(), &out);
            break;
        }
        AppendPlain(text, pos, open, &out);
        const size_t close = text.find(kClose, open);
        if (close == std::wstring::npos) {
            // An unclosed run is shown as it was written.
            AppendPlain(text, open, text.size(), &out);
            break;
        }
        const size_t end = close + 7;
        ParseFontRun(text.substr(open, end - open), &out);
        pos = end;
    }
    return out;
}

void CXStatic::ParseFontRun(const std::wstring& run, std::vector<XStaticGlyph>* out) {
    if (!out) return;
    XStaticGlyph proto;
    proto.bold =
        (run.find(L"<b>") != std::wstring::npos || run.find(L"<B>") != std::wstring::npos) ? 1 : 0;
    size_t begin = 0, end = 0;
    const size_t href = run.find(L"href=");
    if (href != std::wstring::npos && QuotedAfter(run, href + 4, &begin, &end)) {
        proto.link = 1;
        proto.address = run.substr(begin, end - begin);
        proto.color = kLinkColor;
    }
    const size_t color = run.find(L"color=");
    if (color != std::wstring::npos && QuotedAfter(run, color + 5, &begin, &end)) {
        // The character right after the quote is the "#" of "#RRGGBB"-style
        // values; the digits are used as a COLORREF as they stand.
        const std::wstring digits = begin + 1 < end ? run.substr(begin + 1, end - begin - 1) : L"";
        proto.color = COLORREF(wcstol(digits.c_str(), nullptr, 16));
        proto.ownColor = 1;
    }
    std::wstring content = run;
    const int passes = proto.bold ? 2 : 1;
    for (int i = 0; i < passes; ++i) {
        if (content.empty()) break;
        const size_t gt = content.find(L'>');
        if (gt == std::wstring::npos) break;
        content = content.substr(gt + 1);
        const size_t lt = content.rfind(L'<');
        if (lt != std::wstring::npos) content = content.substr(0, lt);
    }
    for (wchar_t ch : content) {
        XStaticGlyph g = proto;
        g.ch = ch;
        out->push_back(g);
    }
}
