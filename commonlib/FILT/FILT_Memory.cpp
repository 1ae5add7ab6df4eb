#include "FILT/FILT_Memory.h"

#include "GLIB/GLIB_New.h"

#include <new>

uint8_t* FILT_AllocateBytes(size_t size, int line, const char* file)
{
    void* bytes = GLIB_New(size, line, file);
    // A returning out-of-memory handler yields null; storage that callers
    // would write into cannot be null.
    if (bytes == nullptr && size > 0)
        throw std::bad_alloc();
    return static_cast<uint8_t*>(bytes);
}

void FILT_FreeBytes(uint8_t* bytes)
{
    if (bytes != nullptr)
        ::operator delete(bytes);
}
