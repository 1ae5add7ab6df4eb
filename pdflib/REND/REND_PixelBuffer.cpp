#include "REND/REND_PixelBuffer.h"

#include "GLIB/GLIB_New.h"

void REND_PixelBuffer::Release() {
    if (owned && data) GLIB_Delete(data, __LINE__, __FILE__);
    data = nullptr;
    owned = false;
    capacity = 0;
}

bool REND_PixelBuffer::Reserve(std::size_t required, int force) {
    if (force != 1 && capacity >= required) return true;
    Release();
    if (required == 0) return true;
    // A failing allocation either throws (the default out-of-memory handler)
    // or returns null; the old block is gone in both cases.
    void* block = GLIB_New(required, __LINE__, __FILE__);
    if (!block) return false;
    data = static_cast<std::uint8_t*>(block);
    owned = true;
    capacity = required;
    return true;
}

std::size_t REND_CheckedSize(std::size_t a, std::size_t b, std::size_t c) {
    std::size_t ab = 0, abc = 0;
    if (__builtin_mul_overflow(a, b, &ab) || __builtin_mul_overflow(ab, c, &abc)) return SIZE_MAX;
    return abc;
}
