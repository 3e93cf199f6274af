/*
 * Spends one unit of the test allowance per request; a refused reallocation leaves the caller's
 * old block allocated.
 */
#include "shell/alloc.h"

#include <cstdlib>

long Allocations_before_failure = -1;

bool Allocation_allowed() {
    if (Allocations_before_failure < 0) return true;
    if (Allocations_before_failure == 0) return false;
    --Allocations_before_failure;
    return true;
}

void *Allocate_raw(std::size_t bytes) {
    // Zero bytes become one, so null means failure.
    return Allocation_allowed() ? std::malloc(bytes ? bytes : 1) : nullptr;
}

void *Reallocate_raw(void *block, std::size_t bytes) {
    return Allocation_allowed() ? std::realloc(block, bytes ? bytes : 1) : nullptr;
}
