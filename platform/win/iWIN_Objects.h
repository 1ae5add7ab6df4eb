#pragma once
// Between the parts of the stand-in window system: bitmaps live with the
// device contexts; DeleteObject reaches them through this.
#include <cstddef>

// True when the object was a bitmap, now deleted.
bool iWIN_DeleteBitmap(void* object);
std::size_t iWIN_LiveBitmaps();
