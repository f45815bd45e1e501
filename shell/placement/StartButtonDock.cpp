/*
 * Programs with a button beside Start share a list of numbered registry subkeys; this code claims
 * a number in it and finds the windows standing before and after ours. Register comes first, as it
 * sets the button and the index that the scans compare with. FindNeighbour reads the registry
 * again on each call and refills m_followers on the way, which FindFollower then uses. A window
 * counts only while LiesWithinTaskbar accepts it, so entries left behind by ended programs do no
 * harm.
 */
#include "StartButtonDock.h"

#include <cwchar>
#include <utility>
#include <vector>

#include "TaskbarScene.h"
#include "hook/LauncherProtocol.h"

const wchar_t kStartButtonDockKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartButtonDock";

namespace {

// HKLM\SOFTWARE has separate 32-bit and 64-bit views. Fixing one makes both kinds of build read
// and write the same list.
const REGSAM kView = KEY_WOW64_32KEY;
const wchar_t kCompany[] = L"Zenpa";
const int kMaxClassName = 260;

struct DockEntry {
    std::wstring name;  // the subkey's own name
    int index;
    std::wstring cls;
    HWND handler;
};

int IndexOf(const wchar_t* name) {
    // A name that does not start with a number gives 0, so it cannot raise the largest index.
    return static_cast<int>(std::wcstol(name, nullptr, 10));
}

// "ButtonClassName" of at most 260 characters, else "".
std::wstring ReadClassName(HKEY entry) {
    wchar_t buf[kMaxClassName + 1] = L"";
    // One character is held back so that the terminator written below fits: registry strings may
    // come without one. A full 520 bytes puts it at index 260, the last element.
    DWORD type = 0, size = sizeof(buf) - sizeof(wchar_t);
    if (::RegQueryValueExW(entry, L"ButtonClassName", nullptr, &type, reinterpret_cast<BYTE*>(buf),
                           &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::wstring();
    buf[size / sizeof(wchar_t)] = L'\0';
    return buf;
}

HWND ReadHandler(HKEY entry) {
    DWORD value = 0, type = 0, size = sizeof(value);
    if (::RegQueryValueExW(entry, L"ButtonHandler", nullptr, &type, reinterpret_cast<BYTE*>(&value),
                           &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return nullptr;
    // The stored handle may be stale or belong to another window by now, so callers have to check
    // it before use.
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(value));
}

bool ReadEntry(HKEY dock, const wchar_t* name, DockEntry* out) {
    HKEY entry = nullptr;
    if (::RegOpenKeyExW(dock, name, 0, KEY_READ | kView, &entry) != ERROR_SUCCESS) return false;
    out->name = name;
    out->index = IndexOf(name);
    out->cls = ReadClassName(entry);
    out->handler = ReadHandler(entry);
    ::RegCloseKey(entry);
    return true;
}

// The first kMaxSubkeys entries in enumeration order. Nothing is changed
// while the key is enumerated: a deletion would shift the entries after it.
std::vector<DockEntry> ReadEntries(HKEY dock) {
    std::vector<DockEntry> entries;
    for (DWORD i = 0; i < static_cast<DWORD>(CStartButtonDock::kMaxSubkeys); ++i) {
        wchar_t name[256];
        // Reset on each round, because the call overwrites it with the length of the name found.
        // Key names have at most 255 characters, so 256 leaves room for the terminator.
        DWORD length = 256;
        if (::RegEnumKeyExW(dock, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        DockEntry e;
        // An entry that cannot be opened is left out without ending the enumeration.
        if (ReadEntry(dock, name, &e)) entries.push_back(std::move(e));
    }
    return entries;
}

bool IsOurs(const DockEntry& e) {
    return e.cls == launcher::kTaskBarBtnClass;
}

BOOL SetString(HKEY key, const wchar_t* name, const wchar_t* text) {
    // The data size counts the terminator.
    const DWORD size = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size) ==
           ERROR_SUCCESS;
}

}  // namespace

int CStartButtonDock::ChooseIndex() {
    HKEY dock = nullptr;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kStartButtonDockKey, 0, nullptr, 0, KEY_READ | kView,
                          nullptr, &dock, nullptr) != ERROR_SUCCESS)
        return 1;
    const std::vector<DockEntry> entries = ReadEntries(dock);
    int largest = 0;
    const DockEntry* ours = nullptr;
    for (const DockEntry& e : entries) {
        if (e.index > largest) largest = e.index;
        // The lowest of our entries wins and the rest are deleted below: with ours at 2 and 5,
        // index 2 is kept and 5 removed. The pointer stays valid because the list is not changed
        // after it was read.
        if (IsOurs(e) && (!ours || e.index < ours->index)) ours = &e;
    }
    int chosen;
    if (ours) {
        chosen = ours->index;
        for (const DockEntry& e : entries)
            if (IsOurs(e) && &e != ours) ::RegDeleteKeyW(dock, e.name.c_str());
    } else {
        // Past the subkeys read, an index can still be taken by another
        // program's entry: it is stepped over, never overwritten.
        chosen = largest + 1;
        DockEntry e;
        // Gaps are not filled: subkeys 1, 2 and 5 lead to 6. The search stops at the first number
        // whose entry cannot be opened or already has our class.
        for (int tries = 0; tries < 10000; ++tries, ++chosen) {
            wchar_t name[16];
            wsprintfW(name, L"%d", chosen);
            if (!ReadEntry(dock, name, &e) || IsOurs(e)) break;
        }
    }
    ::RegCloseKey(dock);
    return chosen;
}

BOOL CStartButtonDock::Register(HWND button) {
    if (!button) return FALSE;
    // Kept before anything can fail, since FindNeighbour registers again with it.
    m_button = button;
    m_index = ChooseIndex();
    wchar_t path[MAX_PATH];
    wsprintfW(path, L"%s\\%d", kStartButtonDockKey, m_index);
    HKEY entry = nullptr;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS | kView, nullptr,
                          &entry, nullptr) != ERROR_SUCCESS)
        return FALSE;
    // Window handles have only 32 significant bits, even in a 64-bit process, so the DWORD loses
    // nothing.
    const DWORD handle = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(button));
    ::RegSetValueExW(entry, L"ButtonHandler", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&handle),
                     sizeof(handle));
    SetString(entry, L"ButtonClassName", launcher::kTaskBarBtnClass);
    SetString(entry, L"Company", kCompany);
    ::RegCloseKey(entry);
    return TRUE;
}

HWND CStartButtonDock::DockedWindow(const std::wstring& cls, HWND handler) const {
    // The class is tried first because it finds the window that exists now, while the stored
    // handle can be older than the program's last start.
    if (!cls.empty()) {
        HWND byClass = ::FindWindowW(cls.c_str(), nullptr);
        if (LiesWithinTaskbar(byClass, m_button)) return byClass;
    }
    return LiesWithinTaskbar(handler, m_button) ? handler : nullptr;
}

// Returns 0 for a full scan, 1 when the key cannot be opened, and 2 when an entry of ours has
// another index than expected. After 1 the earlier results are untouched; after 2 they are
// partial.
int CStartButtonDock::Scan(int ourIndex) {
    HKEY dock = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kStartButtonDockKey, 0, KEY_READ | kView, &dock) !=
        ERROR_SUCCESS)
        return 1;
    m_neighbour = nullptr;
    m_followers.clear();
    const std::vector<DockEntry> entries = ReadEntries(dock);
    ::RegCloseKey(dock);
    bool haveNeighbour = false;
    int neighbourIndex = 0;
    for (const DockEntry& e : entries) {
        if (IsOurs(e)) {
            // Either our number has changed or we are listed twice; registering again settles
            // both.
            if (e.index != ourIndex) return 2;
            continue;
        }
        if (e.index > ourIndex) {
            m_followers[e.index] = e.cls;
        } else if (!haveNeighbour || e.index > neighbourIndex) {
            // The nearest lower index with a window in the taskbar wins. With ours at 4 and the
            // window of entry 3 gone, entry 2 becomes the neighbour.
            if (HWND w = DockedWindow(e.cls, e.handler)) {
                m_neighbour = w;
                neighbourIndex = e.index;
                haveNeighbour = true;
            }
        }
    }
    return 0;
}

HWND CStartButtonDock::FindNeighbour() {
    int result = Scan(m_index);
    // Repaired and scanned again just once, so a list that stays inconsistent gives null rather
    // than a loop.
    if (result == 2) {
        Register(m_button);
        result = Scan(m_index);
    }
    if (result != 0 || !m_neighbour || !::IsWindow(m_neighbour)) return nullptr;
    return m_neighbour;
}

HWND CStartButtonDock::FindFollower() {
    // Until the flag is set, an empty list may just mean that no scan has run, so one is made
    // here. Later an empty list is taken as no followers, and FindNeighbour has to be called to
    // refresh it.
    if (!m_followersRead && m_followers.empty()) FindNeighbour();
    m_followersRead = true;
    HWND last = nullptr;
    for (const auto& follower : m_followers) {
        if (follower.second.empty()) continue;
        HWND w = ::FindWindowW(follower.second.c_str(), nullptr);
        // The search goes on after a match, so the last docked window in the list's order is
        // returned; the band has to start after it.
        if (LiesWithinTaskbar(w, m_button)) last = w;
    }
    return last;
}
