/*
 * Replaces the program's global operator new and delete with malloc and free, adding one to a
 * shared counter at each new.
 */
#include "benchsupport/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace
{
long long allocations = 0;

void* Allocate(std::size_t size)
{
    // Counted before malloc, so a request that fails counts as well.
    ++allocations;
    // malloc(0) may return null, which would be taken for exhausted memory below; asking for one
    // byte avoids that.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}
} // namespace

long long CountedAllocations() { return allocations; }

void* operator new(std::size_t size) { return Allocate(size); }

void* operator new[](std::size_t size) { return Allocate(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete[](void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
