// CIconCache: the process-wide cache of extracted icons, keyed by the file
// (without regard to case), the icon index and the size. Entries live until
// the process ends, when every icon is destroyed.
#pragma once
#include <windows.h>
#include <shellapi.h>

// The shell's ExtractIcon macro would rename the cache's operation.
#ifdef ExtractIcon
#undef ExtractIcon
#endif

#include <map>
#include <string>

// "%s_%d_%d_%d" of the lower-case path, index, width and height; a null
// path gives "".
std::wstring MakeIconCacheKey(const wchar_t* file, int index, int width, int height);

class CIconCache {
public:
    static CIconCache* GetInstance();

    // The icon at the size, extracted on first use; owned by the cache.
    HICON ExtractIcon(const wchar_t* file, int index, int width, int height);
    // Store and look up at 48 x 48; a stored icon replaces (and destroys)
    // the one before it.
    void Store(const wchar_t* file, int index, HICON icon);
    HICON Lookup(const wchar_t* file, int index) const;

    size_t Count() const { return m_icons.size(); }
    ~CIconCache();

private:
    CIconCache() {}
    CIconCache(const CIconCache&) = delete;
    CIconCache& operator=(const CIconCache&) = delete;

    std::map<std::wstring, HICON> m_icons;
};
