// The vtable slot of a virtual member function (GCC's member-function
// pointer to a virtual holds 1 + the slot's byte offset).
#pragma once

#include <cstddef>
#include <cstring>

template <class M>
std::ptrdiff_t SlotOf(M member) {
    struct Raw {
        std::ptrdiff_t ptr;
        std::ptrdiff_t adj;
    } raw;
    static_assert(sizeof(raw) == sizeof(member), "member pointer layout");
    std::memcpy(&raw, &member, sizeof raw);
    return (raw.ptr - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}
