/*
 * Builds the registry keys, files and shortcuts that make a program look installed, and offers
 * helpers to read the detector's answers and to pump messages. PlantedSystem owns the keys and a
 * list of paths, and its destructor removes both. Names carry the process id, and shortcuts enter
 * themselves in the cleanup list. Other paths outside the client's scratch folder must be passed
 * to Cleanup by the test.
 */
#include "DetectFixtures.h"

#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

// The chosen view is kept in view_, because deletion has to name the same view as creation.
TestKey::TestKey(HKEY root, const std::wstring& path, int view)
    : root_(root), path_(path), view_(view ? KEY_WOW64_64KEY : KEY_WOW64_32KEY) {
    RegCreateKeyExW(root_, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view_, nullptr, &key_,
                    nullptr);
}

TestKey::~TestKey() {
    if (key_) RegCloseKey(key_);
    // Removes this key alone. It must have no subkeys, and the parent keys created on the way
    // stay.
    RegDeleteKeyExW(root_, path_.c_str(), view_, 0);
}

void TestKey::SetString(const wchar_t* name, const std::wstring& value, DWORD type) {
    // The stored size is in bytes and includes the terminating zero: "1.0" takes (3 + 1) * 2 = 8
    // bytes.
    RegSetValueExW(key_, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                   DWORD((value.size() + 1) * sizeof(wchar_t)));
}

void TestKey::SetBinary(const wchar_t* name, const std::string& bytes) {
    // Stores exactly the given bytes. A caller that wants a terminating zero has to append it.
    RegSetValueExW(key_, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()),
                   DWORD(bytes.size()));
}

void TestKey::SetDword(const wchar_t* name, DWORD value) {
    RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
}

PlantedSystem::PlantedSystem() {
    // Shortcut needs COM on this thread. The destructor undoes this, so the object must be
    // destroyed on the thread that made it.
    CoInitialize(nullptr);
}

PlantedSystem::~PlantedSystem() {
    keys_.clear();
    // Goes backwards, so paths entered later, which may lie inside earlier ones, are removed
    // first.
    for (auto it = cleanup_.rbegin(); it != cleanup_.rend(); ++it) {
        if (GetFileAttributesW(it->c_str()) & FILE_ATTRIBUTE_DIRECTORY)
            RemoveTree(*it);
        else
            DeleteFileW(it->c_str());
    }
    CoUninitialize();
}

std::wstring PlantedSystem::Unique(const std::wstring& tag) const {
    return L"qt" + std::to_wstring(GetCurrentProcessId()) + L"-" + tag;
}

TestKey& PlantedSystem::Key(HKEY root, const std::wstring& tag, int view) {
    keys_.push_back(
        std::make_unique<TestKey>(root, L"Software\\QuenlowTests\\" + Unique(tag), view));
    // Each key is its own heap object, so this reference stays valid when later calls make the
    // vector grow.
    return *keys_.back();
}

std::wstring PlantedSystem::File(const std::wstring& path, bool versioned) {
    if (versioned) {
        WriteBytes(path, std::string());  // creates the folders
        // FALSE allows overwriting, which is needed because the line above has just created an
        // empty file at this path.
        CopyFileW((ProgramDir() + L"sd_versioned.exe").c_str(), path.c_str(), FALSE);
    } else {
        WriteBytes(path, std::string("MZ"));
    }
    return path;
}

std::wstring PlantedSystem::Folder(const ZQBaseClient& client, const std::wstring& tag) const {
    std::wstring folder = client.Dir().Path() + L"\\apps\\" + tag;
    // CreateDirectoryW makes one level at a time, so "apps" comes first. On later calls it already
    // exists and the call just fails without effect.
    CreateDirectoryW((client.Dir().Path() + L"\\apps").c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

std::wstring PlantedSystem::Shortcut(const std::wstring& base, const std::wstring& relative,
                                     const std::wstring& target, const std::wstring& arguments,
                                     const std::wstring& iconFile, int iconIndex) {
    const std::wstring full = base + relative;
    size_t first = relative.find(L'\\');
    // Registers only the topmost part below base: for "qt12-menu\Sub\My App.lnk" that is base +
    // "qt12-menu", whose tree holds the rest. base must end in a backslash.
    Cleanup(first == std::wstring::npos ? full : base + relative.substr(0, first));
    WriteBytes(full, std::string());  // creates the folders
    // The empty file served only to get the folders made; the shell link writes its own file
    // there.
    DeleteFileW(full.c_str());
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        link->SetPath(target.c_str());
        link->SetArguments(arguments.c_str());
        if (!iconFile.empty()) link->SetIconLocation(iconFile.c_str(), iconIndex);
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            file->Save(full.c_str(), TRUE);
            file->Release();
        }
        link->Release();
    }
    return full;
}

static std::wstring Special(int csidl) {
    wchar_t buf[MAX_PATH] = L"";
    SHGetSpecialFolderPathW(nullptr, buf, csidl, TRUE);
    // The closing backslash lets callers append relative paths directly.
    PathAddBackslashW(buf);
    return buf;
}

std::wstring PlantedSystem::UserPrograms() {
    return Special(CSIDL_PROGRAMS);
}
std::wstring PlantedSystem::UserDesktop() {
    return Special(CSIDL_DESKTOPDIRECTORY);
}

// Only reads results, so Detect must have run before. The loop does not stop at a match: if an id
// occurred twice, the later entry would win. An id that does not occur leaves found false and the
// fields empty.
Detected FindDetected(ISoftDetector2* detector, uint32_t id) {
    Detected d;
    for (int i = 0; i < detector->GetSoftCount(); ++i) {
        Ref<ISoftInfo> info;
        if (!detector->GetSoft(i, info.Out()) || info->GetID() != id) continue;
        d.found = true;
        d.name = info->GetName();
        d.path = info->GetPath();
        d.arguments = info->GetArguments();
        d.iconPath = info->GetIconPath();
        d.iconIndex = info->GetIconIndex();
        d.version = info->GetVersion();
    }
    return d;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps around
        // to zero.
        if (GetTickCount() - start > timeoutMs) return false;
        // Wakes on a message or after 50 ms, so done() is polled even when no messages arrive.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}
