/*
 * Works out which file and index supply the icon for a path, trying the cheap sources before the
 * shell. IconSourceAt picks a route by file kind and falls back to the shell's handler when that
 * route returns 0. For shortcuts it and ShortcutIconSourceAt call each other, passing a depth that
 * bounds the chain. Icons that the shell handler can only deliver as handles go into CIconCache
 * under the returned file and index, where a 48 x 48 lookup finds them.
 */
#include "icons/IconSource.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>

#include "Shortcut.h"
#include "icons/IconCache.h"

namespace {

bool EndsWithNoCase(const wchar_t* path, const wchar_t* ext) {
    const size_t n = wcslen(path), m = wcslen(ext);
    // The length test comes first, because path + n - m would otherwise point before the start of
    // a short path.
    return n >= m && lstrcmpiW(path + n - m, ext) == 0;
}

bool IsDirectory(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    // A path whose attributes cannot be read counts as no directory, so it is handled by its
    // extension.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CopyOut(const std::wstring& text, wchar_t* file) {
    // Longer text is cut to MAX_PATH - 1 characters and always terminated, so the caller's buffer
    // must have room for MAX_PATH.
    lstrcpynW(file, text.c_str(), MAX_PATH);
}

// Strips the given characters from both ends only. Text made of nothing else gives an empty
// string.
std::wstring Trim(const std::wstring& text, const wchar_t* blanks) {
    const size_t begin = text.find_first_not_of(blanks);
    if (begin == std::wstring::npos) return L"";
    const size_t end = text.find_last_not_of(blanks);
    return text.substr(begin, end - begin + 1);
}

// The default value of an HKEY_CLASSES_ROOT key, when it is a string.
bool ReadClassesText(const std::wstring& subKey, bool allowExpand, std::wstring* out) {
    wchar_t buffer[MAX_PATH] = {};
    // The size is in bytes, not characters. A value that does not fit makes the read fail, and the
    // caller goes on as if there were none.
    DWORD type = 0, size = sizeof buffer;
    if (SHGetValueW(HKEY_CLASSES_ROOT, subKey.c_str(), nullptr, &type, buffer, &size) !=
        ERROR_SUCCESS)
        return false;
    if (type != REG_SZ && !(allowExpand && type == REG_EXPAND_SZ)) return false;
    // Registry strings need not be stored with a terminator.
    buffer[MAX_PATH - 1] = 0;
    *out = buffer;
    return true;
}

// A DefaultIcon value names a usable source only when its file exists.
int FromIconLocation(const std::wstring& location, wchar_t* file, int* index) {
    std::wstring path;
    int at = 0;
    ParseIconLocation(location.c_str(), &path, &at);
    // The outputs are written only after this test, so a location without a file leaves them
    // untouched.
    if (path.empty() || !PathFileExistsW(path.c_str())) return 0;
    CopyOut(path, file);
    *index = at;
    return 1;
}

// The program an open command names. When its first part is quoted, that
// is the text inside the quotes: a path with blanks in it, whatever follows.
// Any other command is cut before its last blank (unless that is its first
// character) and trimmed of blanks, quotes, apostrophes and tabs.
std::wstring ProgramOfOpenCommand(const std::wstring& command) {
    // "C:\My App\a.exe" "%1" gives C:\My App\a.exe through the quoted branch, and notepad.exe %1
    // gives notepad.exe through the cut. An opening quote without a closing one also ends in the
    // cut.
    const size_t begin = command.find_first_not_of(L" \t");
    if (begin != std::wstring::npos && command[begin] == L'"') {
        const size_t close = command.find(L'"', begin + 1);
        if (close != std::wstring::npos)
            return Trim(command.substr(begin + 1, close - begin - 1), L" \t");
    }
    std::wstring value = command;
    const size_t space = value.rfind(L' ');
    if (space != std::wstring::npos && space != 0) value = value.substr(0, space);
    return Trim(value, L" \"'\t");
}

// Asks the shell's icon handler of the item at `path`.
int GetIconSourceFromShell(const wchar_t* path, wchar_t* file, int* index) {
    // Both outputs start empty, so leaving early does not hand back values from an earlier
    // attempt.
    file[0] = 0;
    *index = 0;
    // The shell calls below need COM on this thread. The result is kept because only a successful
    // call may be balanced at the end.
    const HRESULT init = CoInitialize(nullptr);
    int result = 0;
    PIDLIST_ABSOLUTE full = nullptr;
    if (SUCCEEDED(SHParseDisplayName(path, nullptr, &full, 0, nullptr)) && full) {
        IShellFolder* parent = nullptr;
        // Points into the full id list, so it is not freed on its own.
        PCUITEMID_CHILD last = nullptr;
        if (SUCCEEDED(
                SHBindToParent(full, IID_IShellFolder, reinterpret_cast<void**>(&parent), &last)) &&
            parent) {
            PIDLIST_RELATIVE child = nullptr;
            // ParseDisplayName takes a writable string, which is why the name is copied out of the
            // constant path.
            std::wstring name = PathFindFileNameW(path);
            parent->ParseDisplayName(nullptr, nullptr, &name[0], nullptr, &child, nullptr);
            if (!child) child = reinterpret_cast<PIDLIST_RELATIVE>(ILClone(full));
            IExtractIconW* extract = nullptr;
            PCUITEMID_CHILD items[1] = {reinterpret_cast<PCUITEMID_CHILD>(child)};
            if (child &&
                SUCCEEDED(parent->GetUIObjectOf(nullptr, 1, items, IID_IExtractIconW, nullptr,
                                                reinterpret_cast<void**>(&extract))) &&
                extract) {
                UINT flags = 0;
                int at = 0;
                if (SUCCEEDED(extract->GetIconLocation(0, file, MAX_PATH, &at, &flags)) &&
                    file[0]) {
                    file[MAX_PATH - 1] = 0;
                    *index = at;
                    result = 1;
                    // With GIL_NOTFILENAME the returned text is no file that could be opened
                    // later, so the icon must be fetched now, while the handler exists. One
                    // already cached under the same text and index is kept.
                    if ((flags & GIL_NOTFILENAME) && !CIconCache::GetInstance()->Lookup(file, at)) {
                        HICON large = nullptr, small = nullptr;
                        // The low word asks for a large icon of 48 pixels and the high word for a
                        // small one of 32. The large one is preferred, and a separate small one is
                        // destroyed.
                        extract->Extract(file, UINT(at), &large, &small, MAKELONG(48, 32));
                        if (large == small) small = nullptr;
                        HICON icon = large ? large : small;
                        if (large && small) DestroyIcon(small);
                        if (icon) {
                            // From here the cache owns the handle and destroys it.
                            CIconCache::GetInstance()->Store(file, at, icon);
                        } else {
                            file[0] = 0;
                            *index = 0;
                        }
                    }
                } else {
                    // A failed handler may have written part of a name.
                    file[0] = 0;
                }
                extract->Release();
            }
            if (child) CoTaskMemFree(child);
            parent->Release();
        }
        CoTaskMemFree(full);
    }
    // S_FALSE, for a thread already initialised, also counts as success and needs its own
    // CoUninitialize. A thread in another apartment mode fails above and must not be balanced.
    if (SUCCEEDED(init)) CoUninitialize();
    return result;
}

// Shortcuts to shortcuts are followed this deep; a cycle of them then gets
// its icon from the shell instead of running out of stack.
const int kMaxShortcutDepth = 8;

// Declared ahead because the two functions call each other.
int IconSourceAt(const wchar_t* path, wchar_t* file, int* index, int depth);

int ShortcutIconSourceAt(const wchar_t* lnkPath, wchar_t* file, int* index, int depth) {
    if (!lnkPath || !file || !index) return 0;
    std::wstring target, arguments;
    ResolveShortcut(lnkPath, target, arguments);
    // A shortcut without a target path gives 0 even if it names an icon of its own.
    if (target.empty()) return 0;
    std::wstring iconFile;
    int iconIndex = 0;
    // The shortcut's own icon wins at every depth. Its file is not checked for existence here.
    if (GetShortcutIconLocation(lnkPath, &iconFile, &iconIndex) && !iconFile.empty()) {
        CopyOut(iconFile, file);
        *index = iconIndex;
        return 1;
    }
    // The first shortcut has depth 0, so a chain is read up to its ninth shortcut, at depth 8.
    // That one returns 0, and IconSourceAt then asks the shell for its icon.
    if (depth >= kMaxShortcutDepth) return 0;
    return IconSourceAt(target.c_str(), file, index, depth + 1);
}

int IconSourceAt(const wchar_t* path, wchar_t* file, int* index, int depth) {
    if (!path || !file || !index) return 0;
    int result = 0;
    const bool directory = IsDirectory(path);
    // The directory test keeps a folder named like tools.exe or old.lnk out of the file branches;
    // it goes to the registry as a folder.
    if (!directory && EndsWithNoCase(path, L".lnk")) {
        result = ShortcutIconSourceAt(path, file, index, depth);
    } else if (!directory && (EndsWithNoCase(path, L".exe") || EndsWithNoCase(path, L".ico"))) {
        CopyOut(path, file);
        *index = 0;
        result = 1;
    } else {
        result = GetIconSourceFromRegistry(path, file, index);
    }
    // Reached from every branch, so a shortcut without a usable target or a type without registry
    // entries still gets a chance.
    if (!result) result = GetIconSourceFromShell(path, file, index);
    return result;
}

}  // namespace

// Splits at the first comma: " C:\a.dll , -3 " gives C:\a.dll and -3, and "C:\a.dll," gives index
// 0. Null text gives an empty path and 0. Either output may be null, and index text that is no
// number reads as 0.
void ParseIconLocation(const wchar_t* text, std::wstring* path, int* index) {
    static const wchar_t kSpace[] = L" \t\r\n";
    const std::wstring all = text ? text : L"";
    const size_t comma = all.find(L',');
    std::wstring pathText = comma == std::wstring::npos ? all : all.substr(0, comma);
    std::wstring indexText = comma == std::wstring::npos ? L"0" : all.substr(comma + 1);
    if (indexText.empty()) indexText = L"0";
    if (path) *path = Trim(pathText, kSpace);
    if (index) *index = _wtoi(Trim(indexText, kSpace).c_str());
}

int GetIconSource(const wchar_t* path, wchar_t* file, int* index) {
    return IconSourceAt(path, file, index, 0);
}

// Unlike GetIconSource, a shortcut that yields nothing here is not passed to the shell itself;
// only the target it leads to can be.
int GetShortcutIconSource(const wchar_t* lnkPath, wchar_t* file, int* index) {
    return ShortcutIconSourceAt(lnkPath, file, index, 0);
}

int GetIconSourceFromRegistry(const wchar_t* path, wchar_t* file, int* index) {
    if (!path || !file || !index) return 0;
    std::wstring value;
    if (IsDirectory(path)) {
        if (!ReadClassesText(L"Directory\\DefaultIcon", true, &value)) return 0;
        return FromIconLocation(value, file, index);
    }
    const wchar_t* extension = PathFindExtensionW(path);
    // PathFindExtensionW points at the terminator when there is no extension. Stopping here avoids
    // reading the root key itself.
    if (!extension || !extension[0]) return 0;
    std::wstring typeName;
    // The extension's key, such as .txt, holds the name of the file type, and the other entries
    // are read below that name.
    if (!ReadClassesText(extension, false, &typeName) || typeName.empty()) return 0;
    if (ReadClassesText(typeName + L"\\DefaultIcon", true, &value)) {
        wchar_t expanded[MAX_PATH] = {};
        if (!ExpandEnvironmentStringsW(value.c_str(), expanded, MAX_PATH)) return 0;
        // Once a DefaultIcon value exists it decides the result. If its file is missing the answer
        // is 0, and the open command is not tried.
        return FromIconLocation(expanded, file, index);
    }
    if (!ReadClassesText(typeName + L"\\shell\\open\\command", true, &value)) return 0;
    value = ProgramOfOpenCommand(value);
    // A command that leaves no program names no icon source.
    if (value.empty()) return 0;
    // The program comes from the command text alone and is not checked for existence; its first
    // icon stands for the type.
    CopyOut(value, file);
    *index = 0;
    return 1;
}
