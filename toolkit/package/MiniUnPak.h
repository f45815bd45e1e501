// Reader of a skin package: a ZIP archive of stored entries held whole in
// memory, with a directory from its side index or from a walk over its local
// file headers.
#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

#include "package/UIMemoryFile.h"

struct PackageEntry {
    uint32_t headerOffset = 0;
    uint32_t entryLength = 0;
    uint32_t dataSize = 0;
};

// Directory keys sort by the user-default-locale comparison (flags 0).
struct PackageKeyLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};
using PackageDirectory = std::map<std::wstring, PackageEntry, PackageKeyLess>;

class CMiniUnPak {
public:
    static constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
    static constexpr uint32_t kIndexMagic = 0x78646972;  // "ridx"
    static constexpr uint32_t kIndexCountLimit = 0x8000;
    static constexpr uint32_t kLocalHeaderSize = 30;
    static constexpr uint32_t kDataDescriptorSize = 12;
    static constexpr uint32_t kNameLengthLimit = 2600;
    static constexpr size_t kIndexPathCapacity = 256;  // characters with the terminator

    CMiniUnPak();
    CMiniUnPak(const CMiniUnPak&) = delete;
    CMiniUnPak& operator=(const CMiniUnPak&) = delete;
    virtual ~CMiniUnPak();
    virtual void DeleteThis();

    bool Open(const wchar_t* path);
    void Close();
    bool IsOpen() const { return m_file->Data() != nullptr; }

    bool FindEntry(const wchar_t* name, PackageEntry* entry) const;
    // Bytes copied, 0 for an absent name, -1 when nothing is open, the
    // buffer is null or the entry does not lie inside the archive.
    int32_t ReadEntry(const wchar_t* name, void* buffer, int32_t capacity) const;

    bool AddEntry(const wchar_t* name, uint32_t headerOffset, uint32_t entryLength,
                  uint32_t dataSize);
    // Reads the side index; its records are refused unread when they are
    // longer than MaxIndexRecordBytes of the open archive.
    bool LoadIndexFile(const wchar_t* indexPath);
    // The most record bytes (the index less its 8-byte header) an archive of
    // the given size can need.
    static uint64_t MaxIndexRecordBytes(int32_t archiveSize);
    bool ScanZipDirectory(const uint8_t* bytes, int32_t size);

    const PackageDirectory& Directory() const { return *m_directory; }

private:
    bool IndexRecordFits(uint32_t headerOffset, uint32_t dataSize) const;

    CUIMemoryFile* m_file;
    PackageDirectory* m_directory;
};
