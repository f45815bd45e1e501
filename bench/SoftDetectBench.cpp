// A full detection over the shipped rule table with a Start menu of 2,000
// shortcuts in 200 folders, against one plain recursive walk of that tree.
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <string>

#include "Bench.h"
#include "softdetect/ISoftDetector.h"

namespace {

// The benchmark plants shortcuts in the user's Programs folder and their target programs in a
// temporary folder, then loads the detector from ZQBase.dll beside the executable. It times
// repeated detections against PlainWalk, which only lists folders and counts links. BenchDir finds
// the executable's folder, SaveShortcut writes links through COM, and RemoveTree clears the
// generated tree before the setup and again at the end. COM must stay initialised while shortcuts
// are being saved.
std::wstring BenchDir() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    PathRemoveFileSpecW(path);
    return path;
}

// Empties the folder depth first, because RemoveDirectoryW removes only an empty one. A path that
// does not exist is passed over quietly.
void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path + L"\\" + name);
            else
                DeleteFileW((path + L"\\" + name).c_str());
        } while (FindNextFileW(h, &fd));
        // The search handle is closed before the folder is removed, since an open one would keep
        // the folder in place.
        FindClose(h);
    }
    RemoveDirectoryW(path.c_str());
}

// Counts .lnk files at every depth, ignoring the case of the extension. A folder that cannot be
// listed adds 0.
size_t PlainWalk(const std::wstring& folder) {
    size_t links = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        std::wstring name = fd.cFileName;
        if (name == L"." || name == L"..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            links += PlainWalk(folder + L"\\" + name);
        else if (lstrcmpiW(PathFindExtensionW(name.c_str()), L".lnk") == 0)
            ++links;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return links;
}

// True only if the file was saved. Each interface is released inside the block that obtained it,
// so a failure at either step leaves no reference behind.
bool SaveShortcut(const std::wstring& path, const std::wstring& target) {
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    bool ok = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        link->SetPath(target.c_str());
        link->SetIconLocation(target.c_str(), 0);
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            ok = SUCCEEDED(file->Save(path.c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    return ok;
}

}  // namespace

QL_BENCH(SoftDetectFullDetect) {
    CoInitialize(nullptr);
    wchar_t programs[MAX_PATH];
    // The last argument, TRUE, has the folder created if it does not exist yet.
    SHGetSpecialFolderPathW(nullptr, programs, CSIDL_PROGRAMS, TRUE);
    const std::wstring tree = std::wstring(programs) + L"\\QuenlowBench";
    // A tree left by an interrupted run would otherwise mix with the new one.
    RemoveTree(tree);
    CreateDirectoryW(tree.c_str(), nullptr);

    // One real shortcut, copied 2,000 times into 200 folders; two of the
    // shipped table's shortcuts point at planted programs.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns a path that ends in a backslash, so none is added here.
    const std::wstring apps = std::wstring(temp) + L"QuenlowBenchApps";
    CreateDirectoryW(apps.c_str(), nullptr);
    const std::wstring target = apps + L"\\tool.exe";
    // The shortcuts get a real executable as their target, a copy of the benchmark program.
    CopyFileW((BenchDir() + L"\\ql_bench.exe").c_str(), target.c_str(), FALSE);
    const std::wstring sample = apps + L"\\sample.lnk";
    // The link is built through COM once and then copied as a plain file: 200 folders with 10
    // copies each make the 2,000.
    SaveShortcut(sample, target);
    for (int f = 0; f < 200; ++f) {
        const std::wstring folder = tree + L"\\Folder " + std::to_wstring(f);
        CreateDirectoryW(folder.c_str(), nullptr);
        for (int s = 0; s < 10; ++s)
            CopyFileW(sample.c_str(), (folder + L"\\Tool " + std::to_wstring(s) + L".lnk").c_str(),
                      FALSE);
    }
    const std::wstring sevenZip = std::wstring(programs) + L"\\7-Zip";
    CreateDirectoryW(sevenZip.c_str(), nullptr);
    CopyFileW(target.c_str(), (apps + L"\\7zFM.exe").c_str(), FALSE);
    SaveShortcut(sevenZip + L"\\7-Zip File Manager.lnk", apps + L"\\7zFM.exe");
    CopyFileW(target.c_str(), (apps + L"\\chrome.exe").c_str(), FALSE);
    SaveShortcut(std::wstring(programs) + L"\\Google Chrome.lnk", apps + L"\\chrome.exe");

    // If the library does not load, both function pointers stay null and the measurement is
    // skipped.
    HMODULE module = LoadLibraryW((BenchDir() + L"\\ZQBase.dll").c_str());
    auto create = module ? reinterpret_cast<PFN_OVCCreateInstanceImpl>(reinterpret_cast<void*>(
                               GetProcAddress(module, OVC_CREATE_INSTANCE_EXPORT)))
                         : nullptr;
    auto release = module ? reinterpret_cast<PFN_OVCReleaseDLLImpl>(reinterpret_cast<void*>(
                                GetProcAddress(module, OVC_RELEASE_DLL_EXPORT)))
                          : nullptr;
    void* out = nullptr;
    // Both exports must be found before create is called, and only a return value of 1 counts as
    // success.
    if (create && release && create(IID_ISoftDetector, &out) == 1) {
        // The void pointer is first cast to IOVCInterface and only then to the derived interface,
        // so that the second cast can adjust the address if the base is not at its start.
        auto* detector = static_cast<ISoftDetector*>(static_cast<IOVCInterface*>(out));
        int found = 0;
        detector->Detect();  // loads the table once
        // Reading the count is part of each timed pass, and found keeps the value from the last
        // one.
        const double detectMs = BenchBestMs(5, [&] {
            detector->Detect();
            found = detector->GetSoftCount();
        });
        size_t walked = 0;
        // The walk starts at the Programs folder, not at the generated tree, so its count also
        // includes shortcuts outside that tree.
        const double walkMs = BenchBestMs(5, [&] { walked = PlainWalk(programs); });
        report.Time("full Detect, 2000 shortcuts in 200 folders", detectMs);
        report.Time("plain FindFirstFile walk of the same tree", walkMs);
        report.Ratio("Detect / walk", walkMs > 0 ? detectMs / walkMs : 0);
        report.figures.emplace_back("programs found", double(found));
        report.figures.emplace_back("shortcuts walked", double(walked));
        // The detector goes first, then the library's own release call, and FreeLibrary last,
        // because the code of the first two lives in the DLL.
        detector->Release();
        release();
    } else {
        report.figures.emplace_back("ZQBase.dll could not be loaded", 0);
    }
    if (module) FreeLibrary(module);

    RemoveTree(tree);
    RemoveTree(sevenZip);
    DeleteFileW((std::wstring(programs) + L"\\Google Chrome.lnk").c_str());
    RemoveTree(apps);
    CoUninitialize();
}
