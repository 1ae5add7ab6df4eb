#pragma once
// Heap allocations of a benchmark program. A program that calls
// VX_AllocationCount links the replaced global operator new and delete of
// VX_AllocCount.cpp, which count every allocation (nothrow forms included) and
// otherwise behave as the standard ones over malloc and free.
#include <cstdint>

// Allocations made by the program so far; the difference of two readings is
// what the code between them allocated.
std::uint64_t VX_AllocationCount();
