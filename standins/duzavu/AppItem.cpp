/*
 * Presents one record of the app list as an item object that shares the record and its store, so
 * two items made for the same record see each other's changes. Texts and ids come straight from
 * the record, while icons and child moves go through the store. Run and DoAction both end in
 * Launch, which picks a start folder and hands the path to the shell. Once the record is marked
 * removed, renaming, launching and moving children are refused, but its texts can still be read.
 */
#include "AppItem.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "Log.h"
#include "NoThrow.h"
#include "StandinIds.h"

OVC_IMPLEMENT_RUNTIME_CLASS(CAppItem, L"CAppItem", 0)

namespace {
// The longest name kept; longer ones are cut.
const size_t kMaxName = 260;
const int kKindProgram = 1;
}  // namespace

CAppItem::CAppItem(std::shared_ptr<AppStore> store, AppRecordPtr record)
    : m_store(std::move(store)), m_record(std::move(record)) {}

bool CAppItem::AnswersId(const GUID& id) {
    return ovc::IdIn(id, {&IID_DUZavuAppItem, &IID_IAppFolder});
}

void* CAppItem::InterfaceFor(const GUID& id) {
    // AnswersId speaks for the whole class and admits the folder interface; whether this item
    // really has it depends on its record, so a program is turned down here.
    if (IsEqualGUID(id, IID_IAppFolder))
        return m_record->folder ? static_cast<IAppFolder*>(this) : nullptr;
    return Identity();
}

// Accepts a null record, so GetItem can pass the result of a failed Find straight in; the caller
// then gets FALSE and a null pointer. Two calls for one record give two objects.
BOOL CAppItem::Give(const std::shared_ptr<AppStore>& store, const AppRecordPtr& record,
                    IAppItem** out) {
    if (!out) return FALSE;
    *out = nullptr;
    if (!record) return FALSE;
    *out = new CAppItem(store, record);
    return TRUE;
}

DWORD CAppItem::GetId() {
    return m_record->id;
}
// Points into the record's own string, so a SetName through any item sharing the record can
// invalidate it.
const wchar_t* CAppItem::GetName() {
    return m_record->name.c_str();
}

// The handle stays the store's property and must not be destroyed by the caller. It is an icon,
// hence FALSE in isBitmap.
HANDLE CAppItem::GetIcon(BOOL* isBitmap, int size) {
    return NoThrow(HANDLE(nullptr), [&]() -> HANDLE {
        if (isBitmap) *isBitmap = FALSE;
        return m_store->Icon(*m_record, size);
    });
}

int CAppItem::GetKind() {
    return m_record->folder ? kAppItemKindFolder : kKindProgram;
}

BOOL CAppItem::SetName(const wchar_t* name) {
    return NoThrow(FALSE, [&]() -> BOOL {
        if (!name || !*name || m_record->removed) return FALSE;
        m_record->name.assign(name, wcsnlen(name, kMaxName));
        return TRUE;
    });
}

const wchar_t* CAppItem::GetPath() {
    return m_record->path.c_str();
}
const wchar_t* CAppItem::GetArguments() {
    return m_record->arguments.c_str();
}

namespace {

std::wstring ExpandedText(const std::wstring& text) {
    DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (size == 0) return text;
    // The size counts the closing null: "C:\App" needs 7, and the string is cut back to 6 below.
    std::wstring out(size, L'\0');
    DWORD n = ExpandEnvironmentStringsW(text.c_str(), &out[0], size);
    if (n == 0 || n > size) return text;
    out.resize(n - 1);
    return out;
}

bool IsFolder(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    // The failure value has every bit set, the directory bit too, so it must be ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder a program starts in: the shortcut's own, with its environment
// variables expanded, while it is a full path to an existing folder;
// otherwise the folder of the program itself (a "Start in" that no longer
// exists would make the start fail). "" leaves it to the shell.
std::wstring StartFolder(const AppRecord& r) {
    if (!r.workingDir.empty()) {
        std::wstring dir = ExpandedText(r.workingDir);
        if (!PathIsRelativeW(dir.c_str()) && IsFolder(dir)) return dir;
        LogLine(
            L"the working folder \"%ls\" of \"%ls\" is no folder; starting in the program's own",
            r.workingDir.c_str(), r.path.c_str());
    }
    wchar_t parent[MAX_PATH];
    // lstrcpynW would silently cut a longer path and so name a wrong folder.
    if (r.path.size() >= MAX_PATH) return L"";
    lstrcpynW(parent, r.path.c_str(), MAX_PATH);
    return PathRemoveFileSpecW(parent) && IsFolder(parent) ? parent : L"";
}

}  // namespace

BOOL CAppItem::Launch(const wchar_t* verb) {
    return NoThrow(FALSE, [&]() -> BOOL {
        const AppRecord& r = *m_record;
        if (r.folder || r.removed || r.path.empty()) return FALSE;
        const std::wstring dir = StartFolder(r);
        HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        HINSTANCE rc = ShellExecuteW(nullptr, verb, r.path.c_str(),
                                     r.arguments.empty() ? nullptr : r.arguments.c_str(),
                                     dir.empty() ? nullptr : dir.c_str(), SW_SHOWNORMAL);
        // Only a successful CoInitializeEx, S_FALSE included, may be balanced; on a thread already
        // in another mode it fails and must not be undone.
        if (SUCCEEDED(com)) CoUninitialize();
        // ShellExecuteW reports success as a value above 32; a 2, for example, means the file was
        // not found.
        if (reinterpret_cast<INT_PTR>(rc) <= 32) {
            LogLine(L"could not start \"%ls\" (error %d)", r.path.c_str(),
                    static_cast<int>(reinterpret_cast<INT_PTR>(rc)));
            return FALSE;
        }
        return TRUE;
    });
}

BOOL CAppItem::Run() {
    return Launch(nullptr);
}

// The item action starts the program with administrator rights.
BOOL CAppItem::DoAction() {
    return Launch(L"runas");
}

int CAppItem::GetCount() {
    return static_cast<int>(m_record->children.size());
}

BOOL CAppItem::GetChildAt(int index, IAppItem** out) {
    return NoThrow(FALSE, [&]() -> BOOL {
        if (out) *out = nullptr;
        if (index < 0 || static_cast<size_t>(index) >= m_record->children.size()) return FALSE;
        return Give(m_store, m_record->children[static_cast<size_t>(index)], out);
    });
}

BOOL CAppItem::GetChildById(DWORD id, IAppItem** out) {
    return NoThrow(FALSE, [&]() -> BOOL {
        if (out) *out = nullptr;
        for (const AppRecordPtr& c : m_record->children) {
            if (c->id == id) return Give(m_store, c, out);
        }
        return FALSE;
    });
}

BOOL CAppItem::MoveChild(DWORD id, int index) {
    return NoThrow(FALSE, [&]() -> BOOL {
        // Ids can be given out again after a Reset, so a removed folder must not reach the store
        // by id.
        if (m_record->removed) return FALSE;
        return m_store->MoveChild(m_record->id, id, index);
    });
}
