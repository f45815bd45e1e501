// A named source of skin files (an open ".uiz" archive, or the folder of the
// package path) with its caches of decoded images and shared GDI handles.
#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

#include "package/MiniUnPak.h"
#include "resource/AutoArray.h"

class CResourcePackage {
public:
    CResourcePackage() = default;
    CResourcePackage(const CResourcePackage&) = delete;
    CResourcePackage& operator=(const CResourcePackage&) = delete;

    // Forgets both caches (without deleting what they hold: drawables and
    // fonts may still use it), then opens path + ".uiz". 0, or E_INVALIDARG
    // when the archive does not open; files then come from the folder.
    HRESULT Open(const wchar_t* path);

    // The file's bytes plus one terminating 0 byte; returns the byte count,
    // 0 when the file is absent (the array is then untouched), -1 when an
    // archive entry lies outside the archive.
    int32_t ReadFileBytes(const wchar_t* name, CXAutoArray<unsigned char>& out);

    // A PNG or BMP decoded once and kept for the life of the process; 0
    // when absent or undecodable (and then tried again next time).
    HBITMAP GetImage(const wchar_t* name);

    HGDIOBJ FindHandle(const std::wstring& key) const;
    void StoreHandle(const std::wstring& key, HGDIOBJ handle);

    const std::wstring& GetPath() const { return m_path; }
    bool HasArchive() const { return m_archive.IsOpen(); }

private:
    int32_t ReadFromDisk(const std::wstring& path, CXAutoArray<unsigned char>& out);

    std::map<std::wstring, HBITMAP> m_images;
    std::map<std::wstring, HGDIOBJ> m_handles;
    std::wstring m_path;
    CMiniUnPak m_archive;
};

// The package registered under `name`, created (and opened once with the
// name as its path) on first use; null or "" give the default package, which
// is never opened here. Packages live until the process ends.
CResourcePackage* GetResourcePackage(const wchar_t* name);
