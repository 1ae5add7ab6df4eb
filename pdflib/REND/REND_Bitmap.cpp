#include "REND/REND_Bitmap.h"

#include <cstring>

void REND_Bitmap::Clear() {
    std::uint8_t* data = GetData();
    std::size_t size = GetDataSize();
    if (data && size) std::memset(data, 0, size);
}
