// A copy of the staged program's folder for one test, with recording
// fixtures in the places of the outside programs the start-up calls.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "TestFolder.h"

namespace e2e {

// The staged program folder (the build's stage, as a Windows path).
std::wstring StagedProgramDir();

class ProgramCopy {
public:
    // Copies the staged folder into a fresh folder of the test's own. The
    // 64-bit proxy is always replaced by the recording one, so no test
    // installs a hook into the prefix's own taskbar.
    explicit ProgramCopy(const wchar_t* tag);
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    bool Ready() const { return m_ready; }
    const std::wstring& Dir() const { return m_dir.Path(); }
    std::wstring File(const std::wstring& name) const { return m_dir.File(name); }
    std::wstring Exe() const { return File(L"Quenlow.exe"); }

    // The button's package goes, so start-up ends where the window factory
    // returns no button window.
    void RemoveButtonSkin();
    // Quenlow.exe becomes the start-up host, DUZavu.dll the recording
    // components, and the button's package a folder with the probe's
    // description and a menu store.
    bool UseStartupHost();
    // ZQLauncher.dll becomes the recording hook library.
    bool UseRecordingHook();

    // Lines of the fixtures' records.
    std::vector<std::string> ProxyStarts() const;
    std::vector<std::string> HookCalls() const;
    std::vector<std::string> Record() const;

private:
    TestFolder m_dir;
    bool m_ready = false;
};

// Lines of a text file without their line ends; none when it is missing.
std::vector<std::string> ReadLines(const std::wstring& file);
// Index of the first line starting with the prefix, or -1.
int FindLine(const std::vector<std::string>& lines, const std::string& prefix);

}  // namespace e2e
