/*
 * Serves files and images by name from a package that is either an archive or a plain folder, and
 * caches the resulting GDI handles. A name starting with a backslash is looked up in the open
 * archive, or below the package path when no archive is open; other names are taken as disk paths.
 * GetImage builds on ReadFileBytes and picks a decoder from the first bytes. Packages are shared
 * through GetResourcePackage, one for each distinct name.
 */
#include "resource/ResourcePackage.h"

#include <shlwapi.h>

#include <cstring>
#include <new>

#include "resource/ImageDecoders.h"

namespace {

constexpr size_t kPathLimit = MAX_PATH - 1;  // 259 characters

std::wstring CutPath(const std::wstring& path) {
    return path.size() > kPathLimit ? path.substr(0, kPathLimit) : path;
}

}  // namespace

HRESULT CResourcePackage::Open(const wchar_t* path) {
    // Clearing forgets the handles without deleting the GDI objects, which drawables may still be
    // using.
    m_images.clear();
    m_handles.clear();
    m_path = path ? path : L"";
    m_archive.Close();
    // "skin" opens "skin.uiz", while m_path keeps "skin" as the folder used when that archive
    // cannot be opened.
    return m_archive.Open((m_path + L".uiz").c_str()) ? S_OK : E_INVALIDARG;
}

int32_t CResourcePackage::ReadFileBytes(const wchar_t* name, CXAutoArray<unsigned char>& out) {
    if (!name) return 0;
    if (name[0] == L'\\' && m_archive.IsOpen()) {
        PackageEntry entry;
        if (!m_archive.FindEntry(name, &entry)) return 0;
        if (entry.dataSize >= uint32_t(INT32_MAX)) return -1;
        // The extra zeroed byte terminates the data for callers that read it as text; it is not
        // part of the returned count.
        unsigned char* buffer = new (std::nothrow) unsigned char[entry.dataSize + 1]();
        if (!buffer) return -1;
        int32_t count = m_archive.ReadEntry(name, buffer, int32_t(entry.dataSize));
        // `out` keeps its former content when nothing was read.
        if (count <= 0) {
            delete[] buffer;
            return count;
        }
        out.Attach(buffer);
        return count;
    }
    if (name[0] == L'\\') {
        wchar_t path[MAX_PATH];
        // The cut to 259 characters guarantees that the copy and its terminator fit.
        wcscpy(path, CutPath(m_path).c_str());
        if (!PathAppendW(path, name)) return 0;
        return ReadFromDisk(path, out);
    }
    return ReadFromDisk(CutPath(name), out);
}

int32_t CResourcePackage::ReadFromDisk(const std::wstring& path, CXAutoArray<unsigned char>& out) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    LARGE_INTEGER length{};
    int32_t result = 0;
    if (GetFileSizeEx(file, &length) && length.QuadPart >= 0 && length.QuadPart < INT32_MAX) {
        const DWORD size = DWORD(length.QuadPart);
        unsigned char* buffer = new (std::nothrow) unsigned char[size + 1];
        DWORD read = 0;
        // An empty file skips ReadFile and still attaches a one-byte terminated buffer, but
        // returns 0 just as a missing file does.
        if (buffer && (size == 0 || ReadFile(file, buffer, size, &read, nullptr)) && read == size) {
            buffer[size] = 0;
            out.Attach(buffer);
            result = int32_t(size);
        } else {
            delete[] buffer;
        }
    }
    CloseHandle(file);
    return result;
}

HBITMAP CResourcePackage::GetImage(const wchar_t* name) {
    if (!name) return nullptr;
    const std::wstring key = std::wstring(L"image_file_") + name;
    auto found = m_images.find(key);
    if (found != m_images.end()) return found->second;

    CXAutoArray<unsigned char> bytes;
    const int32_t count = ReadFileBytes(name, bytes);
    HBITMAP bitmap = nullptr;
    // Both signature bytes must exist before they are tested; the file extension plays no part.
    if (count >= 2) {
        const unsigned char* b = bytes.Get();
        if (b[0] == 0x89 && b[1] == 'P')
            bitmap = DecodePngBytes(b, count);
        else if (b[0] == 'B' && b[1] == 'M')
            bitmap = CreateBitmapFromBmpBytes(b, count);
    }
    // Only successes are cached, so a failed name is read again next time. The cached handle is
    // shared, so callers must not delete it.
    if (bitmap) m_images[key] = bitmap;
    return bitmap;
}

HGDIOBJ CResourcePackage::FindHandle(const std::wstring& key) const {
    // find() is used because operator[] would insert a null entry for each miss.
    auto found = m_handles.find(key);
    return found == m_handles.end() ? nullptr : found->second;
}

void CResourcePackage::StoreHandle(const std::wstring& key, HGDIOBJ handle) {
    m_handles[key] = handle;
}

CResourcePackage* GetResourcePackage(const wchar_t* name) {
    // Built on first use and never freed: drawables keep bitmaps and fonts
    // of these packages until the process ends.
    static CResourcePackage* defaultPackage = new CResourcePackage;
    static auto* registry = new std::map<std::wstring, CResourcePackage*>;
    // The default package is handed out as constructed, with no archive opened here.
    if (!name || !*name) return defaultPackage;
    auto found = registry->find(name);
    if (found != registry->end()) return found->second;
    // The package is registered whether or not its archive opens, so later calls get the same
    // object and its folder fallback. Keys are case-sensitive: "Skin" and "skin" make two
    // packages.
    CResourcePackage* package = new CResourcePackage;
    (*registry)[name] = package;
    package->Open(name);
    return package;
}
