// A shortcut made for one AddFile call: the app manager reads a program's
// arguments (and the item's name) from a shortcut only.
#pragma once

#include <string>

class TempShortcut {
public:
    TempShortcut() = default;
    ~TempShortcut();
    TempShortcut(const TempShortcut&) = delete;
    TempShortcut& operator=(const TempShortcut&) = delete;

    // "<name>.lnk" in a folder of its own under the temp folder, starting
    // target with arguments in the target's folder.
    bool Create(const std::wstring& name, const std::wstring& target,
                const std::wstring& arguments);
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_folder;
    std::wstring m_path;
};
