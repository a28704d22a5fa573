#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include <sys/mman.h>

// An allocator whose every allocation is a mapping of its own: freed, its
// pages go straight back to the system. For the large short-lived buffers of
// the corpus build, made on worker threads: glibc never trims the heaps of
// threads other than the main one below a threshold it raises to twice the
// largest block freed so far, so that what they freed would stay resident.
template <typename T> struct MappedAllocator {
    using value_type = T;

    MappedAllocator() = default;
    template <typename U> MappedAllocator(const MappedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        void* pages =
            mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T*>(pages);
    }
    void deallocate(T* pages, std::size_t n) noexcept { munmap(pages, n * sizeof(T)); }

    template <typename U> bool operator==(const MappedAllocator<U>&) const noexcept { return true; }
};

template <typename T> using MappedVector = std::vector<T, MappedAllocator<T>>;
