#pragma once
// Holder of a named shared memory of the hook protocol: created with 12
// bytes on the paging file, mapped whole on first use, closed on demand or
// with the holder.
#include <windows.h>

class CSharedMemory {
public:
    CSharedMemory() = default;
    ~CSharedMemory() { Close(); }
    CSharedMemory(const CSharedMemory&) = delete;
    CSharedMemory& operator=(const CSharedMemory&) = delete;

    // Creates the mapping, or opens it when another process made it first.
    // An empty or null name creates nothing. FALSE when no mapping exists.
    BOOL Create(const wchar_t* name);
    // The view, mapped on the first call; null without a mapping.
    void* Map();
    void Close();

    HANDLE GetHandle() const { return m_mapping; }
    DWORD GetSize() const { return m_size; }

private:
    HANDLE m_mapping = nullptr;
    void* m_view = nullptr;
    DWORD m_size = 0;
};
