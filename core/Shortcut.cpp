/*
 * Reads and writes shortcut files through the shell's link object. Each public function checks its
 * arguments and then puts a LinkSession on the stack, whose constructor starts COM and makes the
 * object and whose destructor frees both on every return path. The readers load and resolve the
 * file before asking for its fields, while the writer sets the fields first and saves last.
 */
#include "Shortcut.h"

#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace {
// CoInitialize before, CoUninitialize after, and the link object between.
class LinkSession {
public:
    LinkSession() {
        // Fails when the thread already uses another threading model; COM still works there, so
        // the object is tried anyway. An S_FALSE for a repeated initialisation is a success and
        // needs its own CoUninitialize.
        m_comHr = CoInitialize(nullptr);
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&m_link))))
            m_link = nullptr;
        // A second interface of the same object: what Load reads through m_file is what m_link
        // then reports.
        if (m_link &&
            FAILED(m_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&m_file))))
            m_file = nullptr;
    }
    ~LinkSession() {
        // Both interfaces go before CoUninitialize, which may unload the library that holds their
        // code.
        if (m_file) m_file->Release();
        if (m_link) m_link->Release();
        if (SUCCEEDED(m_comHr)) CoUninitialize();
    }
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    bool Ready() const { return m_link && m_file; }
    IShellLinkW* Link() const { return m_link; }
    IPersistFile* File() const { return m_file; }

    // Load (read mode) and Resolve without UI and without searching.
    bool LoadAndResolve(const wchar_t* path) {
        return Ready() && SUCCEEDED(m_file->Load(path, STGM_READ)) &&
               SUCCEEDED(m_link->Resolve(nullptr, SLR_NO_UI | SLR_NOSEARCH));
    }

private:
    HRESULT m_comHr;
    IShellLinkW* m_link = nullptr;
    IPersistFile* m_file = nullptr;
};
}  // namespace

BOOL ResolveShortcut(const wchar_t* shortcutPath, std::wstring& target, std::wstring& arguments,
                     std::wstring* workingDir) {
    if (!shortcutPath) return FALSE;
    LinkSession link;
    if (!link.LoadAndResolve(shortcutPath)) return FALSE;
    wchar_t buf[MAX_PATH] = L"";
    // A link without a file path returns S_FALSE, which passes this test and gives an empty
    // target.
    if (FAILED(link.Link()->GetPath(buf, MAX_PATH, nullptr, SLGP_UNCPRIORITY))) return FALSE;
    // Written at once, so a later failure returns FALSE with target already changed.
    target = buf;
    // Emptied so that a getter that writes nothing cannot hand on the previous field's text.
    buf[0] = L'\0';
    if (FAILED(link.Link()->GetArguments(buf, MAX_PATH))) return FALSE;
    arguments = buf;
    if (workingDir) {
        buf[0] = L'\0';
        if (FAILED(link.Link()->GetWorkingDirectory(buf, MAX_PATH))) return FALSE;
        *workingDir = buf;
    }
    return TRUE;
}

BOOL GetShortcutIconLocation(const wchar_t* shortcutPath, std::wstring* iconFile, int* iconIndex) {
    if (!shortcutPath || !iconFile || !iconIndex) return FALSE;
    LinkSession link;
    if (!link.LoadAndResolve(shortcutPath)) return FALSE;
    wchar_t buf[MAX_PATH] = L"";
    int index = 0;
    // The outputs are written only after this succeeds, so FALSE leaves both as they were.
    if (FAILED(link.Link()->GetIconLocation(buf, MAX_PATH, &index))) return FALSE;
    *iconFile = buf;
    *iconIndex = index;
    return TRUE;
}

BOOL CreateShortcut(const wchar_t* shortcutPath, const wchar_t* target, const wchar_t* arguments) {
    if (!shortcutPath || !target) return FALSE;
    LinkSession link;
    // Nothing is loaded, since the shortcut need not exist yet.
    if (!link.Ready()) return FALSE;
    wchar_t folder[MAX_PATH];
    lstrcpynW(folder, target, MAX_PATH);
    // "C:\App\x.exe" becomes "C:\App".
    PathRemoveFileSpecW(folder);
    link.Link()->SetPath(target);
    link.Link()->SetIconLocation(target, 0);
    link.Link()->SetWorkingDirectory(folder);
    if (arguments) link.Link()->SetArguments(arguments);
    // FALSE writes a copy without making that file the object's current one.
    return SUCCEEDED(link.File()->Save(shortcutPath, FALSE)) ? TRUE : FALSE;
}
