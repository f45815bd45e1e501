/*
 * Extracts icons from files on demand and keeps their handles in one map, so a second request for
 * the same file, index and size costs only a lookup. ExtractIcon works at any size, while Store
 * and Lookup share the same map under keys fixed at 48 x 48. An icon kept by Store is therefore
 * also what ExtractIcon returns for that file and index at 48 x 48. The map has no lock of its
 * own.
 */
#include "icons/IconCache.h"

#include <shellapi.h>

#include <cwchar>

#include "TextUtil.h"

std::wstring MakeIconCacheKey(const wchar_t* file, int index, int width, int height) {
    if (!file) return L"";
    const std::wstring lower = ToLowerText(file);
    wchar_t numbers[48];
    // C:\A.ico with index 0 at 48 x 48 gives c:\a.ico_0_48_48. Three ints of up to 11 characters,
    // three underscores and the terminator need 37 of the 48 places.
    swprintf(numbers, 48, L"_%d_%d_%d", index, width, height);
    return lower + numbers;
}

CIconCache* CIconCache::GetInstance() {
    static CIconCache cache;
    return &cache;
}

CIconCache::~CIconCache() {
    for (auto& entry : m_icons)
        if (entry.second) DestroyIcon(entry.second);
}

HICON CIconCache::ExtractIcon(const wchar_t* file, int index, int width, int height) {
    if (!file) return nullptr;
    const std::wstring key = MakeIconCacheKey(file, index, width, height);
    auto it = m_icons.find(key);
    // An entry holding null counts as a miss and is extracted again.
    if (it != m_icons.end() && it->second) return it->second;

    HICON icon = nullptr;
    UINT id = 0;
    // The exact size is tried first; only when that fails does the code below take the shell's
    // standard sizes.
    if (PrivateExtractIconsW(file, index, width, height, &icon, &id, 1, LR_LOADFROMFILE) != 1 ||
        icon == reinterpret_cast<HICON>(INVALID_HANDLE_VALUE))
        icon = nullptr;
    if (!icon) {
        HICON large = nullptr, small = nullptr;
        // Wine writes stale handles into both slots of a file without icons
        // and returns 0: only a count says that they are icons.
        const UINT got = ExtractIconExW(file, index, &large, &small, 1);
        if (got == 0 || got == UINT(-1)) large = small = nullptr;
        // Both slots may hold the same handle. Dropping one keeps the returned icon from being
        // destroyed as the spare.
        if (large == small) small = nullptr;
        icon = large ? large : small;
        if (large && small) DestroyIcon(small);
    }
    // A failure is not remembered, so the next request tries the file again.
    if (!icon) return nullptr;
    HICON& slot = m_icons[key];
    if (slot && slot != icon) DestroyIcon(slot);
    slot = icon;
    return icon;
}

void CIconCache::Store(const wchar_t* file, int index, HICON icon) {
    const std::wstring key = MakeIconCacheKey(file, index, 48, 48);
    HICON& slot = m_icons[key];
    // Storing the same handle again must not destroy it, hence the comparison.
    if (slot && slot != icon) DestroyIcon(slot);
    slot = icon;
}

HICON CIconCache::Lookup(const wchar_t* file, int index) const {
    auto it = m_icons.find(MakeIconCacheKey(file, index, 48, 48));
    return it == m_icons.end() ? nullptr : it->second;
}
