/*
 * Holds one named mapping and its view: Create makes the mapping, Map views it, and Close drops
 * both and resets them, so that Create can run again.
 */
#include "SharedMemory.h"

BOOL CSharedMemory::Create(const wchar_t* name) {
    m_size = 12;
    if (!name || !*name) return FALSE;
    // A second Create keeps the first mapping, even under another name.
    if (m_mapping) return TRUE;
    m_mapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, m_size, name);
    return m_mapping != nullptr;
}

void* CSharedMemory::Map() {
    if (!m_mapping || m_size == 0) return nullptr;
    if (!m_view) m_view = ::MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, m_size);
    return m_view;
}

void CSharedMemory::Close() {
    if (m_view) {
        ::UnmapViewOfFile(m_view);
        m_view = nullptr;
    }
    if (m_mapping) {
        ::CloseHandle(m_mapping);
        m_mapping = nullptr;
    }
}
