#include "GLIB/GLIB_New.h"

#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_Globals.h"

#include <new>

namespace {

void* RunTimeAllocate(std::size_t size, bool array)
{
    return array ? ::operator new[](size, std::nothrow) : ::operator new(size, std::nothrow);
}

GLIB_RawAllocator g_RawAllocator = &RunTimeAllocate;

void* Allocate(std::size_t size, int line, const char* file, bool array)
{
    void* memory = g_RawAllocator(size, array);
    if (memory)
        return memory;
    GLIB_Globals::Instance()->GetOutOfMemoryHandler()(size, file, line);
    return nullptr;
}

void* AllocateOrThrow(std::size_t size, int line, const char* file, bool array)
{
    void* memory = Allocate(size, line, file, array);
    if (!memory)
        throw GLIB_BadAllocException(size, file, line);
    return memory;
}

} // namespace

void* GLIB_New(std::size_t size, int line, const char* file)
{
    return Allocate(size, line, file, false);
}

void GLIB_Delete(void* memory, int, const char*) noexcept
{
    ::operator delete(memory);
}

void GLIB_DefaultOutOfMemoryHandler(std::size_t size, const char* file, int line)
{
    throw GLIB_BadAllocException(size, file, line);
}

GLIB_RawAllocator GLIB_SetRawAllocator(GLIB_RawAllocator allocator)
{
    GLIB_RawAllocator previous = g_RawAllocator;
    g_RawAllocator = allocator ? allocator : &RunTimeAllocate;
    return previous;
}

void* operator new(std::size_t size, int line, const char* file)
{
    return AllocateOrThrow(size, line, file, false);
}

void* operator new[](std::size_t size, int line, const char* file)
{
    return AllocateOrThrow(size, line, file, true);
}

void operator delete(void* memory, int line, const char* file) noexcept
{
    GLIB_Delete(memory, line, file);
}

void operator delete[](void* memory, int, const char*) noexcept
{
    ::operator delete[](memory);
}
