/*
 * Collects finished rows as byte strings and joins them behind a header and the column names.
 * AddRow lays out a row with its own cell table, with offsets counted from the row's start, so
 * Build can append rows without changing them. Build leaves the writer as it was and may be called
 * again after more rows.
 */
#include "NxfWriter.h"

#include <stdexcept>

void PutU16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Overwrites bytes in place without changing the size. at() throws std::out_of_range for a
// position outside the image.
void PatchU16(std::vector<uint8_t>& bytes, size_t at, uint16_t v) {
    bytes.at(at) = uint8_t(v & 0xFF);
    bytes.at(at + 1) = uint8_t(v >> 8);
}

void PatchU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = uint8_t((v >> (8 * i)) & 0xFF);
}

NxfWriter::NxfWriter(std::vector<std::u16string> columns) : columns_(std::move(columns)) {
    if (columns_.empty() || columns_.size() > 0xFFFF)
        throw std::length_error("a table needs 1 to 65535 columns");
}

// With two columns and cells of 4 and 3 bytes, the total is 4 + 2 * 2 + 7 = 15 and the cell table
// holds 8 and 12. Cells beyond the last column are dropped.
void NxfWriter::AddRow(const std::vector<std::string>& cells) {
    const size_t n = columns_.size();
    size_t total = 4 + 2 * n;
    for (size_t i = 0; i < n && i < cells.size(); ++i) total += cells[i].size();
    // Row size and cell offsets are stored in 16 bits. No offset exceeds the total, so this one
    // check covers them all.
    if (total > 0xFFFF) throw std::length_error("a table row exceeds 65535 bytes");

    std::string row;
    PutU16(row, uint16_t(total));
    PutU16(row, 4);  // the cell table follows the row header
    size_t at = 4 + 2 * n;
    for (size_t i = 0; i < n; ++i) {
        PutU16(row, uint16_t(at));
        if (i < cells.size()) at += cells[i].size();
    }
    for (size_t i = 0; i < n && i < cells.size(); ++i) row += cells[i];
    rows_.push_back(std::move(row));
}

void NxfWriter::AddRawRow(std::string bytes) {
    rows_.push_back(std::move(bytes));
}

NxfImage NxfWriter::Build() const {
    std::string names;
    for (const auto& c : columns_) {
        for (char16_t ch : c) PutU16(names, uint16_t(ch));
        PutU16(names, 0);
    }
    NxfImage image;
    image.nameOffset = kNameOffset;
    size_t first = kNameOffset + names.size();
    // One column with an empty name would end at 16 + 2 = 18, so the gap up to 22 is filled with
    // zeros.
    if (first < kMinFileSize) first = kMinFileSize;  // the reader wants at least 22 bytes

    std::string out = "NXF";
    // CNxfTable::Parse compares only the three letters before this byte, which brings the next
    // field to offset 4.
    out.push_back(1);
    PutU32(out, uint32_t(first));
    PutU16(out, uint16_t(columns_.size()));
    PutU32(out, kNameOffset);
    out.resize(kNameOffset, '\0');
    out += names;
    out.resize(first, '\0');
    image.firstRowOffset = uint32_t(first);
    for (const auto& r : rows_) {
        image.rowOffsets.push_back(uint32_t(out.size()));
        out += r;
    }
    image.bytes.assign(out.begin(), out.end());
    return image;
}
