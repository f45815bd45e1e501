// Reader of NXF table files: a header, a block of UTF-16 column names and
// rows of cells, all little-endian. The whole file is kept in one buffer.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class CNxfTable {
public:
    enum CellResult { kCellOk = 0, kBadRow = 2, kBadColumn = 4, kBadCellOffsets = 5 };

    BOOL Load(const wchar_t* path);
    // Takes the buffer; on failure the table is left empty.
    BOOL Parse(std::vector<uint8_t> buffer);
    void Clear();

    int FindColumn(const wchar_t* name) const;
    int GetCell(size_t row, size_t column, const uint8_t** data, uint32_t* size) const;

    size_t GetRowCount() const { return rows_.size(); }
    size_t GetColumnCount() const { return names_.size(); }
    const std::wstring& GetColumnName(size_t i) const { return names_[i]; }

private:
    bool ReadColumnNames(uint32_t nameOffset, uint16_t count, uint32_t firstRow);
    bool IndexRows(uint32_t firstRow);

    std::vector<uint8_t> buffer_;
    std::vector<std::wstring> names_;
    std::vector<uint32_t> rows_;  // offsets of the indexed rows in the buffer
};
