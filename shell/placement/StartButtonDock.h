#pragma once
// The StartButtonDock protocol through which programs with a button in the
// taskbar line their buttons up after the Start button: one subkey per
// docked button under HKLM "...\Explorer\StartButtonDock" (always the
// 32-bit view), named by its decimal index; lower indexes sit nearer the
// Start button. Each holds "ButtonHandler" (REG_DWORD, the window),
// "ButtonClassName" and "Company" (REG_SZ).
#include <windows.h>

#include <map>
#include <string>

extern const wchar_t kStartButtonDockKey[];

class CStartButtonDock {
public:
    // At most this many subkeys are read in enumeration order.
    static const int kMaxSubkeys = 50;

    // Writes our entry under ChooseIndex's index. FALSE for a null window or
    // when the subkey cannot be created.
    BOOL Register(HWND button);
    // Our smallest index among the subkeys read, deleting our other ones
    // (after the enumeration); without one of ours the next free index after
    // the largest seen (1 when none). 1 when the key cannot be opened.
    int ChooseIndex();
    // Reads the neighbour (the nearest foreign button before ours whose
    // window lies within the taskbar) and the followers (foreign entries
    // after ours). 0 done, 1 no key, 2 our class is registered under another
    // index as well.
    int Scan(int ourIndex);
    // Scans, registering again and rescanning when we are registered twice;
    // null unless the scan succeeded and found a neighbour.
    HWND FindNeighbour();
    // The last follower, in index order, whose window exists and lies within
    // the taskbar; the followers are read once by FindNeighbour when none is
    // known yet.
    HWND FindFollower();
    void ClearFollowers() { m_followers.clear(); }

    HWND GetButton() const { return m_button; }
    HWND GetNeighbour() const { return m_neighbour; }
    int GetIndex() const { return m_index; }
    const std::map<int, std::wstring>& GetFollowers() const { return m_followers; }

private:
    HWND DockedWindow(const std::wstring& cls, HWND handler) const;

    HWND m_button = nullptr;
    HWND m_neighbour = nullptr;
    int m_index = -1;
    std::map<int, std::wstring> m_followers;
    bool m_followersRead = false;
};
