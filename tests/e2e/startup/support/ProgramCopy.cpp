/*
 * Builds a private copy of the staged program folder, swaps chosen files for recording fixtures
 * and reads back the text records left in that folder. The constructor makes the copy; the Use
 * methods then overwrite files inside it, so they need a copy that is Ready. The record readers
 * open their file afresh on each call, which lets a test poll them while the program runs.
 */
#include "ProgramCopy.h"

#include "AppPathsScope.h"

namespace e2e {

namespace {

bool CopyTree(const std::wstring& from, const std::wstring& to) {
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((from + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring src = from + L"\\" + name, dst = to + L"\\" + name;
        // The recursive call or copy stands before ok, so one failure doesn't stop the rest from
        // being copied; the result is still false.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = CopyTree(src, dst) && ok;
        else
            ok = CopyFileW(src.c_str(), dst.c_str(), FALSE) && ok;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return ok;
}

// A fixture from the build tree takes the place of a file of the copy.
bool Replace(const char* fixture, const std::wstring& target) {
    return CopyFileW(BuildPath(fixture).c_str(), target.c_str(), FALSE) != FALSE;
}

bool WriteFileWithFolders(const std::wstring& path, const std::string& text) {
    // The search starts at 3 to skip the root: for C:\a\b\c.txt it creates C:\a, then C:\a\b. A
    // folder that already exists just makes the call fail, which is ignored.
    for (size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1))
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    return WriteTextFile(path, text);
}

// The probe's description in the button's package, and two menus.
const char kButtonXml[] =
    "<Skin><CProbeTaskBarBtn Name=\"XTaskBarBtn\" Rect=\"0,0,40,30\"/></Skin>";
const char kMenuXml[] =
    "<UI><Menu name=\"ProbeMenuA\"><Item id=\"1\" text=\"one\"/></Menu>"
    "<Menu name=\"ProbeMenuB\"><Item id=\"2\" text=\"two\"/></Menu></UI>";

}  // namespace

std::wstring StagedProgramDir() {
    return BuildPath(QL_STAGE_DIR);
}

ProgramCopy::ProgramCopy(const wchar_t* tag) : m_dir(tag) {
    // The proxy goes in last, or the tree copy would overwrite it with the staged one.
    m_ready = CopyTree(StagedProgramDir(), m_dir.Path()) && FileExists(Exe()) &&
              Replace(QL_RECORDING_PROXY_EXE, File(L"ZQProxy64.exe"));
}

void ProgramCopy::RemoveButtonSkin() {
    DeleteFileW(File(L"Skin\\ZQ_TaskBar.uiz").c_str());
    RemoveTree(File(L"Skin\\ZQ_TaskBar"));
}

bool ProgramCopy::UseStartupHost() {
    // This must come before the probe's folder is written, because it removes that same folder.
    RemoveButtonSkin();
    return Replace(QL_STARTUP_HOST_EXE, Exe()) &&
           Replace(QL_RECORDING_COMPONENTS_DLL, File(L"DUZavu.dll")) &&
           WriteFileWithFolders(File(L"Skin\\ZQ_TaskBar\\TaskBarBtn\\main.xml"), kButtonXml) &&
           WriteFileWithFolders(File(L"Skin\\ZQ_TaskBar\\Menu\\Menu.xml"), kMenuXml);
}

bool ProgramCopy::UseRecordingHook() {
    return Replace(QL_RECORDING_HOOK_DLL, File(L"ZQLauncher.dll"));
}

std::vector<std::string> ProgramCopy::ProxyStarts() const {
    return ReadLines(File(L"ZQProxy64.started.txt"));
}

std::vector<std::string> ProgramCopy::HookCalls() const {
    return ReadLines(File(L"ZQLauncher.calls.txt"));
}

std::vector<std::string> ProgramCopy::Record() const {
    return ReadLines(File(L"startup.record.txt"));
}

std::vector<std::string> ReadLines(const std::wstring& file) {
    std::vector<std::string> lines;
    const std::string bytes = ReadFileBytes(file);
    size_t start = 0;
    // A blank line in the middle is kept as an empty entry, a final line end adds none, and an
    // unfinished last line counts as a line.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

int FindLine(const std::vector<std::string>& lines, const std::string& prefix) {
    // A line shorter than the prefix doesn't match; an empty prefix matches the first line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(0, prefix.size(), prefix) == 0) return int(i);
    return -1;
}

}  // namespace e2e
