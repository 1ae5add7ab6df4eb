#pragma once

#include <cstddef>

// Tracked allocation: every in-house allocation passes its size together with
// the source line and file of the allocating expression. When the run time
// cannot deliver, the out-of-memory handler of GLIB_Globals is called with
// (size, file, line); the default handler throws GLIB_BadAllocException.

// Called with the requested size, the source file and the line.
using GLIB_OutOfMemoryHandler = void (*)(std::size_t size, const char* file, int line);

// Allocates size bytes. Returns null only when the out-of-memory handler
// returns. The memory is released with ::operator delete (so objects placed
// in it are destroyed with the ordinary delete).
void* GLIB_New(std::size_t size, int line, const char* file);

// Releases memory obtained from GLIB_New; line and file are ignored.
void GLIB_Delete(void* memory, int line, const char* file) noexcept;

// The default out-of-memory handler: throws GLIB_BadAllocException.
[[noreturn]] void GLIB_DefaultOutOfMemoryHandler(std::size_t size, const char* file, int line);

// The run-time allocation behind GLIB_New, replaceable so that tests can make
// it fail. It returns null on failure; otherwise memory from ::operator new,
// or from ::operator new[] when array is true (so that the ordinary delete and
// delete[] release it). Null restores the run time's own allocation. Returns
// the previous allocator.
using GLIB_RawAllocator = void* (*)(std::size_t size, bool array);
GLIB_RawAllocator GLIB_SetRawAllocator(GLIB_RawAllocator allocator);

// The allocation functions behind GLIB_NEW. A failed request for which the
// out-of-memory handler returns throws GLIB_BadAllocException, because a
// new-expression must not yield null from a throwing allocation function.
void* operator new(std::size_t size, int line, const char* file);
void* operator new[](std::size_t size, int line, const char* file);
void operator delete(void* memory, int line, const char* file) noexcept;
void operator delete[](void* memory, int line, const char* file) noexcept;

#define GLIB_NEW new (__LINE__, __FILE__)
