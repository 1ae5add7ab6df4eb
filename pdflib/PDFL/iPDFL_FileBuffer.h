#pragma once
// One byte buffer of a buffered host file: the file offset of its first byte,
// the number of valid bytes, its capacity and the bytes.

#include "host/HOST_Types.h"

#include <cstdint>
#include <memory>

class iPDFL_FileBuffer
{
public:
    // Allocates a block of the new capacity, keeps the valid bytes that fit
    // and frees the old block; the same capacity changes nothing. Throws on
    // allocation failure.
    void Resize(std::uint32_t capacity);

    std::uint32_t offset = 0;
    std::uint32_t valid = 0;
    std::uint32_t capacity = 0;
    std::unique_ptr<char[]> data;
};
