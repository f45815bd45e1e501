/*
 * Turns command-line entries into calls on the app manager. AddFolder rewrites each of its program
 * entries and passes it to AddProgram, which splits it and leaves the adding to AddOne. Failures
 * return 0 and leave their text in m_error for LastError. The manager is borrowed and must outlive
 * the Seeder.
 */
#include "Seeder.h"

#include <shlwapi.h>

#include <vector>

#include "TempShortcut.h"

namespace {

// Returns at least one part, even for an empty text, so callers may read parts[0] unchecked.
std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    std::wstring part;
    std::wstring::size_type at = 0;
    for (;;) {
        at = SplitNext(text, separator, at, part);
        parts.push_back(part);
        if (at == std::wstring::npos) break;
    }
    return parts;
}

std::wstring BaseName(const std::wstring& path) {
    wchar_t name[MAX_PATH] = L"";
    lstrcpynW(name, PathFindFileNameW(path.c_str()), MAX_PATH);
    PathRemoveExtensionW(name);
    return name;
}

}  // namespace

// Returns where the next part starts, or npos after the last one. For "a|" the first call returns
// 2, the text's length, and the second yields an empty part and npos; from must not exceed the
// length.
std::wstring::size_type SplitNext(const std::wstring& text, wchar_t separator,
                                  std::wstring::size_type from, std::wstring& part) {
    const std::wstring::size_type at = text.find(separator, from);
    part = text.substr(from, at == std::wstring::npos ? std::wstring::npos : at - from);
    return at == std::wstring::npos ? at : at + 1;
}

DWORD Seeder::AddOne(const std::wstring& path, const std::wstring& arguments,
                     const std::wstring& name) {
    DWORD id = 0;
    BOOL exists = FALSE;
    int existing = -1;
    BOOL added = FALSE;
    if (arguments.empty()) {
        added = m_manager->AddFile(path.c_str(), 0, 0, &id, &exists, &existing);
    } else {
        // Arguments reach the manager only through a shortcut, whose file
        // name becomes the item's name.
        TempShortcut link;
        if (!link.Create(name.empty() ? BaseName(path) : name, path, arguments)) {
            m_error = L"cannot make a shortcut for " + path;
            return 0;
        }
        added = m_manager->AddFile(link.Path().c_str(), 0, 0, &id, &exists, &existing);
    }
    if (!added || !id) {
        m_error = exists ? L"already listed at index " + std::to_wstring(existing) + L": " + path
                         : L"not added (missing file?): " + path;
        return 0;
    }
    // This names programs added without a shortcut. If the item cannot be fetched the add still
    // counts as done.
    if (!name.empty()) {
        IAppItem* item = nullptr;
        if (m_manager->GetItem(id, &item) && item) {
            item->SetName(name.c_str());
            item->Release();
        }
    }
    return id;
}

DWORD Seeder::AddProgram(const std::wstring& entry) {
    const std::vector<std::wstring> parts = Split(entry, L'|');
    // More than two separators are refused, so arguments cannot contain one. "C:\a.exe||Edit" has
    // empty arguments: the file is added directly and then renamed.
    if (parts[0].empty() || parts.size() > 3) {
        m_error = L"bad program: " + entry;
        return 0;
    }
    return AddOne(parts[0], parts.size() > 1 ? parts[1] : L"", parts.size() > 2 ? parts[2] : L"");
}

DWORD Seeder::AddFolder(const std::wstring& entry) {
    const std::vector<std::wstring> parts = Split(entry, L'|');
    if (parts[0].empty()) {
        m_error = L"bad folder: " + entry;
        return 0;
    }
    IAppFolderManager* folders = nullptr;
    if (!m_manager->QueryInterface(IID_IAppFolderManager, reinterpret_cast<void**>(&folders)) ||
        !folders) {
        m_error = L"the manager has no folders";
        return 0;
    }
    DWORD folderId = folders->CreateFolder(parts[0].c_str());
    // Each program first joins the main list and is then moved into the folder. A failure zeroes
    // folderId, which ends the loop, but the folder and the programs already added are not taken
    // back.
    for (size_t i = 1; folderId && i < parts.size(); ++i) {
        std::wstring program = parts[i];
        for (wchar_t& c : program)
            if (c == L'*') c = L'|';
        const DWORD id = AddProgram(program);
        if (!id || !folders->AddToFolder(folderId, id)) {
            // With an id of 0 AddProgram has already set its own message, which is kept.
            if (id) m_error = L"cannot move into the folder: " + parts[i];
            folderId = 0;
        }
    }
    if (!folderId && m_error.empty()) m_error = L"cannot make the folder " + parts[0];
    folders->Release();
    return folderId;
}

bool Seeder::Clear() {
    const int count = m_manager->GetCount();
    if (count <= 0) return true;
    std::vector<DWORD> ids(static_cast<size_t>(count));
    const int n = m_manager->GetIds(ids.data(), count);
    bool ok = true;
    // The ids are collected beforehand, so removals cannot disturb the loop. RemoveItem stands
    // before ok so that one failure does not stop the rest.
    for (int i = 0; i < n; ++i) ok = m_manager->RemoveItem(ids[static_cast<size_t>(i)]) && ok;
    return ok;
}
