// SPDX-License-Identifier: GPL-3.0-or-later
// The test binary replaces the global allocation functions to count calls per thread.
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
// Running total for this thread, never reset; a guard takes its own count as a difference from it.
// Being thread_local, it needs no lock, and work done on other threads does not show up in a
// guard's count.
thread_local long allocations = 0;
thread_local int activeGuards = 0;

void* allocate (std::size_t size)
{
    if (activeGuards > 0)
        ++allocations;

    // malloc may return null for zero bytes, which would look like a failure here, while operator
    // new must return a valid pointer; so zero is raised to 1.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (activeGuards > 0)
        ++allocations;

    const auto a = static_cast<std::size_t> (alignment);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
    // alignment 64 give (163 / 64) * 64 = 128.
    if (void* p = std::aligned_alloc (a, ((size + a - 1) / a) * a))
        return p;

    throw std::bad_alloc();
}

void release (void* p)
{
    // Deleting null is not counted. Any other release adds one, so a new and its delete under a
    // guard count as 2.
    if (p != nullptr && activeGuards > 0)
        ++allocations;

    std::free (p);
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }

namespace test
{
// activeGuards is a counter rather than a flag, so the end of an inner guard does not stop an
// outer one, and the outer count includes the inner calls.
AllocationGuard::AllocationGuard() : start (allocations) { ++activeGuards; }
AllocationGuard::~AllocationGuard() { --activeGuards; }
long AllocationGuard::count() const { return allocations - start; }
} // namespace test
