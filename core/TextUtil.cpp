/*
 * Splits, trims, lower-cases and converts strings: the splitters copy their pieces out, the
 * trimmers change their argument in place, and SplitByDelimiter adds what SplitString finds to the
 * caller's list.
 */
#include "TextUtil.h"

#include <windows.h>

std::wstring ToLowerText(const std::wstring& text) {
    std::wstring lower = text;
    if (!lower.empty()) CharLowerBuffW(&lower[0], static_cast<DWORD>(lower.size()));
    return lower;
}

std::wstring ToLowerText(const wchar_t* text) {
    return text ? ToLowerText(std::wstring(text)) : std::wstring();
}

std::vector<std::wstring> SplitString(const std::wstring& text, const std::wstring& separator) {
    std::vector<std::wstring> pieces;
    // An empty separator would be found at start again and again without moving it, so the loop
    // below would never end.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    // With "a,,b" and "," the hits at 1 and 2 give "a" and "", and the rest from 3 gives "b".
    for (size_t hit; (hit = text.find(separator, start)) != std::wstring::npos;
         start = hit + separator.size()) {
        pieces.push_back(text.substr(start, hit - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

void SplitByDelimiter(const std::wstring& text, const std::wstring& delimiter,
                      std::vector<std::wstring>& pieces) {
    if (text.empty()) return;
    std::vector<std::wstring> found = SplitString(text, delimiter);
    pieces.insert(pieces.end(), found.begin(), found.end());
}

void TrimLeftChars(const std::wstring& set, std::wstring& text) {
    if (set.empty()) return;
    size_t first = text.find_first_not_of(set);
    text.erase(0, first == std::wstring::npos ? text.size() : first);
}

void TrimRightChars(std::wstring& text) {
    size_t last = text.find_last_not_of(L" \"'\t");
    // npos means that nothing but trimmed characters is left, so all go; in "ab " the last kept
    // character is at 1 and the cut starts at 2.
    text.erase(last == std::wstring::npos ? 0 : last + 1);
}

std::wstring Utf8ToCString(const char* utf8) {
    if (!utf8 || !*utf8) return std::wstring();
    // The length -1 counts the terminator too: "ab" gives 3, so the string gets 2 units.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 1) return std::wstring();
    std::wstring text(n - 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &text[0], n);
    return text;
}

std::string WideToUtf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr,
                        nullptr);
    return out;
}
