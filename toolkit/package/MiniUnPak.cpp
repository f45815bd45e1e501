#include "package/MiniUnPak.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "package/PackagePath.h"

namespace {

uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool SameTime(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

bool ReadExactly(HANDLE file, void* buffer, DWORD count) {
    DWORD read = 0;
    return ::ReadFile(file, buffer, count, &read, nullptr) && read == count;
}

// Local header fields used by the walk and by reads.
constexpr size_t kFlagOffset = 6;
constexpr size_t kMethodOffset = 8;
constexpr size_t kSizeOffset = 18;
constexpr size_t kNameLengthOffset = 26;
constexpr size_t kExtraLengthOffset = 28;
constexpr uint16_t kDataDescriptorFlag = 8;

}  // namespace

bool PackageKeyLess::operator()(const std::wstring& a, const std::wstring& b) const {
    return ::CompareStringW(LOCALE_USER_DEFAULT, 0, a.data(), static_cast<int>(a.size()), b.data(),
                            static_cast<int>(b.size())) == CSTR_LESS_THAN;
}

CMiniUnPak::CMiniUnPak() : m_file(new CUIMemoryFile), m_directory(new PackageDirectory) {}

CMiniUnPak::~CMiniUnPak() {
    delete m_directory;
    delete m_file;
}

void CMiniUnPak::DeleteThis() {
    delete this;
}

void CMiniUnPak::Close() {
    m_file->Free();
    m_directory->clear();
}

bool CMiniUnPak::Open(const wchar_t* path) {
    if (IsOpen()) Close();
    m_directory->clear();
    if (!path || ::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return false;
    if (!m_file->LoadFile(path)) return false;

    // The side index is trusted only when both of its times equal the
    // archive's; a path too long for the index buffer skips it.
    size_t length = wcslen(path);
    if (length + 4 < kIndexPathCapacity) {
        std::wstring indexPath = std::wstring(path) + L".idx";
        FILETIME archiveCreated, archiveWritten, indexCreated, indexWritten;
        if (GetFileTimes(path, &archiveCreated, &archiveWritten) &&
            GetFileTimes(indexPath.c_str(), &indexCreated, &indexWritten) &&
            SameTime(archiveCreated, indexCreated) && SameTime(archiveWritten, indexWritten) &&
            LoadIndexFile(indexPath.c_str()))
            return true;
    }
    return ScanZipDirectory(m_file->Data(), m_file->Size());
}

bool CMiniUnPak::AddEntry(const wchar_t* name, uint32_t headerOffset, uint32_t entryLength,
                          uint32_t dataSize) {
    if (!name) return false;
    std::wstring copy(name);
    const wchar_t* key = NormalizePackagePath(&copy[0]);
    if (!key) return false;
    PackageEntry entry{headerOffset, entryLength, dataSize};
    return m_directory->emplace(std::wstring(key), entry).second;
}

bool CMiniUnPak::FindEntry(const wchar_t* name, PackageEntry* entry) const {
    if (m_directory->empty() || !name) return false;
    std::wstring copy(name);
    const wchar_t* key = NormalizePackagePath(&copy[0]);
    if (!key) return false;
    auto it = m_directory->find(key);
    if (it == m_directory->end()) return false;
    if (entry) *entry = it->second;
    return true;
}

int32_t CMiniUnPak::ReadEntry(const wchar_t* name, void* buffer, int32_t capacity) const {
    if (!IsOpen()) return -1;
    PackageEntry entry;
    if (!FindEntry(name, &entry)) return 0;
    if (!buffer || capacity < 0) return -1;
    const uint64_t size = static_cast<uint64_t>(m_file->Size());
    const uint64_t header = entry.headerOffset;
    if (header + kLocalHeaderSize > size) return -1;
    const uint8_t* p = m_file->Data() + header;
    const uint64_t dataStart =
        header + kLocalHeaderSize + Read16(p + kNameLengthOffset) + Read16(p + kExtraLengthOffset);
    const uint32_t count =
        entry.dataSize < static_cast<uint32_t>(capacity) ? entry.dataSize : capacity;
    if (dataStart + count > size) return -1;
    memcpy(buffer, m_file->Data() + dataStart, count);
    return static_cast<int32_t>(count);
}

bool CMiniUnPak::IndexRecordFits(uint32_t headerOffset, uint32_t dataSize) const {
    const uint64_t size = static_cast<uint64_t>(m_file->Size());
    return uint64_t(headerOffset) + kLocalHeaderSize + dataSize <= size;
}

uint64_t CMiniUnPak::MaxIndexRecordBytes(int32_t archiveSize) {
    // One record per entry at most. A record is 18 bytes and the name in
    // UTF-16, which has no more units than the name has ANSI bytes; the entry
    // takes a 30-byte header and the name in the archive: never more than
    // twice the entry's own bytes.
    return archiveSize > 0 ? 2 * uint64_t(archiveSize) : 0;
}

bool CMiniUnPak::LoadIndexFile(const wchar_t* indexPath) {
    m_directory->clear();
    if (!indexPath) return false;
    HANDLE file = ::CreateFileW(indexPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;

    uint8_t header[8];
    LARGE_INTEGER length{};
    bool ok = ::GetFileSizeEx(file, &length) && length.QuadPart >= 8 &&
              length.QuadPart - 8 < INT32_MAX && ReadExactly(file, header, sizeof header);
    const uint32_t count = ok ? Read32(header + 4) : 0;
    ok = ok && Read32(header) == kIndexMagic && count < kIndexCountLimit;
    // Each record takes at least 18 bytes: a count the file cannot hold is
    // refused before anything is allocated. So are records longer than the
    // archive can need (MaxIndexRecordBytes).
    const uint64_t rest = ok ? uint64_t(length.QuadPart) - 8 : 0;
    ok = ok && uint64_t(count) * 18 <= rest && rest <= MaxIndexRecordBytes(m_file->Size());
    std::unique_ptr<uint8_t[]> records;
    if (ok && rest > 0) {
        records.reset(new (std::nothrow) uint8_t[static_cast<size_t>(rest)]);
        ok = records && ReadExactly(file, records.get(), static_cast<DWORD>(rest));
    }
    ::CloseHandle(file);
    if (!ok) return false;

    uint32_t loaded = 0;
    uint64_t at = 0;
    std::wstring name;
    for (; loaded < count; ++loaded) {
        if (at + 16 > rest) break;
        const uint8_t* r = records.get() + at;
        const uint32_t nameBytes = Read32(r + 12);
        const uint64_t end = at + 18 + uint64_t(nameBytes);
        // An odd byte count cannot be UTF-16; a record that points outside
        // the archive would read other data than its entry.
        if (end > rest || (nameBytes & 1) || !IndexRecordFits(Read32(r), Read32(r + 8))) break;
        name.assign(nameBytes / 2, L'\0');
        if (nameBytes) memcpy(&name[0], r + 16, nameBytes);
        name.resize(wcsnlen(name.c_str(), name.size()));
        AddEntry(name.c_str(), Read32(r), Read32(r + 4), Read32(r + 8));
        at = end;
    }
    return loaded == count;
}

bool CMiniUnPak::ScanZipDirectory(const uint8_t* bytes, int32_t size) {
    m_directory->clear();
    if (!bytes) return false;
    const uint64_t total = size > 0 ? static_cast<uint64_t>(size) : 0;
    std::vector<char> name;
    uint64_t offset = 0;
    while (offset < total) {
        // A tail too short for a header ends the walk like any other data.
        if (offset + kLocalHeaderSize > total) break;
        const uint8_t* h = bytes + offset;
        if (Read32(h) != kLocalHeaderSignature) break;
        if (Read16(h + kMethodOffset) != 0) {
            Close();
            return false;
        }
        const bool descriptor = (Read16(h + kFlagOffset) & kDataDescriptorFlag) != 0;
        const uint32_t dataSize = Read32(h + kSizeOffset);
        const uint32_t nameLength = Read16(h + kNameLengthOffset);
        const uint32_t extraLength = Read16(h + kExtraLengthOffset);
        // A streamed entry without its size in the header cannot be stepped
        // over: what follows would be its data, not a header.
        if (descriptor && dataSize == 0) break;
        const uint64_t entryLength = uint64_t(kLocalHeaderSize) + nameLength + extraLength +
                                     dataSize + (descriptor ? kDataDescriptorSize : 0);
        // An entry that runs past the end (truncated or with a wrapped size)
        // is not indexed and ends the walk.
        if (offset + entryLength > total) break;
        if (dataSize > 0 && nameLength > 0 && nameLength < kNameLengthLimit) {
            name.assign(h + kLocalHeaderSize, h + kLocalHeaderSize + nameLength);
            name.push_back('\0');
            BSTR wide = AnsiToBstr(name.data());
            AddEntry(wide, static_cast<uint32_t>(offset), static_cast<uint32_t>(entryLength),
                     dataSize);
            ::SysFreeString(wide);
        }
        offset += entryLength;
    }
    return true;
}
