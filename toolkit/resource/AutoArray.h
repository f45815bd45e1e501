// Owner of one heap array, freed with the holder.
#pragma once
#include <cstddef>

template <class T>
class CXAutoArray {
public:
    CXAutoArray() = default;
    explicit CXAutoArray(T* data) : m_data(data) {}
    CXAutoArray(const CXAutoArray&) = delete;
    CXAutoArray& operator=(const CXAutoArray&) = delete;
    ~CXAutoArray() { delete[] m_data; }

    // Takes `data` (allocated with new[]) and frees what it held.
    void Attach(T* data) {
        if (data == m_data) return;
        delete[] m_data;
        m_data = data;
    }
    T* Detach() {
        T* data = m_data;
        m_data = nullptr;
        return data;
    }
    T* Get() const { return m_data; }
    T& operator[](size_t i) const { return m_data[i]; }
    explicit operator bool() const { return m_data != nullptr; }

private:
    T* m_data = nullptr;
};
