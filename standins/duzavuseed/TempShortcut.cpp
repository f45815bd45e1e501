/*
 * Creates a shell link in a fresh temporary folder and removes both when the object goes out of
 * scope. The separate folder lets the link carry exactly the requested file name. COM must already
 * be initialised on the calling thread.
 */
#include "TempShortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>

TempShortcut::~TempShortcut() {
    // The file goes first, because RemoveDirectoryW only removes an empty folder.
    if (!m_path.empty()) DeleteFileW(m_path.c_str());
    if (!m_folder.empty()) RemoveDirectoryW(m_folder.c_str());
}

bool TempShortcut::Create(const std::wstring& name, const std::wstring& target,
                          const std::wstring& arguments) {
    wchar_t temp[MAX_PATH] = L"";
    if (!GetTempPathW(MAX_PATH, temp)) return false;
    static int serial = 0;
    m_folder = std::wstring(temp) + L"DUZavuSeed-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(++serial);
    if (!CreateDirectoryW(m_folder.c_str(), nullptr)) {
        // Cleared so that the destructor does not remove a folder this object did not create.
        m_folder.clear();
        return false;
    }
    const std::wstring path = m_folder + L"\\" + name + L".lnk";

    wchar_t dir[MAX_PATH] = L"";
    lstrcpynW(dir, target.c_str(), MAX_PATH);
    // Leaves the target's folder: "C:\Tools\edit.exe" becomes "C:\Tools".
    PathRemoveFileSpecW(dir);

    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return false;
    bool ok = false;
    link->SetPath(target.c_str());
    link->SetArguments(arguments.c_str());
    link->SetWorkingDirectory(dir);
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        ok = SUCCEEDED(file->Save(path.c_str(), TRUE));
        file->Release();
    }
    link->Release();
    // m_path is set only for a saved link, while m_folder is already set, so a failed Create still
    // has its folder removed.
    if (ok) m_path = path;
    return ok;
}
