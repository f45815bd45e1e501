/*
 * Loads a file into one owned heap block, with pointer, size and ownership flag changing together
 * so that a null Data() means nothing is held.
 */
#include "package/UIMemoryFile.h"

#include <new>

CUIMemoryFile::~CUIMemoryFile() {
    Free();
}

void CUIMemoryFile::Free() {
    if (m_ownsData) delete[] m_data;
    m_ownsData = false;
    m_data = nullptr;
    m_size = 0;
}

void CUIMemoryFile::Allocate(int32_t size) {
    Free();
    if (size <= 0) return;
    m_data = new uint8_t[size];
    m_ownsData = true;
    m_size = size;
}

bool CUIMemoryFile::LoadFile(const wchar_t* path) {
    Free();
    if (!path) return false;
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER length{};
    // Staying below INT32_MAX lets the size fit the int32_t member.
    bool ok = ::GetFileSizeEx(file, &length) && length.QuadPart > 0 && length.QuadPart < INT32_MAX;
    if (ok) {
        int32_t size = static_cast<int32_t>(length.QuadPart);
        uint8_t* data = new (std::nothrow) uint8_t[size];
        DWORD read = 0;
        ok = data && ::ReadFile(file, data, static_cast<DWORD>(size), &read, nullptr) &&
             read == static_cast<DWORD>(size);
        if (ok) {
            // The members are set only after a complete read, so a failed or short read leaves the
            // object empty, as Free() left it.
            m_data = data;
            m_size = size;
            m_ownsData = true;
        } else {
            delete[] data;
        }
    }
    ::CloseHandle(file);
    return ok;
}
