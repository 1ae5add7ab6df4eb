#pragma once
// iTENG_PumpStream: reads a stream's bytes through a filter into a buffer of
// fixed size, for the processor cores that take image samples and masks
// into their own rasters.

#include <cstddef>
#include <cstdint>

class FILT_Filter;
class GLOB_StreamData;

// Pushes the stream's bytes (decoded, or raw when raw is 1) through the
// filter into out until out is full or the stream ends; a filter chain that
// makes no progress for three calls in a row counts as ended. Returns the
// bytes written.
std::size_t iTENG_PumpStream(const GLOB_StreamData& data, int32_t raw, FILT_Filter& filter, uint8_t* out,
                             std::size_t size);
