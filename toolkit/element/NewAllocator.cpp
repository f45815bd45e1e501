// The program's allocation rule: malloc, and a CNewException at once when it
// fails (no retry, no new-handler).
#include <cstdlib>
#include <new>

#include "element/NewException.h"

namespace {
void* AllocateOrThrow(std::size_t size) {
    // malloc may return null for size 0, which would look like a failure here; asking for one byte
    // avoids that.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw CNewException();
    return p;
}
}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
// The nothrow forms report failure by returning null, so they bypass AllocateOrThrow.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size ? size : 1);
}
// Every form of delete ends in free, matching the malloc behind every form of new; changing one
// side alone would mix heaps.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The size is not needed, because free finds the block by its pointer.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Called by the language when a constructor throws during a nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
