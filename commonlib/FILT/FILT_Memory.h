#pragma once
// Tracked allocation of the filters' raw byte storage.
#include <cstddef>
#include <cstdint>

// Allocates `size` bytes through the tracked allocator; a failure takes the
// out-of-memory handler's way. Never returns null for size > 0.
uint8_t* FILT_AllocateBytes(size_t size, int line, const char* file);
// Releases storage from FILT_AllocateBytes; null is ignored.
void FILT_FreeBytes(uint8_t* bytes);
