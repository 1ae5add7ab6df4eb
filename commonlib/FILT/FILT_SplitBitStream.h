#pragma once
// Deals the packed samples of c interleaved components out into c streams,
// one sample per component in turn. Not a filter: Process takes one input and
// an array of c outputs. A byte that is only partly read or written stays in
// the input (or in the output's free space) between calls, so callers must
// not move or rewind the buffers while a bit position is not 0.
#include "FILT/FILT_PackedBitsR.h"
#include "FILT/FILT_PackedBitsW.h"

#include <cstdint>

class FILT_FilterBuffer;

class FILT_SplitBitStream {
public:
    FILT_SplitBitStream() = default;
    FILT_SplitBitStream(const FILT_SplitBitStream&) = delete;
    FILT_SplitBitStream& operator=(const FILT_SplitBitStream&) = delete;
    ~FILT_SplitBitStream();

    // sampleLimit -1: split until the input ends; otherwise stop (and end
    // every output) after that many samples.
    void Configure(unsigned components, unsigned bits, int64_t sampleLimit);
    // outputs: an array of `components` buffers.
    void Process(FILT_FilterBuffer& input, FILT_FilterBuffer* outputs);

private:
    FILT_PackedBitsR m_reader;
    FILT_PackedBitsW* m_writers = nullptr;
    unsigned m_components = 0;
    unsigned m_bits = 1;
    unsigned m_next = 0;
    int64_t m_limit = -1;
};
