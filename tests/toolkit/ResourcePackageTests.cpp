/*
 * Tests how a resource package finds files in a zip archive or a folder, and how PNG and BMP bytes
 * become GDI bitmaps. Several tests write their input to a temporary folder, open a package on it
 * and compare bytes, handles or pixels; others hand bytes straight to the decoders. Packages come
 * from a registry by name and no test gives one back, so UniqueName keeps one test from meeting
 * the state another left. Bitmaps from GetImage stay with the package and are not deleted here,
 * while those a decoder returns directly are deleted by the test.
 */
#include <gtest/gtest.h>
#include <shlobj.h>

#include <set>
#include <string>

#include "fixtures/ImageWriter.h"
#include "fixtures/PackageWriter.h"
#include "resource/ExeFolder.h"
#include "resource/ImageDecoders.h"
#include "resource/ResourcePackage.h"

using namespace fixtures;

namespace {

// Returns the file's bytes as a string and its size through count. An empty result stands for two
// facts, no bytes and a null buffer: if a buffer is left behind although the count is 0 or less,
// the text "untouched?" comes back and the caller's comparison with "" fails.
std::string Read(CResourcePackage* package, const wchar_t* name, int32_t* count) {
    CXAutoArray<unsigned char> bytes;
    *count = package->ReadFileBytes(name, bytes);
    if (*count <= 0) return bytes ? "untouched?" : "";
    EXPECT_EQ(0, bytes[size_t(*count)]);  // always terminated
    // The explicit length keeps zero bytes inside a file from cutting the string short.
    return std::string(reinterpret_cast<const char*>(bytes.Get()), size_t(*count));
}

// The serial keeps names apart within a process and the process id between processes running side
// by side. In process 42 the first call with "Folder" gives "Folder42_1". The name also serves as
// the package's first path, so it must not match anything on disk.
std::wstring UniqueName(const wchar_t* stem) {
    static int serial = 0;
    return std::wstring(stem) + std::to_wstring(GetCurrentProcessId()) + L"_" +
           std::to_wstring(++serial);
}

int BitsOf(HBITMAP bitmap) {
    BITMAP bm = {};
    GetObjectW(bitmap, sizeof bm, &bm);
    return bm.bmBitsPixel;
}

// The folder in which the BMP test looks for temporary files. Nothing here creates it; the first
// BMP load does.
std::wstring BmpTempFolder() {
    wchar_t appData[MAX_PATH];
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData);
    return std::wstring(appData) + L"\\Brevane2\\Temp";
}

// A folder that does not exist gives an empty set, the same as an empty folder.
std::set<std::wstring> ListFiles(const std::wstring& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileW has already filled fd with the first entry, so the body runs before the first
    // FindNextFileW.
    do {
        // Skipping directories also drops the "." and ".." entries.
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return names;
}

// Files of the folder that are not in `before` and stay: loads in test
// processes running beside this one come and go in the same folder, so only
// a file that is still there after a while is a leftover.
std::set<std::wstring> LeftoverFiles(const std::wstring& folder,
                                     const std::set<std::wstring>& before) {
    std::set<std::wstring> left;
    // Up to 100 looks 20 ms apart, about two seconds in the worst case. A clean folder ends the
    // wait on the first look.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Each look starts afresh, so a file that was seen earlier and has gone since is not
        // reported.
        left.clear();
        for (const auto& name : ListFiles(folder))
            if (!before.count(name)) left.insert(name);
        if (left.empty()) break;
        Sleep(20);
    }
    return left;
}

}  // namespace

// A null name and an empty one both mean the one default package, which has neither path nor
// archive. Any other name gets its own package, and asking again returns the same pointer.
TEST(ResourcePackage, RegistryAndDefaultPackage) {
    CResourcePackage* def = GetResourcePackage(L"");
    EXPECT_EQ(def, GetResourcePackage(nullptr));
    EXPECT_EQ(def, GetResourcePackage(L""));
    EXPECT_TRUE(def->GetPath().empty());
    EXPECT_FALSE(def->HasArchive());

    std::wstring name = UniqueName(L"NoSuchPackage");
    CResourcePackage* named = GetResourcePackage(name.c_str());
    EXPECT_NE(def, named);
    EXPECT_EQ(named, GetResourcePackage(name.c_str()));
    EXPECT_EQ(name, named->GetPath());  // opened once with its own name
    EXPECT_NE(named, GetResourcePackage((name + L"x").c_str()));
}

// Open takes the path without extension and finds "Skin.uiz" beside it. A folder "Skin" exists
// too, which lets the test show that the archive hides it.
TEST(ResourcePackage, ArchiveFilesAndDiskNames) {
    TempDir dir;
    WriteBytes(dir.File(L"Skin.uiz"),
               BuildZip({{"Menu/Menu.xml", "<Menu/>"}, {"only.txt", "in archive"}}).bytes);
    WriteBytes(dir.File(L"loose.txt"), "on disk");
    CreateDirectoryW(dir.File(L"Skin").c_str(), nullptr);
    WriteBytes(dir.File(L"Skin\\absent.txt"), "folder file");

    CResourcePackage* package = GetResourcePackage(UniqueName(L"Archive").c_str());
    ASSERT_EQ(S_OK, package->Open(dir.File(L"Skin").c_str()));
    int32_t count = 0;
    // The leading backslash is dropped and the others match the archive's forward slashes, so this
    // finds the entry "Menu/Menu.xml". The next lookup shows that case does not matter either.
    EXPECT_EQ("<Menu/>", Read(package, L"\\Menu\\Menu.xml", &count));
    // The count leaves out the terminating zero that Read checks.
    EXPECT_EQ(7, count);
    EXPECT_EQ("in archive", Read(package, L"\\ONLY.TXT", &count));
    // With an archive open, a '\' name comes from the archive only.
    EXPECT_EQ("", Read(package, L"\\absent.txt", &count));
    EXPECT_EQ(0, count);
    // Any other name is a disk path, even with an archive open.
    EXPECT_EQ("on disk", Read(package, dir.File(L"loose.txt").c_str(), &count));
    // Without the leading backslash this is a path relative to the current directory, so the
    // archive entry of the same name is not used.
    EXPECT_EQ("", Read(package, L"Menu\\Menu.xml", &count));
    EXPECT_EQ(0, count);
}

TEST(ResourcePackage, FolderFallbackWhenTheArchiveIsMissing) {
    TempDir dir;
    CreateDirectoryW(dir.File(L"Pack").c_str(), nullptr);
    CreateDirectoryW(dir.File(L"Pack\\Menu").c_str(), nullptr);
    WriteBytes(dir.File(L"Pack\\Menu\\Menu.xml"), "<from folder/>");
    WriteBytes(dir.File(L"Pack\\empty.txt"), "");

    CResourcePackage* package = GetResourcePackage(UniqueName(L"Folder").c_str());
    // Open reports the missing archive as an error but still keeps the path, and names that start
    // with a backslash are then looked up under that folder.
    EXPECT_EQ(E_INVALIDARG, package->Open(dir.File(L"Pack").c_str()));
    int32_t count = 0;
    EXPECT_EQ("<from folder/>", Read(package, L"\\Menu\\Menu.xml", &count));
    EXPECT_EQ(0, package->GetImage(L"\\empty.txt"));  // 0 bytes: no kind test on unread bytes
    EXPECT_EQ(0, package->GetImage(L"\\Menu\\none.png"));
}

// Covers the life of a cached bitmap: decoded on the first request, returned as the same handle
// afterwards, and still valid after the package is reopened.
TEST(ResourcePackage, ImagesAreDecodedOnceAndCached) {
    TempDir dir;
    std::vector<Bgra> pixels(4 * 3, Bgra{200, 100, 50, 128});
    pixels[0] = {10, 20, 30, 255};
    std::string png = MakePng(4, 3, pixels);
    ASSERT_GT(png.size(), 8u);
    WriteBytes(dir.File(L"P.uiz"), BuildZip({{"img/a.png", png}}).bytes);
    CreateDirectoryW(dir.File(L"P").c_str(), nullptr);

    CResourcePackage* package = GetResourcePackage(UniqueName(L"Images").c_str());
    ASSERT_EQ(S_OK, package->Open(dir.File(L"P").c_str()));
    HBITMAP a = package->GetImage(L"\\img\\a.png");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, package->GetImage(L"\\img\\a.png"));
    EXPECT_EQ(32, BitsOf(a));
    Bgra opaque = PixelOf(a, 0, 0), half = PixelOf(a, 1, 0);
    EXPECT_EQ(255, opaque.a);
    EXPECT_EQ(30, opaque.r);
    EXPECT_EQ(128, half.a);
    // 200 * 128 / 255 is about 100.4; green and red give 50.2 and 25.1 in the same way. The
    // tolerance of 1 allows for either way of rounding.
    EXPECT_NEAR(100, half.b, 1);  // premultiplied
    EXPECT_NEAR(50, half.g, 1);
    EXPECT_NEAR(25, half.r, 1);

    // A file read from disk is read once: deleting it keeps the cached bitmap.
    std::wstring loose = dir.File(L"loose.png");
    WriteBytes(loose, png);
    HBITMAP b = package->GetImage(loose.c_str());
    ASSERT_NE(nullptr, b);
    DeleteFileW(loose.c_str());
    EXPECT_EQ(b, package->GetImage(loose.c_str()));

    // A failure is not cached.
    std::wstring later = dir.File(L"later.png");
    // The file does not exist yet. If this failure were remembered, the second request below would
    // still give null after the file is written.
    EXPECT_EQ(nullptr, package->GetImage(later.c_str()));
    WriteBytes(later, png);
    EXPECT_NE(nullptr, package->GetImage(later.c_str()));

    // Reopening forgets the cache without deleting what it held.
    ASSERT_EQ(S_OK, package->Open(dir.File(L"P").c_str()));
    // The old handle is asked for its depth to prove that it is still a live bitmap; a deleted one
    // would leave the zeroed BITMAP and give 0.
    EXPECT_EQ(32, BitsOf(a));
}

TEST(ResourcePackage, OpaquePngGetsFullAlpha) {
    std::string png = MakePng(2, 2, std::vector<Bgra>(4, Bgra{1, 2, 3, 0}), false);
    HBITMAP bitmap =
        DecodePngBytes(reinterpret_cast<const unsigned char*>(png.data()), int(png.size()));
    ASSERT_NE(nullptr, bitmap);
    Bgra p = PixelOf(bitmap, 1, 1);
    EXPECT_EQ(255, p.a);
    // Red keeps its 3, which shows that the colours were not multiplied by the alpha of 0 in the
    // source pixels.
    EXPECT_EQ(3, p.r);
    DeleteObject(bitmap);
    // Begins like a PNG signature and departs from it at the fifth byte, so a test of the first
    // four bytes alone would let it through.
    const unsigned char junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(nullptr, DecodePngBytes(junk, sizeof junk));
}

namespace {

// The CRC-32 that PNG chunks carry, over the bytes from `from` up to but not including `to`. It
// works bit by bit with the reflected polynomial, starting from all ones and inverting the result
// at the end.
uint32_t Crc32Of(const std::string& bytes, size_t from, size_t to) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < to; ++i) {
        crc ^= uint8_t(bytes[i]);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// Overwrites four existing bytes, most significant first, the order used by PNG and by the zlib
// checksum. The string must already be long enough, which is why callers append four zeros first.
void Put32At(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char((v >> (24 - 8 * i)) & 0xFF);
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
    const size_t start = png.size();
    png.append(4, '\0');
    Put32At(png, start, uint32_t(data.size()));
    png += type;
    png += data;
    png.append(4, '\0');
    // The checksum covers type and data but not the length field, hence start + 4; the four bytes
    // just appended for the checksum itself are left out too.
    Put32At(png, png.size() - 4, Crc32Of(png, start + 4, png.size() - 4));
}

// A fully transparent RGBA PNG of any size whose file stays small: its
// pixel data is one deflate block of fixed codes, a zero and then copies of
// 258 bytes at distance 1, which is how a file declaring a huge image still
// fits in a test.
std::string MakeBlankPng(uint32_t width, uint32_t height) {
    std::string zlib = "\x78\x01";
    // Bits wait here until a whole byte is ready. Fewer than 8 remain after a call and at most 8
    // are added, so the 64-bit store cannot overflow.
    uint64_t bits = 0;
    int count = 0;
    auto put = [&](uint32_t value, int n) {  // least significant bit first
        bits |= uint64_t(value) << count;
        count += n;
        while (count >= 8) {
            zlib += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    auto putCode = [&](uint32_t code, int n) {  // Huffman codes go most significant bit first
        uint32_t reversed = 0;
        for (int i = 0; i < n; ++i) reversed |= ((code >> i) & 1u) << (n - 1 - i);
        put(reversed, n);
    };
    // For 4096 x 4096 this is 4096 * 16385 = 67,112,960 bytes.
    const uint64_t raw = uint64_t(height) * (1 + uint64_t(width) * 4);  // a filter byte a row
    put(1, 1);                                                          // the last block
    put(1, 2);                                                          // fixed codes
    putCode(0x30, 8);                                                   // literal 0
    // The literal zero above is the first byte and gives the copies something to repeat. For 4096
    // x 4096 the rest becomes 260,127 copies of 13 bits each, about 423 KB, and 193 single zeros.
    uint64_t left = raw - 1;
    for (; left >= 258; left -= 258) {
        putCode(0xC5, 8);  // length 258
        putCode(0, 5);     // distance 1
    }
    for (; left; --left) putCode(0x30, 8);
    putCode(0, 7);  // end of block
    // Fills the last byte with zero bits, because a deflate stream must end on a byte boundary
    // before the checksum follows.
    if (count) put(0, 8 - count);
    // For zero bytes the low sum stays at its starting value 1, and the high sum adds that 1 once
    // per byte, which gives raw modulo 65521.
    const uint32_t adler = (uint32_t(raw % 65521) << 16) | 1u;  // the sums of zeros
    zlib.append(4, '\0');
    Put32At(zlib, zlib.size() - 4, adler);

    std::string png = "\x89PNG\r\n\x1A\n";
    std::string header(13, '\0');
    Put32At(header, 0, width);
    Put32At(header, 4, height);
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", zlib);
    AppendChunk(png, "IEND", std::string());
    return png;
}

// The same file with other dimensions in its header (and the header's
// checksum made right again), so it asks for any size while staying small.
std::string WithDeclaredSize(std::string png, uint32_t width, uint32_t height) {
    // The offsets hold when IHDR is the first chunk: 8 bytes of signature, 4 of length and 4 of
    // type put the width at 16 and the height at 20. The 13 data bytes end at 29, where the
    // checksum goes; it covers 12 to 28.
    Put32At(png, 16, width);
    Put32At(png, 20, height);
    Put32At(png, 29, Crc32Of(png, 12, 29));
    return png;
}

}  // namespace

// Images over the decoder's limit must give null, whether their pixel data is complete or just the
// header is large. 4097 x 4096 is one column more than the 4096 x 4096 image that has to load.
TEST(ResourcePackage, PngDeclaringMorePixelsThanTheDecoderTakesFailsToLoad) {
    const std::string png = MakePng(2, 2, std::vector<Bgra>(4, Bgra{1, 2, 3, 255}));
    // 33 bytes are the signature and the whole IHDR chunk, the part that WithDeclaredSize
    // rewrites.
    ASSERT_GT(png.size(), 33u);
    ASSERT_EQ("IHDR", png.substr(12, 4));
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"16384 x 10000", MakeBlankPng(16384, 10000)},
        {"4097 x 4096", MakeBlankPng(4097, 4096)},
        {"16384 x 16384", MakeBlankPng(16384, 16384)},
        {"declares 16384 x 16384", WithDeclaredSize(png, 16384, 16384)},
        {"declares 65535 x 65535", WithDeclaredSize(png, 65535, 65535)},
        {"declares 2^31-1 x 1", WithDeclaredSize(png, 0x7FFFFFFF, 1)},
    };
    std::vector<ZipEntry> entries = {{"ok.png", png}, {"cap.png", MakeBlankPng(4096, 4096)}};
    for (const Case& c : cases) entries.push_back({c.name + std::string(".png"), c.bytes});
    TempDir dir;
    WriteBytes(dir.File(L"Huge.uiz"), BuildZip(entries).bytes);
    CResourcePackage* package = GetResourcePackage(UniqueName(L"Huge").c_str());
    ASSERT_EQ(S_OK, package->Open(dir.File(L"Huge").c_str()));
    for (const Case& c : cases) {
        std::wstring name = L"\\";
        // Widening character by character is enough because the case names are plain ASCII.
        for (const char* p = c.name; *p; ++p) name += wchar_t(*p);
        EXPECT_EQ(nullptr, package->GetImage((name + L".png").c_str())) << c.name;
    }
    // The decoder goes on working; the largest image it takes loads, and so
    // does a long strip: the sides alone are not what is bounded.
    EXPECT_NE(nullptr, package->GetImage(L"\\ok.png"));
    HBITMAP cap = package->GetImage(L"\\cap.png");
    ASSERT_NE(nullptr, cap);
    BITMAP bm = {};
    GetObjectW(cap, sizeof bm, &bm);
    EXPECT_EQ(4096, bm.bmWidth);
    EXPECT_EQ(4096, bm.bmHeight);
    std::vector<Bgra> stripPixels(size_t(16384) * 2, Bgra{0, 0, 0, 255});
    // The last pixel is column 16383 of row 1. If the rows came out upside down, its red 7 would
    // turn up in row 0 instead.
    stripPixels.back() = Bgra{9, 8, 7, 255};
    const std::string strip = MakePng(16384, 2, stripPixels);
    HBITMAP bitmap =
        DecodePngBytes(reinterpret_cast<const unsigned char*>(strip.data()), int(strip.size()));
    ASSERT_NE(nullptr, bitmap);
    GetObjectW(bitmap, sizeof bm, &bm);
    EXPECT_EQ(16384, bm.bmWidth);
    EXPECT_EQ(2, bm.bmHeight);
    EXPECT_EQ(7, PixelOf(bitmap, 16383, 1).r);  // rows in the right order
    EXPECT_EQ(0, PixelOf(bitmap, 16383, 0).r);
    DeleteObject(bitmap);
}

// Kinds that are recognised but not decoded, a file too short for a two-byte signature, and a file
// that starts with "BM" but holds no bitmap all give null. The package is not opened on an
// archive, since these are full disk paths.
TEST(ResourcePackage, OtherImageKindsGiveNothing) {
    TempDir dir;
    CResourcePackage* package = GetResourcePackage(UniqueName(L"Kinds").c_str());
    struct {
        const wchar_t* name;
        std::string bytes;
    } cases[] = {{L"a.gif", "GIF89a\x01\x00\x01\x00"},
                 {L"a.jpg", "\xFF\xD8\xFF\xE0rest"},
                 {L"one.bin", "B"},
                 {L"bad.bmp", "BMnot really a bitmap"}};
    for (auto& c : cases) {
        std::wstring path = dir.File(c.name);
        WriteBytes(path, c.bytes);
        EXPECT_EQ(nullptr, package->GetImage(path.c_str())) << c.name;
    }
}

TEST(ResourcePackage, BmpAlphaIsPremultipliedOrMadeOpaque) {
    std::string withAlpha = MakeBmp(2, 1, 32, {{200, 100, 50, 128}, {10, 20, 30, 255}});
    // Alpha is 0 in both pixels, which is read as "no alpha stored": the colours stay as they are
    // and alpha becomes 255. With premultiplying the image would turn black.
    std::string noAlpha = MakeBmp(2, 1, 32, {{200, 100, 50, 0}, {10, 20, 30, 0}});
    std::string rgb = MakeBmp(3, 2, 24, std::vector<Bgra>(6, Bgra{9, 8, 7, 0}));
    auto load = [](const std::string& b) {
        return CreateBitmapFromBmpBytes(reinterpret_cast<const unsigned char*>(b.data()),
                                        int(b.size()));
    };
    HBITMAP a = load(withAlpha);
    ASSERT_NE(nullptr, a);
    Bgra p = PixelOf(a, 0, 0);
    EXPECT_EQ(100, p.b);
    EXPECT_EQ(50, p.g);
    EXPECT_EQ(25, p.r);
    EXPECT_EQ(128, p.a);
    HBITMAP o = load(noAlpha);
    ASSERT_NE(nullptr, o);
    p = PixelOf(o, 0, 0);
    EXPECT_EQ(200, p.b);
    EXPECT_EQ(255, p.a);
    HBITMAP c = load(rgb);
    ASSERT_NE(nullptr, c);
    // A 24-bit file keeps its depth; it is not widened to 32 bits.
    EXPECT_EQ(24, BitsOf(c));
    for (HBITMAP h : {a, o, c}) DeleteObject(h);
}

TEST(ResourcePackage, BmpTempFilesAreUniqueAndRemoved) {
    std::string bmp = MakeBmp(1, 1, 24, {{1, 2, 3, 0}});
    auto load = [&] {
        return CreateBitmapFromBmpBytes(reinterpret_cast<const unsigned char*>(bmp.data()),
                                        int(bmp.size()));
    };
    HBITMAP first = load();  // creates the temporary folder
    ASSERT_NE(nullptr, first);
    const std::wstring folder = BmpTempFolder();
    // Listed after the first load, when the folder exists, so that files already there do not
    // count as leftovers.
    const std::set<std::wstring> before = ListFiles(folder);
    // A file left locked at the fixed name another program would use.
    wchar_t fixed[MAX_PATH];
    // A nonzero number makes GetTempFileNameW just compose a name, without creating a file or
    // testing for one. It uses three letters of the prefix and writes 16 in hexadecimal, giving
    // "~my10.TMP".
    GetTempFileNameW(folder.c_str(), L"~mytmp", 16, fixed);
    // Share mode 0 keeps others from opening the file, so a loader that relied on this name would
    // fail below.
    HANDLE locked = CreateFileW(fixed, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
    HBITMAP second = load();
    EXPECT_NE(nullptr, second);
    // The handle must be closed before DeleteFileW can succeed, and the file must be gone before
    // leftovers are looked for.
    CloseHandle(locked);
    DeleteFileW(fixed);
    EXPECT_TRUE(LeftoverFiles(folder, before).empty());
    DeleteObject(first);
    DeleteObject(second);
}

TEST(ResourcePackage, HandleCache) {
    CResourcePackage* package = GetResourcePackage(UniqueName(L"Handles").c_str());
    // Stock objects need no deleting, so the test has nothing to clean up whatever the package
    // does with its handles.
    HGDIOBJ pen = GetStockObject(BLACK_PEN), brush = GetStockObject(WHITE_BRUSH);
    EXPECT_EQ(nullptr, package->FindHandle(L"k"));
    package->StoreHandle(L"k", pen);
    EXPECT_EQ(pen, package->FindHandle(L"k"));
    EXPECT_EQ(nullptr, package->FindHandle(L"K"));  // exact, case-sensitive keys
    package->StoreHandle(L"k", brush);
    // Storing under a key already in use replaces the earlier handle.
    EXPECT_EQ(brush, package->FindHandle(L"k"));
}

TEST(ResourcePackage, DecoderIsFoundBesideTheProgram) {
    // The two parts are joined without a separator, so GetExeFolder has to end in one. The check
    // after this also needs the library to be present beside the test program.
    EXPECT_EQ(GetExeFolder() + L"Glimrel.dll", FindGlimrelPath());
    EXPECT_NE(nullptr, GetDecodePNG(FindGlimrelPath()));
}
