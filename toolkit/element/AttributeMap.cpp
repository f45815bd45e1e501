/*
 * Turns attribute texts into typed values. The getters look up a key and pass its text to the
 * matching parser. Malformed text is not reported: a getter returns true for any key that is
 * present, and what could not be read comes out as 0 or false.
 */
#include "element/AttributeMap.h"

#include <cwchar>
#include <cstdlib>

bool ParseAttrBool(const std::wstring& text) {
    return text == L"true";
}

int ParseAttrInt(const std::wstring& text) {
    // Reading stops at the first character that does not fit: "12px" gives 12, and "abc" gives 0.
    return static_cast<int>(wcstol(text.c_str(), nullptr, 10));
}

RECT ParseAttrRect(const std::wstring& text) {
    int v[4] = {0, 0, 0, 0};
    // A short text fills from the left: "5,6" gives left 5, top 6 and zeros for the rest.
    swscanf(text.c_str(), L"%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3]);
    RECT rc = {v[0], v[1], v[2], v[3]};
    return rc;
}

void ParseAttrPair(const std::wstring& text, int* first, int* second) {
    int a = 0, b = 0;
    swscanf(text.c_str(), L"%d,%d", &a, &b);
    *first = a;
    *second = b;
}

COLORREF ParseAttrColor(const std::wstring& text) {
    int r = 0, g = 0, b = 0;
    swscanf(text.c_str(), L"%d,%d,%d", &r, &g, &b);
    // Values outside a byte wrap instead of being limited: 300 becomes 44, and -1 becomes 255.
    return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

bool XAttributeMap::GetText(const char* key, std::wstring* out) const {
    const XAttrValue* v = Find(key);
    if (!v) return false;
    *out = v->Text();
    return true;
}

bool XAttributeMap::GetBool(const char* key, bool* out) const {
    const XAttrValue* v = Find(key);
    if (!v) return false;
    *out = ParseAttrBool(v->Text());
    return true;
}

bool XAttributeMap::GetInt(const char* key, int* out) const {
    const XAttrValue* v = Find(key);
    if (!v) return false;
    *out = ParseAttrInt(v->Text());
    return true;
}

bool XAttributeMap::GetRect(const char* key, RECT* out) const {
    const XAttrValue* v = Find(key);
    if (!v) return false;
    *out = ParseAttrRect(v->Text());
    return true;
}

bool XAttributeMap::GetPair(const char* key, int* first, int* second) const {
    const XAttrValue* v = Find(key);
    if (!v) return false;
    ParseAttrPair(v->Text(), first, second);
    return true;
}

bool XAttributeMap::GetColor(const char* key, COLORREF* out) const {
    const XAttrValue* v = Find(key);
    if (!v) return false;
    *out = ParseAttrColor(v->Text());
    return true;
}
