#pragma once
// Merges c streams of packed samples into one interleaved stream, taking one
// sample from each stream in turn. Not a filter: Process takes an array of c
// inputs and one output. The same rule on partly used bytes holds as for
// FILT_SplitBitStream.
#include "FILT/FILT_PackedBitsR.h"
#include "FILT/FILT_PackedBitsW.h"

#include <cstdint>

class FILT_FilterBuffer;

class FILT_MergeBitStream {
public:
    FILT_MergeBitStream() = default;
    FILT_MergeBitStream(const FILT_MergeBitStream&) = delete;
    FILT_MergeBitStream& operator=(const FILT_MergeBitStream&) = delete;
    ~FILT_MergeBitStream();

    // sampleLimit -1: merge until an input ends.
    void Configure(unsigned components, unsigned bits, int64_t sampleLimit);
    // inputs: an array of `components` buffers.
    void Process(FILT_FilterBuffer* inputs, FILT_FilterBuffer& output);

private:
    FILT_PackedBitsR* m_readers = nullptr;
    FILT_PackedBitsW m_writer;
    unsigned m_components = 0;
    unsigned m_bits = 1;
    unsigned m_next = 0;
    int64_t m_limit = -1;
};
