/*
 * Converts between code page 936 bytes and UTF-16 in two passes, one to measure and one to fill;
 * empty or unconvertible input gives an empty text.
 */
#include "TextCodec.h"

#include <windows.h>

std::wstring RuleTextToWide(const char* text, size_t length) {
    // The API takes an int length, where a larger size would turn negative.
    if (!text || !length || length > 0x7FFFFFFF) return {};
    int n = MultiByteToWideChar(kRuleCodePage, 0, text, int(length), nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(kRuleCodePage, 0, text, int(length), &out[0], n);
    return out;
}

std::wstring RuleTextToWide(const std::string& text) {
    return RuleTextToWide(text.data(), text.size());
}

std::string WideToRuleText(const std::wstring& text) {
    if (text.empty() || text.size() > 0x7FFFFFFF) return {};
    int n = WideCharToMultiByte(kRuleCodePage, 0, text.data(), int(text.size()), nullptr, 0,
                                nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(kRuleCodePage, 0, text.data(), int(text.size()), &out[0], n, nullptr,
                        nullptr);
    return out;
}

std::string LowerRuleText(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        // A trail byte can have the value of a capital letter: in 81 41 the 41 is half of a
        // character and is skipped.
        if (IsDBCSLeadByteEx(kRuleCodePage, c) && i + 1 < out.size()) {
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            out[i] = char(c - 'A' + 'a');
        }
    }
    return out;
}
