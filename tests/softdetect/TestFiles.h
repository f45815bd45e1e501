// File-system helpers of the detector tests: a scratch folder per test and
// whole-file writes.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A fresh folder under %TEMP%, removed with everything in it on destruction.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::wstring& Path() const { return path_; }
    // Path() + "\" + relative; folders on the way are created.
    std::wstring Make(const std::wstring& relative) const;

private:
    std::wstring path_;
};

bool WriteBytes(const std::wstring& path, const std::vector<uint8_t>& bytes);
bool WriteBytes(const std::wstring& path, const std::string& bytes);
void RemoveTree(const std::wstring& path);
// Folder of the running test program, with a trailing backslash.
std::wstring ProgramDir();
