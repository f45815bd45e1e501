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

std::string Read(CResourcePackage* package, const wchar_t* name, int32_t* count) {
    CXAutoArray<unsigned char> bytes;
    *count = package->ReadFileBytes(name, bytes);
    if (*count <= 0) return bytes ? "untouched?" : "";
    EXPECT_EQ(0, bytes[size_t(*count)]);  // always terminated
    return std::string(reinterpret_cast<const char*>(bytes.Get()), size_t(*count));
}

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

std::wstring BmpTempFolder() {
    wchar_t appData[MAX_PATH];
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData);
    return std::wstring(appData) + L"\\Brevane2\\Temp";
}

std::set<std::wstring> ListFiles(const std::wstring& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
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
    for (int attempt = 0; attempt < 100; ++attempt) {
        left.clear();
        for (const auto& name : ListFiles(folder))
            if (!before.count(name)) left.insert(name);
        if (left.empty()) break;
        Sleep(20);
    }
    return left;
}

}  // namespace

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
    EXPECT_EQ("<Menu/>", Read(package, L"\\Menu\\Menu.xml", &count));
    EXPECT_EQ(7, count);
    EXPECT_EQ("in archive", Read(package, L"\\ONLY.TXT", &count));
    // With an archive open, a '\' name comes from the archive only.
    EXPECT_EQ("", Read(package, L"\\absent.txt", &count));
    EXPECT_EQ(0, count);
    // Any other name is a disk path, even with an archive open.
    EXPECT_EQ("on disk", Read(package, dir.File(L"loose.txt").c_str(), &count));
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
    EXPECT_EQ(E_INVALIDARG, package->Open(dir.File(L"Pack").c_str()));
    int32_t count = 0;
    EXPECT_EQ("<from folder/>", Read(package, L"\\Menu\\Menu.xml", &count));
    EXPECT_EQ(0, package->GetImage(L"\\empty.txt"));  // 0 bytes: no kind test on unread bytes
    EXPECT_EQ(0, package->GetImage(L"\\Menu\\none.png"));
}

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
    EXPECT_EQ(nullptr, package->GetImage(later.c_str()));
    WriteBytes(later, png);
    EXPECT_NE(nullptr, package->GetImage(later.c_str()));

    // Reopening forgets the cache without deleting what it held.
    ASSERT_EQ(S_OK, package->Open(dir.File(L"P").c_str()));
    EXPECT_EQ(32, BitsOf(a));
}

TEST(ResourcePackage, OpaquePngGetsFullAlpha) {
    std::string png = MakePng(2, 2, std::vector<Bgra>(4, Bgra{1, 2, 3, 0}), false);
    HBITMAP bitmap =
        DecodePngBytes(reinterpret_cast<const unsigned char*>(png.data()), int(png.size()));
    ASSERT_NE(nullptr, bitmap);
    Bgra p = PixelOf(bitmap, 1, 1);
    EXPECT_EQ(255, p.a);
    EXPECT_EQ(3, p.r);
    DeleteObject(bitmap);
    const unsigned char junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(nullptr, DecodePngBytes(junk, sizeof junk));
}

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
    const std::set<std::wstring> before = ListFiles(folder);
    // A file left locked at the fixed name another program would use.
    wchar_t fixed[MAX_PATH];
    GetTempFileNameW(folder.c_str(), L"~mytmp", 16, fixed);
    HANDLE locked = CreateFileW(fixed, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
    HBITMAP second = load();
    EXPECT_NE(nullptr, second);
    CloseHandle(locked);
    DeleteFileW(fixed);
    EXPECT_TRUE(LeftoverFiles(folder, before).empty());
    DeleteObject(first);
    DeleteObject(second);
}

TEST(ResourcePackage, HandleCache) {
    CResourcePackage* package = GetResourcePackage(UniqueName(L"Handles").c_str());
    HGDIOBJ pen = GetStockObject(BLACK_PEN), brush = GetStockObject(WHITE_BRUSH);
    EXPECT_EQ(nullptr, package->FindHandle(L"k"));
    package->StoreHandle(L"k", pen);
    EXPECT_EQ(pen, package->FindHandle(L"k"));
    EXPECT_EQ(nullptr, package->FindHandle(L"K"));  // exact, case-sensitive keys
    package->StoreHandle(L"k", brush);
    EXPECT_EQ(brush, package->FindHandle(L"k"));
}

TEST(ResourcePackage, DecoderIsFoundBesideTheProgram) {
    EXPECT_EQ(GetExeFolder() + L"Glimrel.dll", FindGlimrelPath());
    EXPECT_NE(nullptr, GetDecodePNG(FindGlimrelPath()));
}
