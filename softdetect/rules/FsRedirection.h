// File-system redirection of 32-bit processes on 64-bit Windows: a scope
// that turns it off, and the map from 32-bit folders to their native ones.
#pragma once
#include <map>
#include <string>

// Turns redirection off for the calling thread for its lifetime, where the
// system offers the switch. Create COM objects and load libraries before
// entering: with redirection off the 64-bit system folder would be used.
class FsRedirectionOff {
public:
    FsRedirectionOff();
    ~FsRedirectionOff();
    FsRedirectionOff(const FsRedirectionOff&) = delete;
    FsRedirectionOff& operator=(const FsRedirectionOff&) = delete;

    bool Disabled() const { return disabled_; }

private:
    bool disabled_ = false;
    void* old_ = nullptr;
};

// 32-bit program files folder -> the native one ("Program Files (x86)" ->
// "Program Files"), 32-bit system folder -> the system folder. Folders the
// shell could not name and entries that change nothing are left out.
const std::map<std::wstring, std::wstring>& RedirectionPathMap();

// Every key found in the path is replaced by its value (case-sensitive,
// keys in sorted order); the result is used only when that file exists.
std::wstring ApplyRedirectionMap(const std::wstring& path,
                                 const std::map<std::wstring, std::wstring>& map);
