/*
 * Recognises shortcuts by extension and copies their stored fields into a ShortcutTarget through
 * the shell's link object. ReadShortcut holds COM for its own duration, and releases both
 * interfaces before ComScope's destructor runs.
 */
#include "ShortcutTarget.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace {

// COM for the length of one call, whatever the thread already has.
class ComScope {
public:
    ComScope() : m_hr(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        // S_FALSE (COM already initialised on this thread) is a success and must be balanced too.
        // A failure such as a different apartment model took no reference, so uninitialising then
        // would drop someone else's.
        if (SUCCEEDED(m_hr)) CoUninitialize();
    }

private:
    HRESULT m_hr;
};

}  // namespace

bool IsShortcutPath(const std::wstring& path) {
    return lstrcmpiW(PathFindExtensionW(path.c_str()), L".lnk") == 0;
}

bool ReadShortcut(const std::wstring& linkPath, ShortcutTarget& target) {
    target = ShortcutTarget();
    ComScope com;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return false;
    }
    bool ok = false;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(linkPath.c_str(), STGM_READ))) {
            wchar_t text[MAX_PATH * 2] = L"";
            // The link is read as it is, without Resolve: no search, no UI.
            if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, 0))) target.path = text;
            // The buffer is emptied before each getter so that text from the previous field cannot
            // pass for this one.
            text[0] = L'\0';
            if (SUCCEEDED(link->GetArguments(text, MAX_PATH * 2))) target.arguments = text;
            text[0] = L'\0';
            if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) target.workingDir = text;
            text[0] = L'\0';
            int index = 0;
            if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &index)) && text[0]) {
                wchar_t expanded[MAX_PATH] = L"";
                DWORD n = ExpandEnvironmentStringsW(text, expanded, MAX_PATH);
                // The count includes the terminator, so a value above MAX_PATH means the expansion
                // did not fit; the unexpanded text is kept then.
                target.iconPath = (n > 0 && n <= MAX_PATH) ? expanded : text;
                target.iconIndex = index;
            }
            ok = true;
        }
        file->Release();
    }
    link->Release();
    return ok;
}
