/*
 * Builds small archives byte by byte, writes them to a temporary directory and checks what
 * CMiniUnPak finds and reads in them. Most of the ground is covered by one table: a row gives an
 * archive, perhaps a side index, and the entries that must or must not be found, and a single loop
 * writes the files, opens them and looks the names up. The reader has two sources for its
 * directory, a walk over the local headers or the ".idx" file beside the archive, and rows with an
 * index use a name that only the index holds to tell which source was taken. The remaining tests
 * cover name normalisation, limits of a read, paths that cannot be opened, and opening a reader
 * again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "fixtures/PackageWriter.h"
#include "package/MiniUnPak.h"
#include "package/PackagePath.h"

using namespace fixtures;

namespace {

// Reads at most 4096 bytes, so fixture data must stay below that to be compared whole. Both 0 and
// -1 come back as an empty string; the caller has to look at *result to tell a missing entry from
// a failed read.
std::string ReadAll(const CMiniUnPak& pak, const std::wstring& name, int32_t* result) {
    std::string buffer(4096, '\0');
    *result = pak.ReadEntry(name.c_str(), &buffer[0], int32_t(buffer.size()));
    return buffer.substr(0, *result > 0 ? size_t(*result) : 0);
}

struct Expect {
    std::wstring name;
    std::optional<std::string> data;  // nullopt: not in the directory
};

// One row of the table. When opens is false, the names in expect must all be given as nullopt,
// because the loop then wants -1 from the read, where an open package gives 0 for a name it lacks.
struct PackageCase {
    const char* label;
    std::function<Bytes()> archive;
    // Side index written beside the archive, with the archive's times moved
    // by writeTicks; none when it gives nothing.
    std::function<std::optional<Bytes>()> index;
    int64_t writeTicks;
    bool opens;
    std::vector<Expect> expect;
};

const std::vector<ZipEntry> kTwo = {{"Menu/Menu.xml", "<menu/>"}, {"img/a.png", "PNGDATA"}};

// The central directory stub follows the last entry, so the walk also has to stop at a record that
// is not a local header. Rows that use BuildZip alone end right after their last entry instead.
Bytes Two() {
    return BuildZip(kTwo).bytes + CentralDirectoryStub();
}
std::optional<Bytes> NoIndex() {
    return std::nullopt;
}

// An index whose single record maps another name onto the first header, so
// a found "ALIAS.XML" proves the index was used.
std::vector<IndexRecord> AliasRecords() {
    ZipLayout z = BuildZip(kTwo);
    auto records = IndexFor(z, kTwo);
    // The 7 is the length of "<menu/>", the data behind the first header. The true names stay in
    // the index too, so finding "img/a.png" says nothing about the source, while "alias.xml" can
    // only come from here.
    records.push_back({z.headerOffsets[0], z.entryLengths[0], 7, L"alias.xml"});
    return records;
}

// 32768 entries "n00000" ... "n32767", each holding the last digit of its
// number.
const ZipLayout& ManyEntries() {
    // Built on the first call and then shared, since two rows and RenamedRecords need the same
    // 32768 entries. The reference stays valid for the rest of the run.
    static const ZipLayout z = [] {
        std::vector<ZipEntry> entries;
        for (int i = 0; i < 0x8000; ++i) {
            // "n", five digits and the terminator take 7 of the 8 characters; the highest number,
            // 32767, still has five digits.
            char name[8];
            wsprintfA(name, "n%05d", i);
            entries.push_back({name, std::string(1, char('0' + i % 10))});
        }
        return BuildZip(entries);
    }();
    return z;
}

// Records for the first `count` entries of ManyEntries, named "i00000" ...
std::vector<IndexRecord> RenamedRecords(int count) {
    const ZipLayout& z = ManyEntries();
    std::vector<IndexRecord> records;
    // The offsets and lengths are indexed without a check, so count must not go above 0x8000. The
    // data size of 1 in each record matches the single digit stored by ManyEntries.
    for (int i = 0; i < count; ++i) {
        wchar_t name[8];
        wsprintfW(name, L"i%05d", i);
        records.push_back({z.headerOffsets[i], z.entryLengths[i], 1, name});
    }
    return records;
}

// The alias index padded to twice the archive's size of records, plus
// `beyond` bytes.
Bytes PaddedAliasIndex(size_t beyond) {
    Bytes index = BuildIndex(AliasRecords());
    // The 8 is the index header, which does not count towards the limit. The added tail is zeros
    // after the real records, so with beyond at 0 the alias must still be found, and one more byte
    // must make the reader turn to the walk.
    index.resize(8 + 2 * Two().size() + beyond, '\0');
    return index;
}

// Archives and indexes are given as functions, so a row's bytes are built only when its turn
// comes. To show that an index was refused, a row expects a name found only in the index to be
// absent and a name from the archive to be present.
const std::vector<PackageCase>& Cases() {
    static const std::vector<PackageCase> cases = {
        {"good walk",
         Two,
         NoIndex,
         0,
         true,
         {{L"\\MENU\\MENU.XML", "<menu/>"},
          {L"/Menu/Menu.xml", "<menu/>"},
          {L"menu/menu.xml", "<menu/>"},
          {L"//Menu/Menu.xml", std::nullopt},
          {L"\\img\\A.PNG", "PNGDATA"}}},
        {"first of a name wins",
         [] {
             // Both names normalise to A.TXT. The later one is a duplicate and must not replace
             // the data of the earlier one.
             return BuildZip({{"a.txt", "first"}, {"A.TXT", "second"}}).bytes;
         },
         NoIndex,
         0,
         true,
         {{L"a.txt", "first"}}},
        {"deflated entry after two stored fails",
         [] {
             // The last entry has compression method 8, deflate. It makes the whole Open fail, and
             // the two stored entries already passed must not stay readable.
             return BuildZip({{"a", "1"}, {"b", "2"}, {"c", "3", 0, 8}}).bytes;
         },
         NoIndex,
         0,
         false,
         {{L"a", std::nullopt}}},
        {"folder and empty file skipped",
         [] {
             // Neither "dir/" nor "empty" has data, so they get no directory entry, but the walk
             // has to go on past them to reach "dir/x".
             return BuildZip({{"dir/", ""}, {"empty", ""}, {"dir/x", "X"}}).bytes;
         },
         NoIndex,
         0,
         true,
         {{L"dir/", std::nullopt}, {L"empty", std::nullopt}, {L"dir/x", "X"}}},
        {"name length 2600 skipped, 2599 kept",
         [] {
             // The name that is too long comes first, which shows that it is stepped over and does
             // not end the walk.
             return BuildZip({{std::string(2600, 'n'), "long"}, {std::string(2599, 'm'), "ok"}})
                 .bytes;
         },
         NoIndex,
         0,
         true,
         {{std::wstring(2600, L'n'), std::nullopt}, {std::wstring(2599, L'm'), "ok"}}},
        {"data descriptor stepped over",
         [] {
             // Flag 8 means a data descriptor follows the data. The entry is 30 + 1 + 3 + 12 = 46
             // bytes long; leaving out the 12 would put the walk on the descriptor and "b" would
             // be lost.
             return BuildZip({{"a", "AAA", 8}, {"b", "BB"}}).bytes;
         },
         NoIndex,
         0,
         true,
         {{L"a", "AAA"}, {L"b", "BB"}}},
        {"streamed entry without size ends the walk",
         [] {
             // The data itself begins with a local header signature, so a search for the next
             // signature would land inside it. With a size of 0 in the header the end of the data
             // is unknown: the walk stops, "a" is kept and Open still succeeds.
             ZipEntry streamed{"s", "PK\x03\x04junk", 8};
             streamed.sizeField = 0;
             return BuildZip({{"a", "A"}, streamed, {"b", "B"}}).bytes;
         },
         NoIndex,
         0,
         true,
         {{L"a", "A"}, {L"s", std::nullopt}, {L"b", std::nullopt}}},
        {"not an archive opens empty",
         [] { return Bytes("hello, not a zip"); },
         NoIndex,
         0,
         true,
         {{L"hello", std::nullopt}}},
        {"truncated header",
         [] {
             Bytes b = BuildZip(kTwo).bytes;
             // Keeps the first entry whole, 30 + 13 + 7 = 50 bytes, and 17 of the 30 fixed header
             // bytes of the second.
             return b.substr(0, BuildZip({kTwo[0]}).bytes.size() + 17);
         },
         NoIndex,
         0,
         true,
         {{L"menu/menu.xml", "<menu/>"}, {L"img/a.png", std::nullopt}}},
        {"signature alone at the end",
         [] { return BuildZip({kTwo[0]}).bytes + "PK\x03\x04"; },
         NoIndex,
         0,
         true,
         {{L"menu/menu.xml", "<menu/>"}}},
        {"name length past the end",
         [] {
             ZipEntry e{"b", "B"};
             // The name would reach 65535 bytes on, while only two bytes follow the fixed header.
             e.nameLengthField = 0xFFFF;
             return BuildZip({{"a", "A"}, e}).bytes;
         },
         NoIndex,
         0,
         true,
         {{L"a", "A"}, {L"b", std::nullopt}}},
        {"data past the end",
         [] {
             ZipEntry e{"b", "B"};
             // Claims 5000 bytes where one is left. The entry is dropped, not cut to what is
             // there.
             e.sizeField = 5000;
             return BuildZip({{"a", "A"}, e}).bytes;
         },
         NoIndex,
         0,
         true,
         {{L"a", "A"}, {L"b", std::nullopt}}},
        {"wrapped size does not walk backwards",
         [] {
             // 30 + 1 + 0xFFFFFFE1 wraps to 0 in 32 bits: the walk would
             // loop on this header forever.
             ZipEntry e{"b", "B"};
             e.sizeField = 0xFFFFFFE1;
             // "c" is a good entry but lies behind the bad header, so it is missing as well: the
             // walk ends there and does not look for a later header.
             return BuildZip({{"a", "A"}, e, {"c", "C"}}).bytes;
         },
         NoIndex,
         0,
         true,
         {{L"a", "A"}, {L"b", std::nullopt}, {L"c", std::nullopt}}},
        {"current index is used",
         Two,
         [] { return std::optional<Bytes>(BuildIndex(AliasRecords())); },
         0,
         true,
         {{L"ALIAS.XML", "<menu/>"}, {L"img/a.png", "PNGDATA"}}},
        {"index one tick newer is ignored",
         Two,
         [] { return std::optional<Bytes>(BuildIndex(AliasRecords())); },
         1,
         true,
         {{L"ALIAS.XML", std::nullopt}, {L"menu/menu.xml", "<menu/>"}}},
        {"index of another magic is ignored",
         Two,
         [] { return std::optional<Bytes>(BuildIndex(AliasRecords(), 0x78646973)); },
         0,
         true,
         {{L"ALIAS.XML", std::nullopt}, {L"menu/menu.xml", "<menu/>"}}},
        // A real index of 32768 records for an archive of as many entries:
        // only the count limit refuses it. 32767 of them are used.
        {"index count of 32768 is ignored",
         [] { return ManyEntries().bytes; },
         [] { return std::optional<Bytes>(BuildIndex(RenamedRecords(0x8000))); },
         0,
         true,
         {{L"i00000", std::nullopt}, {L"n00000", "0"}, {L"n32767", "7"}}},
        {"index count of 32767 is used",
         [] { return ManyEntries().bytes; },
         [] { return std::optional<Bytes>(BuildIndex(RenamedRecords(0x7FFF))); },
         0,
         true,
         {{L"i00000", "0"}, {L"i32766", "6"}, {L"n00000", std::nullopt}}},
        // Records (the index less its header) may take twice the archive's
        // size, no more; anything longer is refused before it is read.
        {"index as long as the archive can need is used",
         Two,
         [] { return std::optional<Bytes>(PaddedAliasIndex(0)); },
         0,
         true,
         {{L"ALIAS.XML", "<menu/>"}}},
        {"index one byte longer than the archive can need is ignored",
         Two,
         [] { return std::optional<Bytes>(PaddedAliasIndex(1)); },
         0,
         true,
         {{L"ALIAS.XML", std::nullopt}, {L"menu/menu.xml", "<menu/>"}}},
        {"index count larger than the file",
         Two,
         [] { return std::optional<Bytes>(BuildIndex(AliasRecords(), 0x78646972, 30000)); },
         0,
         true,
         {{L"ALIAS.XML", std::nullopt}, {L"img/a.png", "PNGDATA"}}},
        {"index promising 3 records holding 2",
         Two,
         [] {
             ZipLayout z = BuildZip(kTwo);
             auto records = IndexFor(z, kTwo);
             // The renamed record is intact and comes before the missing third one. Its absence,
             // with "img/a.png" found, shows that a partly read index is dropped whole and not
             // mixed with the walk.
             records[1].name = L"other.png";
             return std::optional<Bytes>(BuildIndex(records, 0x78646972, 3));
         },
         0,
         true,
         {{L"other.png", std::nullopt}, {L"img/a.png", "PNGDATA"}}},
        {"index shorter than its header",
         Two,
         [] { return std::optional<Bytes>("ridx"); },
         0,
         true,
         {{L"menu/menu.xml", "<menu/>"}}},
        {"index record name past the end",
         Two,
         [] {
             auto records = AliasRecords();
             // Close to the top of 32 bits, so adding it to a position of 16 or more wraps to a
             // small number and would pass a plain end check.
             records.back().nameBytesField = 0xFFFFFFF0;
             return std::optional<Bytes>(BuildIndex(records));
         },
         0,
         true,
         {{L"ALIAS.XML", std::nullopt}, {L"menu/menu.xml", "<menu/>"}}},
        {"index offset past the archive",
         Two,
         [] {
             auto records = AliasRecords();
             records.back().headerOffset = 0xFFFFFFF0;
             return std::optional<Bytes>(BuildIndex(records));
         },
         0,
         true,
         {{L"ALIAS.XML", std::nullopt}, {L"menu/menu.xml", "<menu/>"}}},
        {"index data size wrapping past the archive",
         Two,
         [] {
             auto records = AliasRecords();
             // The alias points at offset 0 with a 13 character name. 0 + 30 + 13 + 0xFFFFFFF0
             // wraps to 27 in 32 bits, which looks as if it lay inside the archive.
             records.back().dataSize = 0xFFFFFFF0;
             return std::optional<Bytes>(BuildIndex(records));
         },
         0,
         true,
         {{L"ALIAS.XML", std::nullopt}, {L"menu/menu.xml", "<menu/>"}}},
        {"index with no records opens empty",
         Two,
         [] { return std::optional<Bytes>(BuildIndex({})); },
         0,
         true,
         {{L"menu/menu.xml", std::nullopt}}},
    };
    return cases;
}

}  // namespace

TEST(PackageReader, EveryFixtureOpensAsExpected) {
    for (const PackageCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        // A new directory for each row keeps the index of one row from being found beside the
        // archive of the next.
        TempDir dir;
        std::wstring archive = dir.File(L"pkg.uiz");
        ASSERT_TRUE(WriteBytes(archive, c.archive()));
        if (auto index = c.index()) {
            ASSERT_TRUE(WriteBytes(archive + L".idx", *index));
            // Must come after both writes, as writing a file changes its times. With writeTicks at
            // 0 the times agree and the index counts as current; a difference of one tick is
            // enough to have it ignored.
            ASSERT_TRUE(CopyTimes(archive, archive + L".idx", c.writeTicks));
        }
        CMiniUnPak pak;
        EXPECT_EQ(c.opens, pak.Open(archive.c_str()));
        for (const Expect& e : c.expect) {
            // Two of the names are about 2600 characters long, so the trace shows only the first
            // 40.
            SCOPED_TRACE(testing::Message() << "entry " << e.name.substr(0, 40));
            int32_t result = 0;
            std::string data = ReadAll(pak, e.name, &result);
            if (e.data) {
                EXPECT_TRUE(pak.FindEntry(e.name.c_str(), nullptr));
                EXPECT_EQ(*e.data, data);
            } else {
                EXPECT_FALSE(pak.FindEntry(e.name.c_str(), nullptr));
                EXPECT_EQ(c.opens ? 0 : -1, result);
            }
        }
    }
}

TEST(PackageReader, NormalisesNames) {
    // One leading separator of either kind is dropped, a second one makes the name invalid, and
    // "/" becomes "\". Only a to z are raised: U+00E4 stays as it is, and so does "{", the
    // character right after "z", which a range one too wide would change.
    struct {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {{L"\\Menu\\Menu.xml", L"MENU\\MENU.XML"},
                 {L"/menu/menu.xml", L"MENU\\MENU.XML"},
                 {L"Menu/Menu.xml", L"MENU\\MENU.XML"},
                 {L"//x", nullptr},
                 {L"\\/x", nullptr},
                 {L"\x00e4z{}", L"\x00e4Z{}"},
                 {L"", L""}};
    for (auto& c : cases) {
        // The function wants a writable buffer, so each literal is copied first. For the empty
        // name &text[0] is the terminator. The key may point into text and is used only while text
        // lives.
        std::wstring text = c.in;
        const wchar_t* key = NormalizePackagePath(&text[0]);
        if (!c.out)
            EXPECT_EQ(nullptr, key) << c.in;
        else
            EXPECT_STREQ(c.out, key) << c.in;
    }
    EXPECT_EQ(nullptr, NormalizePackagePath(nullptr));
}

TEST(PackageReader, ReadEntryLimitsAndDirectoryFields) {
    TempDir dir;
    std::wstring archive = dir.File(L"p.uiz");
    ZipLayout z = BuildZip({{"a", "0123456789", 8, 0, "xx"}, {"b", "B"}});
    ASSERT_TRUE(WriteBytes(archive, z.bytes));
    CMiniUnPak pak;
    ASSERT_TRUE(pak.Open(archive.c_str()));

    PackageEntry entry;
    ASSERT_TRUE(pak.FindEntry(L"A", &entry));
    EXPECT_EQ(0u, entry.headerOffset);
    // Fixed header, name, extra field, data and data descriptor: 55 bytes, which is also where the
    // header of "b" starts.
    EXPECT_EQ(30u + 1 + 2 + 10 + 12, entry.entryLength);
    EXPECT_EQ(10u, entry.dataSize);

    char small[4] = {};
    // A buffer smaller than the data is no error: the first 4 of 10 bytes are copied and 4 is
    // returned.
    EXPECT_EQ(4, pak.ReadEntry(L"a", small, 4));
    EXPECT_EQ(std::string("0123"), std::string(small, 4));
    EXPECT_EQ(-1, pak.ReadEntry(L"a", nullptr, 4));
    EXPECT_EQ(0, pak.ReadEntry(L"missing", small, 4));

    // Directory entries that point outside the archive are refused at read.
    ASSERT_TRUE(pak.AddEntry(L"far", uint32_t(z.bytes.size()) - 10, 40, 1));
    // AddEntry takes both records without checking them against the file. "far" starts 10 bytes
    // before the end, too few for a 30 byte header; "long" has a good header but a data size no
    // archive here can hold.
    ASSERT_TRUE(pak.AddEntry(L"long", z.headerOffsets[1], 40, 0xFFFFFFFF));
    EXPECT_EQ(-1, pak.ReadEntry(L"far", small, 4));
    EXPECT_EQ(-1, pak.ReadEntry(L"long", small, 4));
    EXPECT_FALSE(pak.AddEntry(L"/FAR", 0, 0, 0));  // the first of a name stays

    pak.Close();
    // On a closed reader a read gives -1, not the 0 of a missing name. The second Close below must
    // be harmless.
    EXPECT_EQ(-1, pak.ReadEntry(L"a", small, 4));
    EXPECT_FALSE(pak.FindEntry(L"a", &entry));
    pak.Close();
}

TEST(PackageReader, MissingEmptyAndLongPaths) {
    TempDir dir;
    CMiniUnPak pak;
    EXPECT_FALSE(pak.Open(dir.File(L"none.uiz").c_str()));
    EXPECT_FALSE(pak.Open(nullptr));
    std::wstring empty = dir.File(L"empty.uiz");
    ASSERT_TRUE(WriteBytes(empty, ""));
    // A file of zero bytes does not open, unlike one with text in it, which opens with an empty
    // directory.
    EXPECT_FALSE(pak.Open(empty.c_str()));
    EXPECT_EQ(-1, pak.ReadEntry(L"a", nullptr, 0));

    // A path too long for the side index buffer still opens by the walk.
    std::wstring deep = dir.Path();
    // CreateDirectoryW makes one level at a time, so each step is created before the next. From
    // 250 characters on, "\p.uiz" and ".idx" add 10, and the index path with its terminator no
    // longer fits in MAX_PATH, 260.
    while (deep.size() < 250) {
        deep += L"\\dddddddddddddddddddd";
        CreateDirectoryW(deep.c_str(), nullptr);
    }
    std::wstring archive = deep + L"\\p.uiz";
    ASSERT_TRUE(WriteBytes(archive, Two()));
    ASSERT_TRUE(WriteBytes(archive + L".idx", BuildIndex(AliasRecords())));
    ASSERT_TRUE(CopyTimes(archive, archive + L".idx"));
    ASSERT_TRUE(pak.Open(archive.c_str()));
    // The index is there and its times match, so the missing alias shows that it was passed over
    // because of the path.
    EXPECT_FALSE(pak.FindEntry(L"alias.xml", nullptr));
    EXPECT_TRUE(pak.FindEntry(L"img/a.png", nullptr));
}

TEST(PackageReader, ReopenReplacesTheDirectory) {
    TempDir dir;
    std::wstring a = dir.File(L"a.uiz"), b = dir.File(L"b.uiz");
    ASSERT_TRUE(WriteBytes(a, BuildZip({{"one", "1"}}).bytes));
    ASSERT_TRUE(WriteBytes(b, BuildZip({{"two", "2"}}).bytes));
    CMiniUnPak pak;
    ASSERT_TRUE(pak.Open(a.c_str()));
    ASSERT_TRUE(pak.Open(b.c_str()));
    EXPECT_FALSE(pak.FindEntry(L"one", nullptr));
    EXPECT_TRUE(pak.FindEntry(L"two", nullptr));
    // This file was never written. A failed Open still discards the previous package, so "two"
    // must be gone.
    EXPECT_FALSE(pak.Open(dir.File(L"c.uiz").c_str()));
    EXPECT_FALSE(pak.FindEntry(L"two", nullptr));
}
