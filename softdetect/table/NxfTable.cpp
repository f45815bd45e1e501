/*
 * Checks an NXF file held in memory and tells which bytes belong to a given cell. Load reads the
 * file whole and hands it to Parse, which tests the header, takes the buffer over and then has
 * ReadColumnNames and IndexRows fill the names and row offsets. GetCell works from those, so it
 * finds nothing until a Parse has succeeded. The pointers it gives out lead into the shared buffer
 * and end with the next Load, Parse or Clear.
 */
#include "NxfTable.h"

#include <cstring>
#include <new>

namespace {

// Parse reads header fields up to byte 13, so the check against this size also covers those reads.
constexpr uint32_t kMinFileSize = 22;

uint16_t ReadU16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

BOOL CNxfTable::Load(const wchar_t* path) {
    Clear();
    if (!path) return FALSE;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    BOOL ok = FALSE;
    LARGE_INTEGER size;
    // Offsets in the file are 32-bit, so a larger file cannot be a table.
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= 0xFFFFFFFFLL) {
        try {
            std::vector<uint8_t> buffer(size_t(size.QuadPart), 0);
            DWORD read = 0;
            if (ReadFile(file, buffer.data(), DWORD(buffer.size()), &read, nullptr) &&
                read == buffer.size())
                ok = Parse(std::move(buffer));
        } catch (const std::bad_alloc&) {
            ok = FALSE;
        }
    }
    CloseHandle(file);
    return ok;
}

BOOL CNxfTable::Parse(std::vector<uint8_t> buffer) {
    Clear();
    const size_t size = buffer.size();
    if (size < kMinFileSize || size > 0xFFFFFFFFu) return FALSE;
    const uint8_t* p = buffer.data();
    if (p[0] != 'N' || p[1] != 'X' || p[2] != 'F') return FALSE;
    const uint32_t firstRow = ReadU32(p + 4);
    const uint16_t columns = ReadU16(p + 8);
    const uint32_t nameOffset = ReadU32(p + 10);
    // The names must start before the first row. firstRow may equal the size, which gives a valid
    // table without rows.
    if (firstRow == 0 || firstRow > size || columns == 0 || nameOffset == 0 ||
        nameOffset >= firstRow)
        return FALSE;
    // Both helpers read buffer_, so it has to be filled before they run. If one of them fails,
    // Clear drops it again.
    buffer_ = std::move(buffer);
    try {
        if (ReadColumnNames(nameOffset, columns, firstRow) && IndexRows(firstRow)) return TRUE;
    } catch (const std::bad_alloc&) {
    }
    Clear();
    return FALSE;
}

bool CNxfTable::ReadColumnNames(uint32_t nameOffset, uint16_t count, uint32_t firstRow) {
    size_t at = nameOffset;
    for (uint16_t i = 0; i < count; ++i) {
        if (at >= firstRow) return false;
        std::wstring name;
        for (;;) {
            if (at + 2 > firstRow) return false;  // the NUL must end before the first row
            wchar_t ch = wchar_t(ReadU16(&buffer_[at]));
            at += 2;
            if (!ch) break;
            name.push_back(ch);
        }
        names_.push_back(std::move(name));
    }
    return true;
}

bool CNxfTable::IndexRows(uint32_t firstRow) {
    const uint64_t size = buffer_.size();
    uint64_t at = firstRow;
    while (at < size) {
        if (at + 4 > size) return false;
        const uint16_t rowSize = ReadU16(&buffer_[size_t(at)]);
        const uint16_t cellTable = ReadU16(&buffer_[size_t(at) + 2]);
        // A size below 4 cannot hold the row header, and a size of 0 would keep the loop on the
        // same row for ever.
        if (rowSize < 4) return false;
        // A row that runs past the end of the file, or whose cell table starts outside it, is
        // stepped over without being indexed. Row numbers therefore count indexed rows, not rows
        // in the file.
        if (cellTable < rowSize && at + rowSize <= size) rows_.push_back(uint32_t(at));
        at += rowSize;
    }
    return true;
}

void CNxfTable::Clear() {
    // Swapping with an empty vector gives the memory back, while clear() would keep the capacity.
    std::vector<uint8_t>().swap(buffer_);
    std::vector<std::wstring>().swap(names_);
    std::vector<uint32_t>().swap(rows_);
}

int CNxfTable::FindColumn(const wchar_t* name) const {
    if (!name || !*name) return -1;
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return int(i);
    return -1;
}

// A cell runs from its own table entry to the next column's entry. With two columns, rowSize 15
// and entries 8 and 12, column 0 is the 4 bytes from 8 and column 1 the 3 bytes from 12.
int CNxfTable::GetCell(size_t row, size_t column, const uint8_t** data, uint32_t* size) const {
    if (column >= names_.size()) return kBadColumn;
    if (row >= rows_.size()) return kBadRow;
    const uint8_t* r = &buffer_[rows_[row]];
    const uint32_t rowSize = ReadU16(r);
    const uint32_t cellTable = ReadU16(r + 2);
    // Both this cell's entry and the next one's must lie inside the row.
    auto entry = [&](size_t c, uint32_t* out) {
        const uint64_t at = uint64_t(cellTable) + 2 * uint64_t(c);
        if (at + 2 > rowSize) return false;
        *out = ReadU16(r + at);
        return true;
    };
    // The last column has no next entry, so its cell ends with the row.
    uint32_t start = 0, end = rowSize;
    if (!entry(column, &start) || start > rowSize) return kBadCellOffsets;
    if (column + 1 < names_.size()) {
        if (!entry(column + 1, &end) || end < start || end > rowSize) return kBadCellOffsets;
    }
    if (data) *data = r + start;
    if (size) *size = end - start;
    return kCellOk;
}
