// CNxfTable: header checks, column names, row index and cell lookup.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "table/NxfTable.h"
#include "writer/NxfWriter.h"

namespace {

// Cells of different lengths make a wrong boundary visible, and the empty one in the second row
// has to come back with length 0 between two filled neighbours.
NxfImage ThreeColumnTable() {
    NxfWriter w({u"A", u"B", u"C"});
    w.AddRow({"1", "22", "333"});
    w.AddRow({"x", "", "yz"});
    return w.Build();
}

std::vector<uint8_t> Bytes(const NxfImage& image) {
    return image.bytes;
}

}  // namespace

TEST(NxfTable, ParsesNamesRowsAndCells) {
    CNxfTable t;
    // The vector passed in is gone after this statement, while GetCell hands out pointers to cell
    // bytes later on, so the table has to keep the bytes itself.
    ASSERT_TRUE(t.Parse(Bytes(ThreeColumnTable())));
    ASSERT_EQ(t.GetColumnCount(), 3u);
    EXPECT_EQ(t.GetColumnName(2), L"C");
    ASSERT_EQ(t.GetRowCount(), 2u);
    const uint8_t* p = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(t.GetCell(0, 1, &p, &n), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), n), "22");
    // The last column's cell runs to the end of the row.
    ASSERT_EQ(t.GetCell(0, 2, &p, &n), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), n), "333");
    ASSERT_EQ(t.GetCell(1, 1, &p, &n), 0);
    EXPECT_EQ(n, 0u);
}

TEST(NxfTable, GetCellResultCodes) {
    CNxfTable t;
    ASSERT_TRUE(t.Parse(Bytes(ThreeColumnTable())));
    const uint8_t* p;
    uint32_t n;
    EXPECT_EQ(t.GetCell(0, 3, &p, &n), CNxfTable::kBadColumn);
    EXPECT_EQ(t.GetCell(2, 0, &p, &n), CNxfTable::kBadRow);
    EXPECT_EQ(t.GetCell(5, 7, &p, &n), CNxfTable::kBadColumn);  // the column is checked first
}

TEST(NxfTable, BadCellOffsetsGiveFive) {
    // Row: size, cell-table offset, then entries for three columns.
    struct Case {
        const char* what;
        uint16_t a, b, c;
        int column;
        int expected;
    } cases[] = {
        {"start beyond the row", 40, 41, 41, 0, 5},
        {"next start below this one", 12, 10, 14, 0, 5},
        {"next start beyond the row", 10, 30, 30, 0, 5},
        {"last column beyond the row", 10, 12, 19, 2, 5},
        {"well formed", 10, 12, 14, 1, 0},
    };
    for (const auto& c : cases) {
        std::string row;
        // Two bytes of size, two of cell-table offset and three entries of two bytes take 10
        // bytes, and the six letters bring the row to 16. Entries count from the start of the row,
        // and a cell ends where the next one begins: in the well formed case column 1 runs from 12
        // to 14 and holds "cd". A start of 12 followed by 10 would give a negative length.
        PutU16(row, 16);
        PutU16(row, 4);
        PutU16(row, c.a);
        PutU16(row, c.b);
        PutU16(row, c.c);
        row += "abcdef";
        NxfWriter w({u"A", u"B", u"C"});
        w.AddRawRow(row);
        CNxfTable t;
        ASSERT_TRUE(t.Parse(Bytes(w.Build()))) << c.what;
        const uint8_t* p;
        uint32_t n;
        EXPECT_EQ(t.GetCell(0, size_t(c.column), &p, &n), c.expected) << c.what;
    }
}

TEST(NxfTable, CellTableEntryOutsideTheRowGivesFive) {
    // The cell table starts at byte 6 of an 8-byte row: column 0's entry
    // fits, column 1's does not.
    std::string row;
    PutU16(row, 8);
    PutU16(row, 6);
    PutU16(row, 0);
    PutU16(row, 8);
    NxfWriter w({u"A", u"B"});
    w.AddRawRow(row);
    CNxfTable t;
    ASSERT_TRUE(t.Parse(Bytes(w.Build())));
    const uint8_t* p;
    uint32_t n;
    // Column 0 starts at 8, read from bytes 6 and 7, but its end would come from column 1's entry
    // at bytes 8 and 9, outside the row. So it fails too, although its own entry fits.
    EXPECT_EQ(t.GetCell(0, 0, &p, &n), 5);
    EXPECT_EQ(t.GetCell(0, 1, &p, &n), 5);
}

TEST(NxfTable, RejectsMalformedHeaders) {
    const NxfImage good = ThreeColumnTable();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Each patch works on its own copy of a valid table, so a case has one fault and the offsets
    // recorded in good still apply to it.
    auto patched = [&](const char* what, auto patch) {
        std::vector<uint8_t> b = good.bytes;
        patch(b);
        cases.push_back({what, b});
    };
    cases.push_back(
        {"21 bytes", std::vector<uint8_t>(good.bytes.begin(), good.bytes.begin() + 21)});
    cases.push_back({"empty", {}});
    patched("bad magic", [](auto& b) { b[2] = 'G'; });
    patched("first row 0", [](auto& b) { PatchU32(b, 4, 0); });
    patched("first row beyond the file", [](auto& b) { PatchU32(b, 4, uint32_t(b.size() + 1)); });
    patched("no columns", [](auto& b) { PatchU16(b, 8, 0); });
    patched("name block at 0", [](auto& b) { PatchU32(b, 10, 0); });
    patched("name block at the first row", [&](auto& b) { PatchU32(b, 10, good.firstRowOffset); });
    patched("more names than the block holds", [](auto& b) { PatchU16(b, 8, 4); });
    // Names are NUL-terminated strings of 16-bit units, and the last one ends right before the
    // first row, so this overwrites its terminator.
    patched("name without NUL before the first row",
            [&](auto& b) { PatchU16(b, good.firstRowOffset - 2, 'Z'); });
    // Size and cell-table offset alone take four bytes, so a size of 3 cannot be a row and fails
    // the whole parse.
    patched("row of size 3", [&](auto& b) { PatchU16(b, good.rowOffsets[1], 3); });
    patched("row header cut by the end of the file",
            [&](auto& b) { b.resize(good.rowOffsets[1] + 2); });
    for (auto& c : cases) {
        CNxfTable t;
        EXPECT_FALSE(t.Parse(c.bytes)) << c.what;
        // In the last two cases row 0 is intact and the fault is in row 1, yet a failed parse must
        // leave no rows or columns behind.
        EXPECT_EQ(t.GetRowCount(), 0u) << c.what;
        EXPECT_EQ(t.GetColumnCount(), 0u) << c.what;
    }
}

TEST(NxfTable, SkipsRowsThatDoNotFitAndReadsOn) {
    NxfWriter w({u"A"});
    w.AddRow({"first"});
    std::string bad;  // cell table offset equal to its size
    PutU16(bad, 6);
    PutU16(bad, 6);
    PutU16(bad, 0);
    // The size of 6 still tells where the next row starts, so this row can be left out and reading
    // goes on behind it.
    w.AddRawRow(bad);
    w.AddRow({"third"});
    std::string tail;  // claims more bytes than the file has left
    PutU16(tail, 200);
    PutU16(tail, 4);
    PutU16(tail, 6);
    w.AddRawRow(tail);
    CNxfTable t;
    ASSERT_TRUE(t.Parse(Bytes(w.Build())));
    ASSERT_EQ(t.GetRowCount(), 2u);
    const uint8_t* p;
    uint32_t n;
    // Rows left out take no index, so the third row added is row 1.
    ASSERT_EQ(t.GetCell(1, 0, &p, &n), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), n), "third");
}

TEST(NxfTable, FindColumnIsExactAndFirstWins) {
    NxfWriter w({u"ID", u"Name", u"ID", u""});
    CNxfTable t;
    ASSERT_TRUE(t.Parse(Bytes(w.Build())));
    EXPECT_EQ(t.FindColumn(L"ID"), 0);
    EXPECT_EQ(t.FindColumn(L"Name"), 1);
    EXPECT_EQ(t.FindColumn(L"NAME"), -1);
    EXPECT_EQ(t.FindColumn(L""), -1);
    EXPECT_EQ(t.FindColumn(nullptr), -1);
    EXPECT_EQ(t.GetRowCount(), 0u);
}

TEST(NxfTable, LoadsFromDiskAndClears) {
    ScratchDir dir;
    const std::wstring path = dir.Make(L"t.dat");
    CNxfTable t;
    EXPECT_FALSE(t.Load(path.c_str()));  // missing
    ASSERT_TRUE(WriteBytes(path, std::string()));
    EXPECT_FALSE(t.Load(path.c_str()));  // empty
    ASSERT_TRUE(WriteBytes(path, ThreeColumnTable().bytes));
    // Another reader holding the file open does not stop the load.
    HANDLE other = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               0, nullptr);
    // The other handle shares the file for reading alone, so Load must not ask for write access
    // and must itself allow others to read; otherwise Windows refuses the open.
    EXPECT_TRUE(t.Load(path.c_str()));
    CloseHandle(other);
    EXPECT_EQ(t.GetRowCount(), 2u);
    t.Clear();
    EXPECT_EQ(t.GetRowCount(), 0u);
    EXPECT_EQ(t.GetColumnCount(), 0u);
}
