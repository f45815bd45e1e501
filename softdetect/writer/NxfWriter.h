// Writes tables in the NXF layout that CNxfTable reads: header, a block of
// UTF-16 column names, then rows of cells. Portable C++ (no Windows API):
// the build-time generator and the tests share it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct NxfImage {
    std::vector<uint8_t> bytes;
    uint32_t nameOffset = 0;
    uint32_t firstRowOffset = 0;
    std::vector<uint32_t> rowOffsets;  // start of each row written, in order
};

class NxfWriter {
public:
    static constexpr uint32_t kNameOffset = 16;
    static constexpr uint32_t kMinFileSize = 22;

    explicit NxfWriter(std::vector<std::u16string> columns);

    // One row; cells[i] holds column i's bytes, missing cells are empty.
    // Throws std::length_error when the row exceeds 65535 bytes.
    void AddRow(const std::vector<std::string>& cells);
    // A row's bytes exactly as given (for malformed tables).
    void AddRawRow(std::string bytes);

    NxfImage Build() const;

private:
    std::vector<std::u16string> columns_;
    std::vector<std::string> rows_;
};

// Little-endian helpers shared by the writers and the tests.
void PutU16(std::string& out, uint16_t v);
void PutU32(std::string& out, uint32_t v);
void PatchU16(std::vector<uint8_t>& bytes, size_t at, uint16_t v);
void PatchU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v);
