/*
 * Extracts address text from browser event arguments and classifies it. NormalizeEventAddress
 * comes before the two tests, which compare with lower-case text only.
 */
#include "web/NavigationAddress.h"

#include "TextUtil.h"

namespace {

bool ReadText(BSTR text, std::wstring& address) {
    // The length comes from the BSTR itself, so embedded null characters are kept.
    address = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    return true;
}

}  // namespace

bool ReadAddressArgument(const VARIANT& arg, std::wstring& address) {
    switch (V_VT(&arg)) {
        case VT_BSTR:
            return ReadText(V_BSTR(&arg), address);
        case VT_BSTR | VT_BYREF:
            return V_BSTRREF(&arg) && ReadText(*V_BSTRREF(&arg), address);
        case VT_VARIANT | VT_BYREF: {
            // One level of indirection only: a variant that itself holds a by-reference string is
            // refused.
            const VARIANT* inner = V_VARIANTREF(&arg);
            return inner && V_VT(inner) == VT_BSTR && ReadText(V_BSTR(inner), address);
        }
        default:
            return false;
    }
}

std::wstring NormalizeEventAddress(const std::wstring& address, bool removeBlanks) {
    std::wstring text = address;
    if (removeBlanks) {
        std::wstring kept;
        // With blanks removed, "Java Script:" ends up as "javascript:" and is found by
        // HoldsJavascript.
        for (wchar_t c : text)
            if (c != L' ' && c != L'\t') kept += c;
        text.swap(kept);
    }
    return ToLowerText(text);
}

bool IsBlankUrl(const std::wstring& normalized) {
    return normalized.empty() || normalized == L"about:blank";
}

bool HoldsJavascript(const std::wstring& normalized) {
    return normalized.find(L"javascript:") != std::wstring::npos;
}
