// The one allocator for buffers taken while editing, so tests can make it fail on purpose.
#pragma once
#include <cstddef>
#include <memory>
#include <new>

// Number of further allocations that succeed; negative means never fail (the default).
extern long Allocations_before_failure;

bool Allocation_allowed();

// A zero-initialised array of n elements, or nullptr when memory is short (or a test says so).
template <typename T> std::unique_ptr<T[]> Allocate(std::size_t n) {
    if (!Allocation_allowed()) return nullptr;
    return std::unique_ptr<T[]>(new (std::nothrow) T[n]());
}

// Raw malloc-style block for code that must realloc; release with std::free.
void *Allocate_raw(std::size_t bytes);
void *Reallocate_raw(void *block, std::size_t bytes);

// Scoped test control: the next `successes` allocations succeed, then all fail until destroyed.
struct Allocation_failure_scope {
    explicit Allocation_failure_scope(long successes) : saved(Allocations_before_failure) {
        Allocations_before_failure = successes;
    }
    ~Allocation_failure_scope() { Allocations_before_failure = saved; }
    Allocation_failure_scope(const Allocation_failure_scope &) = delete;
    Allocation_failure_scope &operator=(const Allocation_failure_scope &) = delete;
    long saved;
};
