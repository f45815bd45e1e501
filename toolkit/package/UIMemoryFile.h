// One whole file held in memory.
#pragma once
#include <windows.h>

#include <cstdint>

class CUIMemoryFile {
public:
    CUIMemoryFile() = default;
    CUIMemoryFile(const CUIMemoryFile&) = delete;
    CUIMemoryFile& operator=(const CUIMemoryFile&) = delete;
    virtual ~CUIMemoryFile();

    // Frees what it held and reads the whole file; false for a missing,
    // unreadable, empty or over-large (2 GB and more) file.
    bool LoadFile(const wchar_t* path);
    // Frees what it held and allocates an owned buffer of `size` bytes.
    void Allocate(int32_t size);
    void Free();

    int32_t Size() const { return m_size; }
    const uint8_t* Data() const { return m_data; }
    uint8_t* Data() { return m_data; }

private:
    bool m_ownsData = false;
    int32_t m_size = 0;
    uint8_t* m_data = nullptr;
};
