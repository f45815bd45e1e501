#include "AppItem.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "Log.h"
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
    if (IsEqualGUID(id, IID_IAppFolder))
        return m_record->folder ? static_cast<IAppFolder*>(this) : nullptr;
    return Identity();
}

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
const wchar_t* CAppItem::GetName() {
    return m_record->name.c_str();
}

HANDLE CAppItem::GetIcon(BOOL* isBitmap, int size) {
    if (isBitmap) *isBitmap = FALSE;
    return m_store->Icon(*m_record, size);
}

int CAppItem::GetKind() {
    return m_record->folder ? kAppItemKindFolder : kKindProgram;
}

BOOL CAppItem::SetName(const wchar_t* name) {
    if (!name || !*name || m_record->removed) return FALSE;
    m_record->name.assign(name, wcsnlen(name, kMaxName));
    return TRUE;
}

const wchar_t* CAppItem::GetPath() {
    return m_record->path.c_str();
}
const wchar_t* CAppItem::GetArguments() {
    return m_record->arguments.c_str();
}

BOOL CAppItem::Launch(const wchar_t* verb) {
    const AppRecord& r = *m_record;
    if (r.folder || r.removed || r.path.empty()) return FALSE;
    std::wstring dir = r.workingDir;
    if (dir.empty()) {
        wchar_t parent[MAX_PATH];
        lstrcpynW(parent, r.path.c_str(), MAX_PATH);
        if (PathRemoveFileSpecW(parent)) dir = parent;
    }
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    HINSTANCE rc = ShellExecuteW(nullptr, verb, r.path.c_str(),
                                 r.arguments.empty() ? nullptr : r.arguments.c_str(),
                                 dir.empty() ? nullptr : dir.c_str(), SW_SHOWNORMAL);
    if (SUCCEEDED(com)) CoUninitialize();
    if (reinterpret_cast<INT_PTR>(rc) <= 32) {
        LogLine(L"could not start \"%ls\" (error %d)", r.path.c_str(),
                static_cast<int>(reinterpret_cast<INT_PTR>(rc)));
        return FALSE;
    }
    return TRUE;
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
    if (out) *out = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= m_record->children.size()) return FALSE;
    return Give(m_store, m_record->children[static_cast<size_t>(index)], out);
}

BOOL CAppItem::GetChildById(DWORD id, IAppItem** out) {
    if (out) *out = nullptr;
    for (const AppRecordPtr& c : m_record->children) {
        if (c->id == id) return Give(m_store, c, out);
    }
    return FALSE;
}

BOOL CAppItem::MoveChild(DWORD id, int index) {
    if (m_record->removed) return FALSE;
    return m_store->MoveChild(m_record->id, id, index);
}
