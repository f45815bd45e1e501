/*
 * Asks the system, or a function put in its place, for a key's name, with a buffer that grows up
 * to a fixed limit.
 */
#include "childwnd/KeyNames.h"

#include <vector>

namespace {

KeyNameTextFn g_keyNameText = nullptr;

const int kFirstBuffer = 64;
const int kLargestBuffer = 64 * 1024;  // no key has a longer name

}  // namespace

KeyNameTextFn SetKeyNameTextFn(KeyNameTextFn fn) {
    KeyNameTextFn old = g_keyNameText;
    g_keyNameText = fn;
    return old;
}

std::wstring GetKeyDisplayName(UINT virtualKey, bool extended) {
    KeyNameTextFn keyName = g_keyNameText ? g_keyNameText : &::GetKeyNameTextW;
    const UINT scan = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // Scan code 0x1D with the extended flag gives 0x011D0000.
    const LONG lParam = static_cast<LONG>((scan << 16) | (extended ? (1u << 24) : 0u));
    std::vector<wchar_t> buffer;
    // The count leaves out the final zero: 62 characters in a buffer of 64 are accepted, 63 lead
    // to another try with 128.
    for (int size = kFirstBuffer;; size *= 2) {
        buffer.assign(static_cast<size_t>(size), L'\0');
        const int n = keyName(lParam, buffer.data(), size);
        if (n <= 0) return std::wstring();
        // A name that fills the buffer may have been cut.
        if (n < size - 1 || size >= kLargestBuffer)
            return std::wstring(buffer.data(), static_cast<size_t>(n < size ? n : size - 1));
    }
}
