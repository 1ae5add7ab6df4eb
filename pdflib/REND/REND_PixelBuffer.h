#pragma once
// The pixel storage behind one-bit and full-colour bitmaps, shared through a
// counted pointer: copies of a one-bit bitmap write into the same pixels and
// the block is freed with the last holder.

#include "TMPL/TMPL_ReferenceCountPointer.h"

#include <cstddef>
#include <cstdint>

struct REND_PixelBuffer {
    bool owned = false;               // data was allocated here and is freed here
    std::uint8_t* data = nullptr;     // first byte of the pixels, or null
    std::size_t capacity = 0;         // bytes available at data

    REND_PixelBuffer() = default;
    REND_PixelBuffer(const REND_PixelBuffer&) = delete;
    REND_PixelBuffer& operator=(const REND_PixelBuffer&) = delete;
    ~REND_PixelBuffer() { Release(); }

    // Frees an owned block and leaves the buffer empty.
    void Release();

    // Makes sure the buffer holds at least required bytes. With force not 1 a
    // large enough block is kept with its contents; otherwise a fresh,
    // uncleared block replaces it (none when required is 0). Returns false
    // when the allocator gave nothing back; the buffer is then empty.
    bool Reserve(std::size_t required, int force);
};

using REND_PixelBufferPtr = TMPL_ReferenceCountPointer<REND_PixelBuffer>;

// The product of the factors, or SIZE_MAX when it does not fit.
std::size_t REND_CheckedSize(std::size_t a, std::size_t b, std::size_t c = 1);
