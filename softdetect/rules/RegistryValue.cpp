/*
 * Reads a registry value into a zero-padded buffer and extracts a drive path or a version number
 * from it. The data may hold code page 936 bytes or UTF-16, and the parsers tell which from the
 * content, not from the registry type. They look for a zero to find the end, because the buffer
 * has one fixed size whatever the value's length.
 */
#include "RegistryValue.h"

#include <cstring>

#include "TextCodec.h"

namespace {

constexpr DWORD kMaxValueBytes = 780;
// The 8 bytes beyond the limit are never offered to the query, so they stay zero behind the
// longest value.
constexpr DWORD kBufferBytes = 788;

bool IsDriveLetter(unsigned c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(unsigned c) {
    return c >= '0' && c <= '9';
}

// Shared by the byte and the UTF-16 reading; Next(i) steps over a
// double-byte character as a whole.
template <typename Char, typename Step>
bool ParsePath(const Char* s, size_t n, Step next, size_t* begin, size_t* end) {
    size_t i = 0;
    Char quote = 0;
    if (i < n && (s[i] == Char('"') || s[i] == Char('\''))) quote = s[i++];
    if (i + 3 > n || !IsDriveLetter(unsigned(s[i])) || s[i + 1] != Char(':') ||
        s[i + 2] != Char('\\'))
        return false;
    *begin = i;
    // Unquoted text is taken whole, including arguments: C:\App\a.exe /s stays as it is, while in
    // quotes the path ends at the closing one.
    if (!quote) {
        *end = n;
        return true;
    }
    for (size_t j = i; j < n; j = next(s, n, j)) {
        if (s[j] == quote) {
            *end = j;
            return true;
        }
    }
    return false;
}

size_t NextByte(const char* s, size_t n, size_t j) {
    // A lead byte at the very end counts as one, so the index never passes n.
    if (IsDBCSLeadByteEx(kRuleCodePage, static_cast<unsigned char>(s[j])) && j + 1 < n)
        return j + 2;
    return j + 1;
}

size_t NextWide(const wchar_t*, size_t, size_t j) {
    return j + 1;
}

}  // namespace

bool ReadRegistryData(RegistryView view, uint32_t rootKey, const std::wstring& subKey,
                      const std::wstring& valueName, std::vector<uint8_t>* data) {
    data->clear();
    if (subKey.empty() || valueName.empty()) return false;
    const REGSAM sam = KEY_READ | (view == kRegView64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY);
    HKEY key = nullptr;
    HKEY root = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(rootKey));
    if (RegOpenKeyExW(root, subKey.c_str(), 0, sam, &key) != ERROR_SUCCESS) return false;
    DWORD type = 0, size = 0;
    bool ok = false;
    if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_BINARY || type == REG_MULTI_SZ) &&
        size <= kMaxValueBytes) {
        data->assign(kBufferBytes, 0);
        // The size is capped again here, as the value can change between the two queries.
        DWORD got = kMaxValueBytes;
        ok = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, data->data(), &got) ==
                 ERROR_SUCCESS &&
             got <= kMaxValueBytes;
        if (!ok) data->clear();
    }
    RegCloseKey(key);
    return ok;
}

std::wstring ParseRegPathData(const std::vector<uint8_t>& data) {
    if (data.empty()) return {};
    const char* bytes = reinterpret_cast<const char*>(data.data());
    size_t begin = 0, end = 0;
    if (ParsePath(bytes, strnlen(bytes, data.size()), NextByte, &begin, &end))
        return RuleTextToWide(bytes + begin, end - begin);
    std::wstring wide(data.size() / 2, L'\0');
    memcpy(&wide[0], data.data(), wide.size() * 2);
    wide.resize(wcsnlen(wide.c_str(), wide.size()));
    if (ParsePath(wide.c_str(), wide.size(), NextWide, &begin, &end))
        return wide.substr(begin, end - begin);
    return {};
}

std::wstring NormalizeVersionText(const std::wstring& text) {
    std::wstring out;
    int separators = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (IsDigit(c)) {
            out.push_back(c);
            continue;
        }
        // Other characters vanish without separating: 1.2b3 gives 1.23.
        if (c != L',' && c != L'.') continue;
        // A missing part becomes 0, so ,5 gives 0.5.
        if (out.empty())
            out = L"0.";
        else if (out.back() == L'.')
            out += L"0.";
        else
            out += L".";
        if (++separators == 3) {
            size_t j = i + 1;
            while (j < text.size() && !IsDigit(text[j])) ++j;
            size_t k = j;
            while (k < text.size() && IsDigit(text[k])) ++k;
            out += k > j ? text.substr(j, k - j) : L"0";
            break;
        }
    }
    return out;
}

std::wstring ParseRegVersionData(const std::vector<uint8_t>& data) {
    if (data.size() < 2) return {};
    const wchar_t first = wchar_t(data[0] | (data[1] << 8));
    // The bytes 37 00 read as the digit 7 in UTF-16, while 37 2E gives 0x2E37, no digit, and falls
    // through to the byte text.
    if (IsDigit(first)) {
        std::wstring wide(data.size() / 2, L'\0');
        memcpy(&wide[0], data.data(), wide.size() * 2);
        wide.resize(wcsnlen(wide.c_str(), wide.size()));
        return NormalizeVersionText(wide);
    }
    if (IsDigit(data[0])) {
        const char* bytes = reinterpret_cast<const char*>(data.data());
        return NormalizeVersionText(RuleTextToWide(bytes, strnlen(bytes, data.size())));
    }
    return {};
}
