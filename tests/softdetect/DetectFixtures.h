// Planted installations for detection tests: registry keys, program files,
// shortcuts in the Start-menu and desktop folders, all named after the test
// process so that tests running side by side never meet, and all removed
// afterwards.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZQBaseClient.h"

constexpr uint32_t kHKCU = 0x80000001u;
constexpr uint32_t kHKLM = 0x80000002u;

// A registry key of the test; view 0 is the 32-bit one, 1 the 64-bit one.
class TestKey {
public:
    TestKey(HKEY root, const std::wstring& path, int view = 0);
    ~TestKey();
    void SetString(const wchar_t* name, const std::wstring& value, DWORD type = REG_SZ);
    void SetBinary(const wchar_t* name, const std::string& bytes);
    void SetDword(const wchar_t* name, DWORD value);
    const std::wstring& Path() const { return path_; }

private:
    HKEY root_;
    std::wstring path_;
    REGSAM view_;
    HKEY key_ = nullptr;
};

// Result of one program as the detector recorded it.
struct Detected {
    bool found = false;
    std::wstring name, path, arguments, iconPath, version;
    int iconIndex = 0;
};

class PlantedSystem {
public:
    PlantedSystem();
    ~PlantedSystem();

    // "qt<pid>-<tag>": a name no other test process uses.
    std::wstring Unique(const std::wstring& tag) const;
    // A registry key under Software\QuenlowTests\<unique>.
    TestKey& Key(HKEY root, const std::wstring& tag, int view = 0);
    // A file (folders created); a copy of the versioned test program when
    // versioned is set.
    std::wstring File(const std::wstring& path, bool versioned = false);
    // Folder path inside the test's scratch folder.
    std::wstring Folder(const ZQBaseClient& client, const std::wstring& tag) const;
    // A shortcut; removed afterwards together with the folders it needed
    // below base.
    std::wstring Shortcut(const std::wstring& base, const std::wstring& relative,
                          const std::wstring& target, const std::wstring& arguments,
                          const std::wstring& iconFile, int iconIndex);
    // Start-menu programs of the user, the user's desktop.
    static std::wstring UserPrograms();
    static std::wstring UserDesktop();
    // Removed at the end (a folder tree or a file).
    void Cleanup(const std::wstring& path) { cleanup_.push_back(path); }

private:
    std::vector<std::unique_ptr<TestKey>> keys_;
    std::vector<std::wstring> cleanup_;
};

// Detect and read the program with this id from the results.
Detected FindDetected(ISoftDetector2* detector, uint32_t id);

// Runs the thread's messages until done() or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000);
