#include "PDFL/iPDFL_FileBuffer.h"

#include "GLIB/GLIB_New.h"

#include <algorithm>
#include <cstring>

void iPDFL_FileBuffer::Resize(std::uint32_t newCapacity)
{
    if (newCapacity == capacity)
        return;
    std::unique_ptr<char[]> block(GLIB_NEW char[newCapacity]);
    valid = std::min(valid, newCapacity);
    if (valid)
        std::memcpy(block.get(), data.get(), valid);
    data = std::move(block);
    capacity = newCapacity;
}
