/*
 * Copies a record's texts at construction, while icons and marks are still looked up in the shared
 * state, which the item keeps alive.
 */
#include "ProcessItem.h"

#include "NoThrow.h"
#include "StandinIds.h"

OVC_IMPLEMENT_RUNTIME_CLASS(CProcessItem, L"CProcessItem", 0)

CProcessItem::CProcessItem(std::shared_ptr<ProcessState> state, int index)
    : m_state(std::move(state)), m_index(index) {
    // An index out of range leaves all three texts empty.
    if (ProgramRecord* record = m_state->At(static_cast<size_t>(index))) {
        m_key = record->program.key;
        if (!record->gone) m_name = record->program.name;
        m_path = record->program.path;
    }
}

bool CProcessItem::AnswersId(const GUID& id) {
    return IsEqualGUID(id, IID_DUZavuProcessItem) != 0;
}

const wchar_t* CProcessItem::GetName() {
    return m_name.c_str();
}

HICON CProcessItem::GetIcon(int* out, int size) {
    return NoThrow(HICON(nullptr), [&]() -> HICON {
        if (out) *out = 0;
        // The state caches this handle and destroys it later, so the caller must not.
        return m_state->Icon(m_path, size);
    });
}

BOOL CProcessItem::IsMarked() {
    return m_state->IsMarked(m_key) ? TRUE : FALSE;
}
