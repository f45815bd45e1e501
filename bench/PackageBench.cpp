// Opening a 2,000-entry skin package and reading every entry, by walking
// its headers and through a current side index, against reading the same
// files from a plain folder.
#include <cstdio>
#include <string>
#include <vector>

#include "../tests/toolkit/fixtures/PackageWriter.h"
#include "Bench.h"
#include "package/MiniUnPak.h"

namespace {

// The benchmark stores one generated set of files three ways in a temporary directory: in a
// package, in an identical package with an index file beside it, and as loose files in subfolders.
// The setup is finished before any clock starts, and each figure is the best of five passes. The
// passes share one read buffer, and the reported ratios divide the package times by the folder
// time.
constexpr int kEntries = 2000;

// The name has a forward slash and one of twenty folders, so i = 23 gives
// "Folder03/Image0023.png".
std::string EntryName(int i) {
    char name[64];
    snprintf(name, sizeof name, "Folder%02d/Image%04d.png", i % 20, i);
    return name;
}

// Returns the bytes read, or 0 when the file cannot be opened. The buffer gets one byte more than
// the file, so it is not empty even for an empty file.
size_t ReadFolderFile(const std::wstring& path, std::vector<char>& buffer) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 0;
    LARGE_INTEGER size{};
    GetFileSizeEx(f, &size);
    buffer.resize(size_t(size.QuadPart) + 1);
    DWORD read = 0;
    ReadFile(f, buffer.data(), DWORD(size.QuadPart), &read, nullptr);
    CloseHandle(f);
    return read;
}

}  // namespace

QL_BENCH(package_read_2000) {
    fixtures::TempDir dir;
    std::vector<fixtures::ZipEntry> entries;
    std::vector<std::wstring> names;
    for (int i = 0; i < kEntries; ++i) {
        std::string name = EntryName(i);
        // Sizes run from 512 to 4607 bytes. Entry 100 has 512 + 3700 = 4212 bytes, all 'w', since
        // 100 % 26 is 22.
        entries.emplace_back(name, std::string(512 + (i * 37) % 4096, char('a' + i % 26)));
        names.emplace_back(name.begin(), name.end());
    }
    fixtures::ZipLayout zip = fixtures::BuildZip(entries);
    std::wstring walked = dir.File(L"walk.uiz"), indexed = dir.File(L"index.uiz");
    fixtures::WriteBytes(walked, zip.bytes + fixtures::CentralDirectoryStub());
    fixtures::WriteBytes(indexed, zip.bytes + fixtures::CentralDirectoryStub());
    fixtures::WriteBytes(indexed + L".idx", fixtures::BuildIndex(fixtures::IndexFor(zip, entries)));
    // The times are matched only after both files are written, because a later write would change
    // them again.
    fixtures::CopyTimes(indexed, indexed + L".idx");

    std::wstring folder = dir.File(L"loose");
    CreateDirectoryW(folder.c_str(), nullptr);
    for (int i = 0; i < kEntries; ++i) {
        std::wstring path = folder + L"\\" + names[i];
        for (auto& c : path)
            if (c == L'/') c = L'\\';
        // This fails for a folder that exists already, which is expected for later entries of the
        // same folder, so the result is ignored.
        CreateDirectoryW(path.substr(0, path.rfind(L'\\')).c_str(), nullptr);
        fixtures::WriteBytes(path, entries[i].data);
    }

    std::vector<char> buffer(8192);
    // Each pass builds a new CMiniUnPak, so opening is part of the time. A failed open is printed,
    // but the pass goes on.
    auto readPackage = [&](const std::wstring& archive) {
        CMiniUnPak pak;
        if (!pak.Open(archive.c_str()) || pak.Directory().size() != size_t(kEntries))
            printf("package_read_2000: %ls did not open fully\n", archive.c_str());
        for (const std::wstring& name : names) {
            PackageEntry entry;
            // FindEntry supplies the size that the buffer needs before ReadEntry fills it.
            if (pak.FindEntry(name.c_str(), &entry)) {
                buffer.resize(entry.dataSize + 1);
                pak.ReadEntry(name.c_str(), buffer.data(), int32_t(entry.dataSize));
            }
        }
    };
    auto openOnly = [&](const std::wstring& archive) {
        CMiniUnPak pak;
        pak.Open(archive.c_str());
    };
    double walkOpen = BenchBestMs(5, [&] { openOnly(walked); });
    double indexOpen = BenchBestMs(5, [&] { openOnly(indexed); });
    double walk = BenchBestMs(5, [&] { readPackage(walked); });
    double index = BenchBestMs(5, [&] { readPackage(indexed); });
    double loose = BenchBestMs(5, [&] {
        for (const std::wstring& name : names) {
            // The forward slash stays in the path here, as Win32 file calls accept it as a
            // separator.
            std::wstring path = folder + L"\\" + name;
            ReadFolderFile(path, buffer);
        }
    });
    report.Time("open+read all, header walk", walk);
    report.Time("open+read all, side index", index);
    report.Time("read all, plain folder", loose);
    report.Time("open only, header walk", walkOpen);
    report.Time("open only, side index", indexOpen);
    report.Ratio("header walk / folder", walk / loose);
    report.Ratio("side index / folder", index / loose);
}
